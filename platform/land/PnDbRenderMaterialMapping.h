// PnDbRenderMaterialMapping.h — the land module's render-material mapping object and its attribute ids.
#pragma once
#include <cstdint>

#include "ev/PnDbObject.h"
#include "ox/OxDbObjectId.h"

// Object-id attributes of the render material. Older drawings named a mapping object
// on an entity (kMappingOfEntity); the mapping names the material (kMaterialOfMapping);
// entities now name their material directly (kMaterialOfEntity).
namespace PnRenderMaterialAttribute {
inline constexpr std::uint32_t kMappingOfEntity = 0x1005E001;
inline constexpr std::uint32_t kMaterialOfMapping = 0x1005E007;
inline constexpr std::uint32_t kMaterialOfEntity = 0x1005E008;
}  // namespace PnRenderMaterialAttribute

// A material and how it is laid onto an entity. Only the material is kept here: it is
// the mapping's attribute kMaterialOfMapping, held in its attribute bin.
class PnDbRenderMaterialMapping : public PnDbObject {
  OX_DECLARE_MEMBERS(PnDbRenderMaterialMapping)
public:
  ~PnDbRenderMaterialMapping() override = default;

  // The material; null when unset or when the object is not open for read.
  OxDbObjectId getMaterialId() const;
  // The status of the write access when the object is not open for write.
  Oxad::ErrorStatus setMaterialId(const OxDbObjectId& materialId);
};
