// PnImpSectionPipeNetwork.h — the data and filing of a section pipe network.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpSection.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpSectionPipeNetwork : public PnImpSection {
  PN_DECLARE_MEMBERS(PnImpSectionPipeNetwork)
public:
  ~PnImpSectionPipeNetwork() override = default;
};
