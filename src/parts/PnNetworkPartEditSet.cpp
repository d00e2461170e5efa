// PnNetworkPartEditSet.cpp — members, flags and values of an edit set.
#include "parts/PnNetworkPartEditSet.h"

#include <algorithm>

#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"

// Gathers ids of network parts into three parallel arrays, where one index stands for one part in
// ids, modified flags and values. The constructor and absorbIdList pass each id through collect,
// the only place the arrays grow, and the other methods find their index with a linear search.
// Nothing is removed, so an index stays good once given.
PnNetworkPartEditSet::PnNetworkPartEditSet(std::vector<OxDbObjectId>& ids) { absorbIdList(ids); }

int PnNetworkPartEditSet::indexOf(const OxDbObjectId& id) const {
  const auto it = std::find(m_members.begin(), m_members.end(), id);
  return it == m_members.end() ? -1 : static_cast<int>(it - m_members.begin());
}

Oxad::ErrorStatus PnNetworkPartEditSet::collect(const OxDbObjectId& id) {
  {
    const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead, PnDbNetworkPart::desc());
    if (!part) {
      // Only a wrong-class failure goes on to the second, untyped open, which tells a proxy from
      // some other object.
      if (part.status() != Oxad::eNotThatKindOfClass) return part.status();
      OxDbObject* object = nullptr;
      if (oxdbOpenObject(object, id, OxDb::kForRead) == Oxad::eOk) {
        const bool proxy = object->isProxy();
        object->close();
        if (proxy) return Oxad::eWasProxy;
      }
      return Oxad::eNotThatKindOfClass;
    }
  }
  if (contains(id)) return eAlreadyAMember;
  // The three pushes belong together: indexOf searches m_members alone, and its result indexes the
  // other two unchecked.
  m_members.push_back(id);
  m_flags.push_back(0);
  m_values.push_back(0.0);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartEditSet::absorbIdList(std::vector<OxDbObjectId>& ids) {
  for (const OxDbObjectId& id : ids) collect(id);
  ids.clear();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartEditSet::markModified(const OxDbObjectId& id) {
  const int at = indexOf(id);
  if (at < 0) return eNotAMember;
  m_flags[static_cast<std::size_t>(at)] = 1;
  return Oxad::eOk;
}

bool PnNetworkPartEditSet::isModified(const OxDbObjectId& id) const {
  const int at = indexOf(id);
  return at >= 0 && m_flags[static_cast<std::size_t>(at)] != 0;
}

Oxad::ErrorStatus PnNetworkPartEditSet::setValue(const OxDbObjectId& id, double value) {
  const int at = indexOf(id);
  if (at < 0) return eNotAMember;
  m_values[static_cast<std::size_t>(at)] = value;
  return Oxad::eOk;
}

double PnNetworkPartEditSet::getValue(const OxDbObjectId& id) const {
  const int at = indexOf(id);
  // A member with no value set also gives 0.0; contains tells the two cases apart.
  return at < 0 ? 0.0 : m_values[static_cast<std::size_t>(at)];
}

bool PnNetworkPartEditSet::isAllModified() const {
  return std::all_of(m_flags.begin(), m_flags.end(), [](std::uint8_t flag) { return flag != 0; });
}
