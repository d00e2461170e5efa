// PnDbNetworkPartBase.h — the base of network parts: name, network, part definition and part data.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbGeo.h"

// The common base of pipes and structures. It checks access and forwards to
// PnImpNetworkPartBase, which holds its data and files it. Stored in drawings as
// "PN_NETWORKPART_BASE".
class PnDbNetworkPartBase : public PnDbGeo {
  PN_DECLARE_MEMBERS(PnDbNetworkPartBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPartBase() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
