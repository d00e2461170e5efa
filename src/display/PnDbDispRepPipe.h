// PnDbDispRepPipe.h — the display representation of pipes in plan and model.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws pipes from their geometry and style. Stored in drawings as "PN_DISP_REP_PIPE".
class PnDbDispRepPipe : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepPipe)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepPipe() override = default;
};
