// PnImpPartSectionLabel.h — the data and filing part section labels share.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpPartSectionLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpPartSectionLabel)
public:
  ~PnImpPartSectionLabel() override = default;
};
