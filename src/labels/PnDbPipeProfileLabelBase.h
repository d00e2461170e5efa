// PnDbPipeProfileLabelBase.h — the base of pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartProfileLabel.h"
#include "labels/PnLabelClassPattern.h"

// What pipe labels in profile views share. It checks access and forwards to
// PnImpPipeProfileLabelBase, which holds its data and files it. Stored in drawings as
// "PN_PIPE_PROFILE_LABEL_BASE".
class PnDbPipeProfileLabelBase : public PnDbPartProfileLabel {
  PN_DECLARE_MEMBERS(PnDbPipeProfileLabelBase)
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPipeProfileLabelBase)
public:
  ~PnDbPipeProfileLabelBase() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
