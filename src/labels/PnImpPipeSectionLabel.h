// PnImpPipeSectionLabel.h — the data and filing of pipe section labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnImpPartSectionLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpPipeSectionLabel : public PnImpPartSectionLabel {
  PN_DECLARE_MEMBERS(PnImpPipeSectionLabel)
public:
  ~PnImpPipeSectionLabel() override = default;
};
