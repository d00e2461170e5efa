// PnImpNetworkPart.cpp — registration of PnImpNetworkPart.
#include "parts/PnImpNetworkPart.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetworkPart, PnImpNetworkPartBase)
