// PnDbDispRepInterferenceProfile.h — the profile display of interferences.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbDispRep.h"

// Draws a clash in profile views. Stored in drawings as
// "PN_DISP_REP_INTERFERENCE_PART_PROFILE".
class PnDbDispRepInterferenceProfile : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepInterferenceProfile)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbDispRepInterferenceProfile() override = default;
};
