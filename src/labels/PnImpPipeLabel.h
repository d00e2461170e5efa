// PnImpPipeLabel.h — the data and filing of pipe plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpPipeLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpPipeLabel)
public:
  ~PnImpPipeLabel() override = default;
};
