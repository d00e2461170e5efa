// PnImpStructure.h — the data and filing of a structure.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "parts/PnImpNetworkPart.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpStructure : public PnImpNetworkPart {
  PN_DECLARE_MEMBERS(PnImpStructure)
public:
  ~PnImpStructure() override = default;
};
