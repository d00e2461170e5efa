// PnImpCrossingPipeProfileLabel.h — the data and filing of crossing pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnImpPipeProfileLabelBase.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpCrossingPipeProfileLabel : public PnImpPipeProfileLabelBase {
  PN_DECLARE_MEMBERS(PnImpCrossingPipeProfileLabel)
public:
  ~PnImpCrossingPipeProfileLabel() override = default;
};
