// PnImpSpanningPipeProfileLabel.h — the data and filing of spanning pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpSpanningPipeProfileLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpSpanningPipeProfileLabel)
public:
  ~PnImpSpanningPipeProfileLabel() override = default;
};
