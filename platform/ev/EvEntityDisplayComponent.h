// EvEntityDisplayComponent.h — the framework member of an entity that its body is rendered with.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxGiMapper.h"

// What the framework renders a framework entity's body with: the material mapper and the
// render material. It lives with the entity in memory (the entity's material is filed as
// the entity's own attribute; the mapper is made again by whoever applies a material).
class EvEntityDisplayComponent {
public:
  const OxGiMapper& mapper() const { return m_mapper; }
  void setMapper(const OxGiMapper& mapper) { m_mapper = mapper; }
  OxDbObjectId materialId() const { return m_materialId; }
  void setMaterial(const OxDbObjectId& materialId) { m_materialId = materialId; }

private:
  OxGiMapper m_mapper;
  OxDbObjectId m_materialId;
};
