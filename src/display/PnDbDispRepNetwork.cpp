// PnDbDispRepNetwork.cpp — registration of PnDbDispRepNetwork.
#include "display/PnDbDispRepNetwork.h"

PN_DEFINE_DB_CLASS(PnDbDispRepNetwork, PnDbDispRep, L"PN_DISP_REP_NETWORK", PnProxy::kObject, 25, 2051, -1)
