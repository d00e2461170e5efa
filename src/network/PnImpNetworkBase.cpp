// PnImpNetworkBase.cpp — registration of PnImpNetworkBase.
#include "network/PnImpNetworkBase.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetworkBase, PnImpGeo)
