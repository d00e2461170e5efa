// PnDbNetworkPartRules.h — the base of rule sets of network parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"

// A rule set: rules run on parts that use it. Stored in drawings as
// "PN_NETWORK_PART_RULES".
class PnDbNetworkPartRules : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbNetworkPartRules)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPartRules() override = default;
};
