// PnDbDispRepSectionProjectionNetworkPart.h — the display representation of section projection parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws a part projected into section views. Stored in drawings as
// "PN_DISP_REP_SECTION_PROJECTION_NETWORKPART".
class PnDbDispRepSectionProjectionNetworkPart : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepSectionProjectionNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepSectionProjectionNetworkPart() override = default;
};
