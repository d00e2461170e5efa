// PnImpPipe.h — the data and filing of a pipe.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "parts/PnImpNetworkPart.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpPipe : public PnImpNetworkPart {
  PN_DECLARE_MEMBERS(PnImpPipe)
public:
  ~PnImpPipe() override = default;
};
