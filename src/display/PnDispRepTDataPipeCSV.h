// PnDispRepTDataPipeCSV.h — the per-object display data of pipes in view-relative sections.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of pipes in view-relative sections for each
// object it draws.
class PnDispRepTDataPipeCSV : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataPipeCSV)
public:
  ~PnDispRepTDataPipeCSV() override = default;
};
