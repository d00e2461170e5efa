// PnDbNetworkBase.h — the base of networks.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbGeo.h"
#include "pnv/PnAttributeBinBase.h"

// What every network object shares: its parts and their names. It checks access and
// forwards to PnImpNetworkBase, which holds its data and files it. Its attribute bin
// answers from the framework's stored values until the network's own attributes are
// built (its parts set and clear the reference surface and alignment there, and read its
// name). Stored in drawings as "PN_NETWORK_BASE".
class PnDbNetworkBase : public PnDbGeo, public PnAttributeBinBase {
  PN_DECLARE_MEMBERS(PnDbNetworkBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkBase() override = default;

protected:
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }
};
