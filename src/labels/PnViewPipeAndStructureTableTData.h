// PnViewPipeAndStructureTableTData.h — the per-object display data of pipe and structure tables.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of pipe and structure tables for each object it
// draws.
class PnViewPipeAndStructureTableTData : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnViewPipeAndStructureTableTData)
public:
  ~PnViewPipeAndStructureTableTData() override = default;
};
