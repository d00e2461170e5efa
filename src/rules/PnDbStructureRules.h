// PnDbStructureRules.h — the rule set of structures.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "rules/PnDbNetworkPartRules.h"

// Rules run on the structures that use the set. Stored in drawings as
// "PN_STRUCTURE_RULES".
class PnDbStructureRules : public PnDbNetworkPartRules {
  PN_DECLARE_MEMBERS(PnDbStructureRules)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbStructureRules() override = default;
};
