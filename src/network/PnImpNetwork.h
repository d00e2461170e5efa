// PnImpNetwork.h — the data and filing of a network.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "network/PnImpNetworkBase.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpNetwork : public PnImpNetworkBase {
  PN_DECLARE_MEMBERS(PnImpNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnImpNetwork() override = default;
};
