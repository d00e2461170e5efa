// PnDbNetworkBase.h — the base of networks.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbGeo.h"

// What every network object shares: its parts and their names. It checks access and
// forwards to PnImpNetworkBase, which holds its data and files it. Stored in drawings
// as "PN_NETWORK_BASE".
class PnDbNetworkBase : public PnDbGeo {
  PN_DECLARE_MEMBERS(PnDbNetworkBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkBase() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
