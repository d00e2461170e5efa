// PnDbViewStructureLabel.h — the display of structure plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbViewLabeling.h"

// Draws structure plan labels. Stored in drawings as "PN_DISP_REP_STRUCTURE_LABELING".
class PnDbViewStructureLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewStructureLabel)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbViewStructureLabel() override = default;
};
