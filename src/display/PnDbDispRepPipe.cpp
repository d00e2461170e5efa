// PnDbDispRepPipe.cpp — registration of PnDbDispRepPipe.
#include "display/PnDbDispRepPipe.h"

PN_DEFINE_DB_CLASS(PnDbDispRepPipe, PnDbDispRep, L"PN_DISP_REP_PIPE", PnProxy::kObject, 25, 2063, -1)
