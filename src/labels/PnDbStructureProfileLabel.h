// PnDbStructureProfileLabel.h — the profile label of a structure.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartProfileLabel.h"
#include "labels/PnLabelClassPattern.h"

// Labels a structure in a profile view. It checks access and forwards to
// PnImpStructureProfileLabel, which holds its data and files it. Stored in drawings as
// "PN_STRUCTURE_PROFILE_LABEL".
class PnDbStructureProfileLabel : public PnDbPartProfileLabel {
  PN_DECLARE_MEMBERS(PnDbStructureProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbStructureProfileLabel)
public:
  ~PnDbStructureProfileLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
