// PnDbDispRepStructureCSV.h — the view-relative section display of structures.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws structures cut by a view's section plane. Stored in drawings as
// "PN_DISP_REP_STRUCTURE_CSV".
class PnDbDispRepStructureCSV : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepStructureCSV)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepStructureCSV() override = default;
};
