// PnImpPartProfileLabel.h — the data and filing part profile labels share.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpPartProfileLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpPartProfileLabel)
public:
  ~PnImpPartProfileLabel() override = default;
};
