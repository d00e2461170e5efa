// PnDispRepTDataStructure.h — the per-object display data of structures in plan and model.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of structures in plan and model for each object
// it draws.
class PnDispRepTDataStructure : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataStructure)
public:
  ~PnDispRepTDataStructure() override = default;
};
