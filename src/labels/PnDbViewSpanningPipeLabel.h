// PnDbViewSpanningPipeLabel.h — the display of spanning pipe plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelViewPattern.h"
#include "land/PnDbViewLabeling.h"

// Draws spanning pipe plan labels. Stored in drawings as
// "PN_DISP_REP_SPANNING_PIPE_LABELING".
class PnDbViewSpanningPipeLabel : public PnDbViewLabeling {
  PN_DECLARE_MEMBERS(PnDbViewSpanningPipeLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_VIEW_PATTERN()
public:
  ~PnDbViewSpanningPipeLabel() override = default;
};
