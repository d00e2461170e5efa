// OxDbSubentId.h — names one face, edge or vertex of an entity.
#pragma once
#include <cstdint>

#include "ox/OxDb.h"

// A subentity of an entity: its kind and its index among the entity's subentities of that
// kind. The empty id (null kind, index 0) names no subentity.
class OxDbSubentId {
public:
  constexpr OxDbSubentId() = default;
  constexpr OxDbSubentId(OxDb::SubentType type, std::int64_t index) : m_type(type), m_index(index) {}

  OxDb::SubentType type() const { return m_type; }
  void setType(OxDb::SubentType type) { m_type = type; }
  std::int64_t index() const { return m_index; }
  void setIndex(std::int64_t index) { m_index = index; }
  bool isNull() const { return m_type == OxDb::kNullSubentType && m_index == 0; }

  bool operator==(const OxDbSubentId& o) const { return m_type == o.m_type && m_index == o.m_index; }

private:
  OxDb::SubentType m_type = OxDb::kNullSubentType;
  std::int64_t m_index = 0;
};
