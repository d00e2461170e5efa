// PnDispRepTDataInterference.h — the per-object display data of interferences.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of interferences for each object it draws.
class PnDispRepTDataInterference : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataInterference)
public:
  ~PnDispRepTDataInterference() override = default;
};
