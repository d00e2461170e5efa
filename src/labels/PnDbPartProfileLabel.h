// PnDbPartProfileLabel.h — the base of part labels in profile views.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"

// What pipe and structure profile labels share. It checks access and forwards to
// PnImpPartProfileLabel, which holds its data and files it. Stored in drawings as
// "PN_PART_PROFILE_LABEL".
class PnDbPartProfileLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbPartProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPartProfileLabel)
public:
  ~PnDbPartProfileLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
