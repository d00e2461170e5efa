// PnDbStructureSectionLabel.h — the section label of a structure.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartSectionLabel.h"
#include "labels/PnLabelClassPattern.h"

// Labels a structure in a section view. It checks access and forwards to
// PnImpStructureSectionLabel, which holds its data and files it. Stored in drawings as
// "PN_STRUCTURE_SECTION_LABEL".
class PnDbStructureSectionLabel : public PnDbPartSectionLabel {
  PN_DECLARE_MEMBERS(PnDbStructureSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbStructureSectionLabel)
public:
  ~PnDbStructureSectionLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
