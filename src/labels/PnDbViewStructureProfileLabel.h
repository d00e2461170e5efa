// PnDbViewStructureProfileLabel.h — the display of structure profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws structure profile labels. Stored in drawings as
// "PN_DISP_REP_STRUCTURE_PROFILE_LABELING".
class PnDbViewStructureProfileLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewStructureProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewStructureProfileLabel() override = default;
};
