// PnDbViewCrossingPipeProfileLabel.h — the display of crossing pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws crossing pipe profile labels. Stored in drawings as
// "PN_DISP_REP_CROSSING_PIPE_PROFILE_LABELING".
class PnDbViewCrossingPipeProfileLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewCrossingPipeProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewCrossingPipeProfileLabel() override = default;
};
