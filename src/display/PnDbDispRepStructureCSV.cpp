// PnDbDispRepStructureCSV.cpp — registration of PnDbDispRepStructureCSV.
#include "display/PnDbDispRepStructureCSV.h"

PN_DEFINE_DB_CLASS(PnDbDispRepStructureCSV, PnDbDispRep, L"PN_DISP_REP_STRUCTURE_CSV", PnProxy::kObject, 25, 2054, -1)
