// PnImpNetworkPart.h — the data and filing of a network part.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "parts/PnImpNetworkPartBase.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpNetworkPart : public PnImpNetworkPartBase {
  PN_DECLARE_MEMBERS(PnImpNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnImpNetworkPart() override = default;
};
