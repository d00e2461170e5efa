// PnDbPipeRules.h — the rule set of pipes.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "rules/PnDbNetworkPartRules.h"

// Rules run on the pipes that use the set. Stored in drawings as "PN_PIPE_RULES".
class PnDbPipeRules : public PnDbNetworkPartRules {
  PN_DECLARE_MEMBERS(PnDbPipeRules)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPipeRules() override = default;
};
