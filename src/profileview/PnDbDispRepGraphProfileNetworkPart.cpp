// PnDbDispRepGraphProfileNetworkPart.cpp — registration of PnDbDispRepGraphProfileNetworkPart.
#include "profileview/PnDbDispRepGraphProfileNetworkPart.h"

PN_DEFINE_DB_CLASS(PnDbDispRepGraphProfileNetworkPart, PnDbDispRep, L"PN_DISP_REP_GRAPHPROFILE_NETWORKPART", PnProxy::kObject, 25, 2056, -1)
