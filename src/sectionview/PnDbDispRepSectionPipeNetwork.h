// PnDbDispRepSectionPipeNetwork.h — the display representation of section pipe networks.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws the parts of a network in a section view. Stored in drawings as
// "PN_DISP_REP_SECTION_PIPENETWORK".
class PnDbDispRepSectionPipeNetwork : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepSectionPipeNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepSectionPipeNetwork() override = default;
};
