// PnImpSectionProjectionNetworkPart.h — the data and filing of a section projection part.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpEnt.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpSectionProjectionNetworkPart : public PnImpEnt {
  PN_DECLARE_MEMBERS(PnImpSectionProjectionNetworkPart)
public:
  ~PnImpSectionProjectionNetworkPart() override = default;
};
