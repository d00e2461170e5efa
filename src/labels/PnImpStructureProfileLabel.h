// PnImpStructureProfileLabel.h — the data and filing of structure profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnImpPartProfileLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpStructureProfileLabel : public PnImpPartProfileLabel {
  PN_DECLARE_MEMBERS(PnImpStructureProfileLabel)
public:
  ~PnImpStructureProfileLabel() override = default;
};
