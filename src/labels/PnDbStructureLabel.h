// PnDbStructureLabel.h — the plan label of a structure.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbFeatureLabel.h"

// Labels a structure in plan. It checks access and forwards to PnImpStructureLabel,
// which holds its data and files it. Stored in drawings as "PN_STRUCTURE_LABEL".
class PnDbStructureLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbStructureLabel)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbStructureLabel() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
