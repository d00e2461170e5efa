// PnImpPipeAndStructureTable.h — the data and filing of pipe and structure tables.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnImpScheduleTable.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpPipeAndStructureTable : public PnImpScheduleTable {
  PN_DECLARE_MEMBERS(PnImpPipeAndStructureTable)
public:
  ~PnImpPipeAndStructureTable() override = default;
};
