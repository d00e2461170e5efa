// PnDbDispRepPipeCSV.h — the view-relative section display of pipes.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws pipes cut by a view's section plane. Stored in drawings as
// "PN_DISP_REP_PIPE_CSV".
class PnDbDispRepPipeCSV : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepPipeCSV)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepPipeCSV() override = default;
};
