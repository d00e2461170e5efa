// PnImpStructureLabel.h — the data and filing of structure plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpFeatureLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpStructureLabel : public PnImpFeatureLabel {
  PN_DECLARE_MEMBERS(PnImpStructureLabel)
public:
  ~PnImpStructureLabel() override = default;
};
