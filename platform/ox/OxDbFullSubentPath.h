// OxDbFullSubentPath.h — a subentity reached through a path of nested objects.
#pragma once
#include <utility>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxDbSubentId.h"

// The ids from the outermost container (a block reference, say) down to the entity that
// owns the subentity, and the subentity of that entity. Built from one id and an empty
// subentity id it names the entity itself; from the null id, nothing.
class OxDbFullSubentPath {
public:
  OxDbFullSubentPath() = default;
  OxDbFullSubentPath(const OxDbObjectId& entity, const OxDbSubentId& subent) : m_objectIds{entity}, m_subentId(subent) {}
  OxDbFullSubentPath(std::vector<OxDbObjectId> objectIds, const OxDbSubentId& subent)
      : m_objectIds(std::move(objectIds)), m_subentId(subent) {}

  const std::vector<OxDbObjectId>& objectIds() const { return m_objectIds; }
  std::vector<OxDbObjectId>& objectIds() { return m_objectIds; }
  const OxDbSubentId& subentId() const { return m_subentId; }
  OxDbSubentId& subentId() { return m_subentId; }

  bool operator==(const OxDbFullSubentPath& o) const {
    return m_objectIds == o.m_objectIds && m_subentId == o.m_subentId;
  }

private:
  std::vector<OxDbObjectId> m_objectIds;
  OxDbSubentId m_subentId;
};
