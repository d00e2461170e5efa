// PnImpStructureSectionLabel.h — the data and filing of structure section labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnImpPartSectionLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpStructureSectionLabel : public PnImpPartSectionLabel {
  PN_DECLARE_MEMBERS(PnImpStructureSectionLabel)
public:
  ~PnImpStructureSectionLabel() override = default;
};
