// PnImpInterference.h — the data and filing of an interference.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpGeo.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpInterference : public PnImpGeo {
  PN_DECLARE_MEMBERS(PnImpInterference)
public:
  ~PnImpInterference() override = default;
};
