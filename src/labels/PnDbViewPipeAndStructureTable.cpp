// PnDbViewPipeAndStructureTable.cpp — registration of PnDbViewPipeAndStructureTable.
#include "labels/PnDbViewPipeAndStructureTable.h"

PN_DEFINE_DB_CLASS(PnDbViewPipeAndStructureTable, PnDbDispRep, L"PN_DISP_REP_PIPE_TABLE", PnProxy::kNone, 25, 1007, -1)
