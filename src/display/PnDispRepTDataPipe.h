// PnDispRepTDataPipe.h — the per-object display data of pipes in plan and model.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of pipes in plan and model for each object it
// draws.
class PnDispRepTDataPipe : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataPipe)
public:
  ~PnDispRepTDataPipe() override = default;
};
