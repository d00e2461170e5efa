// PnDbDispRepGraphProfileNetworkPart.h — the display representation of profile-view parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws pipes and structures in profile views. Stored in drawings as
// "PN_DISP_REP_GRAPHPROFILE_NETWORKPART".
class PnDbDispRepGraphProfileNetworkPart : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepGraphProfileNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepGraphProfileNetworkPart() override = default;
};
