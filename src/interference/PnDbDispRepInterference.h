// PnDbDispRepInterference.h — the display representation of interferences in plan and model.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws the clash of two parts. Stored in drawings as "PN_DISP_REP_INTERFERENCE_PART".
class PnDbDispRepInterference : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepInterference)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepInterference() override = default;
};
