// PnDbViewPipeSectionLabel.h — the display of pipe section labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws pipe section labels. Stored in drawings as "PN_DISP_REP_PIPE_SECTION_LABELING".
class PnDbViewPipeSectionLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewPipeSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewPipeSectionLabel() override = default;
};
