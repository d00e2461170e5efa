// PnDispRepTDataInterferenceCSV.h — the per-object display data of interferences in view-relative sections.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of interferences in view-relative sections for
// each object it draws.
class PnDispRepTDataInterferenceCSV : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataInterferenceCSV)
public:
  ~PnDispRepTDataInterferenceCSV() override = default;
};
