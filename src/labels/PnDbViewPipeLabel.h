// PnDbViewPipeLabel.h — the display of pipe plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws pipe plan labels. Stored in drawings as "PN_DISP_REP_PIPE_LABELING".
class PnDbViewPipeLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewPipeLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewPipeLabel() override = default;
};
