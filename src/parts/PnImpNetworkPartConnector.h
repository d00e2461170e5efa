// PnImpNetworkPartConnector.h — the data and filing of a connector.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpGeo.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpNetworkPartConnector : public PnImpGeo {
  PN_DECLARE_MEMBERS(PnImpNetworkPartConnector)
public:
  ~PnImpNetworkPartConnector() override = default;
};
