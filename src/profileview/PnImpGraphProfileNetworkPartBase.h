// PnImpGraphProfileNetworkPartBase.h — the data and filing of profile-view network parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpEnt.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpGraphProfileNetworkPartBase : public PnImpEnt {
  PN_DECLARE_MEMBERS(PnImpGraphProfileNetworkPartBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnImpGraphProfileNetworkPartBase() override = default;
};
