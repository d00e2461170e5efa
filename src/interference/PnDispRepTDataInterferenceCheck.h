// PnDispRepTDataInterferenceCheck.h — the per-object display data of interference checks.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of interference checks for each object it draws.
class PnDispRepTDataInterferenceCheck : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataInterferenceCheck)
public:
  ~PnDispRepTDataInterferenceCheck() override = default;
};
