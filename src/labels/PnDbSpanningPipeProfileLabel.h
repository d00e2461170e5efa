// PnDbSpanningPipeProfileLabel.h — the profile label spanning a run of pipes.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"

// Reports values over a run of connected pipes in profile. It checks access and
// forwards to PnImpSpanningPipeProfileLabel, which holds its data and files it. Stored
// in drawings as "PN_SPANNING_PIPE_PROFILE_LABEL".
class PnDbSpanningPipeProfileLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbSpanningPipeProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbSpanningPipeProfileLabel)
public:
  ~PnDbSpanningPipeProfileLabel() override = default;

  // The version the class files new objects at: the framework's, taken at start-up.
  static std::int16_t getCurrentVersion() { return gCurrentVersion; }

protected:
  PnImpObj* newImplementation() const override;
};
