// PnDbPipeLabel.h — the plan label of a pipe.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbFeatureLabel.h"

// Labels a pipe in plan. It checks access and forwards to PnImpPipeLabel, which holds
// its data and files it. Stored in drawings as "PN_PIPE_LABEL".
class PnDbPipeLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbPipeLabel)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPipeLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
