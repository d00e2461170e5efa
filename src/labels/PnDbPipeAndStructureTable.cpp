// PnDbPipeAndStructureTable.cpp — registration of PnDbPipeAndStructureTable.
#include "labels/PnDbPipeAndStructureTable.h"

#include "labels/PnImpPipeAndStructureTable.h"

PN_DEFINE_DB_CLASS(PnDbPipeAndStructureTable, PnDbScheduleTable, L"PN_PIPE_STRUCTURE_TABLE", PnProxy::kEntity, 25, 1006, 1001)

PnImpObj* PnDbPipeAndStructureTable::newImplementation() const { return new PnImpPipeAndStructureTable; }
