// PnImpGraphProfileNetworkPart.h — the data and filing of a profile-view part.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "profileview/PnImpGraphProfileNetworkPartBase.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpGraphProfileNetworkPart : public PnImpGraphProfileNetworkPartBase {
  PN_DECLARE_MEMBERS(PnImpGraphProfileNetworkPart)
public:
  ~PnImpGraphProfileNetworkPart() override = default;
};
