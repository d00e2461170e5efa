// PnDbViewPipeProfileLabel.h — the display of pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws pipe profile labels. Stored in drawings as "PN_DISP_REP_PIPE_PROFILE_LABELING".
class PnDbViewPipeProfileLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewPipeProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewPipeProfileLabel() override = default;
};
