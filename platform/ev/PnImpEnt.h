// PnImpEnt.h — the implementation of an entity: what it files beside its drawable data.
#pragma once
#include "ev/PnImpObj.h"

// The framework's implementation level between PnImpObj and the module's classes.
class PnImpEnt : public PnImpObj {
  OX_DECLARE_MEMBERS(PnImpEnt)
public:
  ~PnImpEnt() override = default;
};
