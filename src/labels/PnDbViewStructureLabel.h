// PnDbViewStructureLabel.h — the display of structure plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws structure plan labels. Stored in drawings as "PN_DISP_REP_STRUCTURE_LABELING".
class PnDbViewStructureLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewStructureLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewStructureLabel() override = default;
};
