// PnDbPartSectionLabel.h — the base of part labels in section views.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"

// What pipe and structure section labels share. It checks access and forwards to
// PnImpPartSectionLabel, which holds its data and files it. Stored in drawings as
// "PN_PART_SECTION_LABEL".
class PnDbPartSectionLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbPartSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPartSectionLabel)
public:
  ~PnDbPartSectionLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
