// PnDbPipeAndStructureTable.h — the schedule table of pipes and structures.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbScheduleTable.h"

// Lists the pipes or structures of networks with their values. It checks access and
// forwards to PnImpPipeAndStructureTable, which holds its data and files it. Stored in
// drawings as "PN_PIPE_STRUCTURE_TABLE".
class PnDbPipeAndStructureTable : public PnDbScheduleTable {
  PN_DECLARE_MEMBERS(PnDbPipeAndStructureTable)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPipeAndStructureTable() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
