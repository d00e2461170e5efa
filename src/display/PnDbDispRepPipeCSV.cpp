// PnDbDispRepPipeCSV.cpp — registration of PnDbDispRepPipeCSV.
#include "display/PnDbDispRepPipeCSV.h"

PN_DEFINE_DB_CLASS(PnDbDispRepPipeCSV, PnDbDispRep, L"PN_DISP_REP_PIPE_CSV", PnProxy::kObject, 25, 2063, -1)
