// PnDispRepTDataInterferenceCheck.h — the per-object display data of interference checks.
#pragma once
#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"

class PnDbInterferenceCheck;

// Cached by the display representation of interference checks for each check it is asked
// to draw: the check, and two fields the representation keeps empty (a check draws nothing).
class PnDispRepTDataInterferenceCheck : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataInterferenceCheck)
public:
  ~PnDispRepTDataInterferenceCheck() override = default;

  const PnDbInterferenceCheck* entity = nullptr;
  const void* reserved1 = nullptr;
  const void* reserved2 = nullptr;
};
