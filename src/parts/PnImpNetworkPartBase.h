// PnImpNetworkPartBase.h — the data and filing of the network part base.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpGeo.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpNetworkPartBase : public PnImpGeo {
  PN_DECLARE_MEMBERS(PnImpNetworkPartBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnImpNetworkPartBase() override = default;
};
