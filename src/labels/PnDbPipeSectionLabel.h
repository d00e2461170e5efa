// PnDbPipeSectionLabel.h — the section label of a pipe.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartSectionLabel.h"
#include "labels/PnLabelClassPattern.h"

// Labels a pipe in a section view. It checks access and forwards to
// PnImpPipeSectionLabel, which holds its data and files it. Stored in drawings as
// "PN_PIPE_SECTION_LABEL".
class PnDbPipeSectionLabel : public PnDbPartSectionLabel {
  PN_DECLARE_MEMBERS(PnDbPipeSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPipeSectionLabel)
public:
  ~PnDbPipeSectionLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
