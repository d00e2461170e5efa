// PnImpNetworkState.h — the data and filing of the network runtime state.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpEnt.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpNetworkState : public PnImpEnt {
  PN_DECLARE_MEMBERS(PnImpNetworkState)
public:
  ~PnImpNetworkState() override = default;
};
