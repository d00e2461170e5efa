// PnImpSectionProjectionNetworkPart.cpp — registration of PnImpSectionProjectionNetworkPart.
#include "sectionview/PnImpSectionProjectionNetworkPart.h"

PN_DEFINE_IMP_CLASS(PnImpSectionProjectionNetworkPart, PnImpEnt)
