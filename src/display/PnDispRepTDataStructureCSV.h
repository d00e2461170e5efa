// PnDispRepTDataStructureCSV.h — the per-object display data of structures in view-relative sections.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of structures in view-relative sections for each
// object it draws.
class PnDispRepTDataStructureCSV : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataStructureCSV)
public:
  ~PnDispRepTDataStructureCSV() override = default;
};
