// PnDbDispRepSectionProjectionNetworkPart.cpp — registration of PnDbDispRepSectionProjectionNetworkPart.
#include "sectionview/PnDbDispRepSectionProjectionNetworkPart.h"

PN_DEFINE_DB_CLASS(PnDbDispRepSectionProjectionNetworkPart, PnDbDispRep, L"PN_DISP_REP_SECTION_PROJECTION_NETWORKPART", PnProxy::kObject, 25, 2065, -1)
