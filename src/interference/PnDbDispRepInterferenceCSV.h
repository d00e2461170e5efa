// PnDbDispRepInterferenceCSV.h — the view-relative section display of interferences.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws a clash cut by a view's section plane. Stored in drawings as
// "PN_DISP_REP_INTERFERENCE_PART_SECTION".
class PnDbDispRepInterferenceCSV : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepInterferenceCSV)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepInterferenceCSV() override = default;
};
