// PnDbNetworkPartConnector.h — the connector joining two network parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbGeo.h"

// Each connection slot of a part names one connector. It checks access and forwards to
// PnImpNetworkPartConnector, which holds its data and files it. Stored in drawings as
// "PN_NETWORK_PART_CONNECTOR".
class PnDbNetworkPartConnector : public PnDbGeo {
  PN_DECLARE_MEMBERS(PnDbNetworkPartConnector)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPartConnector() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
