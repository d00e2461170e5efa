// PnDbViewStructureSectionLabel.h — the display of structure section labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws structure section labels. Stored in drawings as
// "PN_DISP_REP_STRUCTURE_SECTION_LABELING".
class PnDbViewStructureSectionLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewStructureSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewStructureSectionLabel() override = default;
};
