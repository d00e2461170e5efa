// PnDbPipeProfileLabel.h — the profile label of a pipe.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPipeProfileLabelBase.h"
#include "labels/PnLabelClassPattern.h"

// Labels a pipe in a profile view. It checks access and forwards to
// PnImpPipeProfileLabel, which holds its data and files it. Stored in drawings as
// "PN_PIPE_PROFILE_LABEL".
class PnDbPipeProfileLabel : public PnDbPipeProfileLabelBase {
  PN_DECLARE_MEMBERS(PnDbPipeProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPipeProfileLabel)
public:
  ~PnDbPipeProfileLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
