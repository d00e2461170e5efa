// PnDbDispRepNetwork.h — the display representation of networks.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws a network object. Stored in drawings as "PN_DISP_REP_NETWORK".
class PnDbDispRepNetwork : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepNetwork() override = default;
};
