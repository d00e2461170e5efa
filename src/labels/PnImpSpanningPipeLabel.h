// PnImpSpanningPipeLabel.h — the data and filing of spanning pipe plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpSpanningPipeLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpSpanningPipeLabel)
public:
  ~PnImpSpanningPipeLabel() override = default;
};
