// PnImpInterferenceCheck.h — the data and filing of an interference check.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpGeo.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpInterferenceCheck : public PnImpGeo {
  PN_DECLARE_MEMBERS(PnImpInterferenceCheck)
public:
  ~PnImpInterferenceCheck() override = default;
};
