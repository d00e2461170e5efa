// PnImpPipeProfileLabelBase.h — the data and filing pipe profile labels share.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnImpPartProfileLabel.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpPipeProfileLabelBase : public PnImpPartProfileLabel {
  PN_DECLARE_MEMBERS(PnImpPipeProfileLabelBase)
public:
  ~PnImpPipeProfileLabelBase() override = default;
};
