// PnNetworkPartEditSet.h — the parts one edit of a network touches, each with a modified flag and a value.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

// An edit that moves or resizes a structure collects the parts joined to it and flags
// the ones it changed; the caller then knows which parts to refresh. Members keep the
// order they were added in and appear once; the set holds ids, never open objects.
class PnNetworkPartEditSet {
public:
  // -113: the id is no member; -115: the id is a member already.
  static constexpr Oxad::ErrorStatus eNotAMember = static_cast<Oxad::ErrorStatus>(-113);
  static constexpr Oxad::ErrorStatus eAlreadyAMember = static_cast<Oxad::ErrorStatus>(-115);

  PnNetworkPartEditSet() = default;
  // Collects each id in order (refusals ignored), then empties the list.
  explicit PnNetworkPartEditSet(std::vector<OxDbObjectId>& ids);
  virtual ~PnNetworkPartEditSet() = default;

  // Adds a network part: the open status when it does not open, eNotThatKindOfClass
  // (eWasProxy for a proxy) for another object, eAlreadyAMember for a member.
  Oxad::ErrorStatus collect(const OxDbObjectId& id);
  // Collects each id in order (refusals ignored), then empties the list; eOk.
  Oxad::ErrorStatus absorbIdList(std::vector<OxDbObjectId>& ids);
  bool contains(const OxDbObjectId& id) const { return indexOf(id) >= 0; }
  Oxad::ErrorStatus markModified(const OxDbObjectId& id);
  bool isModified(const OxDbObjectId& id) const;
  Oxad::ErrorStatus setValue(const OxDbObjectId& id, double value);
  double getValue(const OxDbObjectId& id) const;
  // True when every member is flagged, also for an empty set.
  bool isAllModified() const;
  const std::vector<OxDbObjectId>& members() const { return m_members; }

private:
  int indexOf(const OxDbObjectId& id) const;

  std::vector<OxDbObjectId> m_members;
  std::vector<std::uint8_t> m_flags;
  std::vector<double> m_values;
};
