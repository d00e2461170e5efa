// PnDbCrossingPipeProfileLabel.h — the profile label of a pipe crossing a profile view.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPipeProfileLabelBase.h"
#include "labels/PnLabelClassPattern.h"

// Labels where a pipe crosses the profile of an alignment. It checks access and
// forwards to PnImpCrossingPipeProfileLabel, which holds its data and files it. Stored
// in drawings as "PN_PIPE_CROSSING_PROFILE_LABEL".
class PnDbCrossingPipeProfileLabel : public PnDbPipeProfileLabelBase {
  PN_DECLARE_MEMBERS(PnDbCrossingPipeProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbCrossingPipeProfileLabel)
public:
  ~PnDbCrossingPipeProfileLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
