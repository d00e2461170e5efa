// PnDbSpanningPipeLabel.h — the plan label spanning a run of pipes.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"

// Reports values over a run of connected pipes in plan. It checks access and forwards
// to PnImpSpanningPipeLabel, which holds its data and files it. Stored in drawings as
// "PN_SPANNING_PIPE_LABEL".
class PnDbSpanningPipeLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbSpanningPipeLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbSpanningPipeLabel)
public:
  ~PnDbSpanningPipeLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
