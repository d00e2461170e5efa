// PnDbNetworkState.h — the network runtime state of a drawing.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbRuntimeState.h"

// One per drawing; stored for the base module under its application string. It checks
// access and forwards to PnImpNetworkState, which holds its data and files it. Stored
// in drawings as "PN_CORVELBASESTATE".
class PnDbNetworkState : public PnDbRuntimeState {
  PN_DECLARE_MEMBERS(PnDbNetworkState)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkState() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
