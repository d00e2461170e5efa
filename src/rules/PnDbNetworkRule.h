// PnDbNetworkRule.h — a rule of a rule set.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbXTreeNode.h"

// Runs one rule script on a part. Stored in drawings as "PN_NETWORK_RULE".
class PnDbNetworkRule : public PnDbXTreeNode {
  PN_DECLARE_MEMBERS(PnDbNetworkRule)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkRule() override = default;
};
