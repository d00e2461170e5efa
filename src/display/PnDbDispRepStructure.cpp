// PnDbDispRepStructure.cpp — registration of PnDbDispRepStructure.
#include "display/PnDbDispRepStructure.h"

PN_DEFINE_DB_CLASS(PnDbDispRepStructure, PnDbDispRep, L"PN_DISP_REP_STRUCTURE", PnProxy::kObject, 25, 2054, -1)
