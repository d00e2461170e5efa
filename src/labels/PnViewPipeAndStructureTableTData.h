// PnViewPipeAndStructureTableTData.h — the per-object display data of pipe and structure tables.
#pragma once
#include <memory>

#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"
#include "land/PnLandTableDrawable.h"

class EvStreamOxad;
class PnDbPipeAndStructureTable;

// Cached by the display representation of pipe and structure tables for each object it
// draws: the drawing source it was set up from, the table found in it (both null until
// set up and after release) and the table's laid-out drawable.
class PnViewPipeAndStructureTableTData : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnViewPipeAndStructureTableTData)
public:
  ~PnViewPipeAndStructureTableTData() override = default;

  const EvStreamOxad* source = nullptr;
  const PnDbPipeAndStructureTable* table = nullptr;
  std::shared_ptr<const PnLandTableDrawable> drawable;
};
