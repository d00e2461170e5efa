// PnImpPipeAndStructureTable.cpp — registration of PnImpPipeAndStructureTable.
#include "labels/PnImpPipeAndStructureTable.h"

PN_DEFINE_IMP_CLASS(PnImpPipeAndStructureTable, PnImpScheduleTable)
