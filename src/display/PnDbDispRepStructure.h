// PnDbDispRepStructure.h — the display representation of structures in plan and model.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws structures from their bodies and style. Stored in drawings as
// "PN_DISP_REP_STRUCTURE".
class PnDbDispRepStructure : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepStructure)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepStructure() override = default;
};
