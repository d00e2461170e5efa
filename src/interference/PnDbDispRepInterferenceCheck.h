// PnDbDispRepInterferenceCheck.h — the display representation of interference checks.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws an interference check. Stored in drawings as "PN_DISP_REP_INTERFERENCE_CHECK".
class PnDbDispRepInterferenceCheck : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepInterferenceCheck)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepInterferenceCheck() override = default;
};
