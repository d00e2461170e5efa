// PnDbNetworkPartRules.h — the base of rule sets of network parts.
#pragma once
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"

// A rule set: rules run on parts that use it, from the last to the first. Stored in drawings as
// "PN_NETWORK_PART_RULES".
class PnDbNetworkPartRules : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbNetworkPartRules)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPartRules() override = default;
  // The set's rules are its child nodes: their ids in order, erased ones left out (R).
  std::vector<OxDbObjectId> getRuleIds() const;
};
