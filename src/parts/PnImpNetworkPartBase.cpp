// PnImpNetworkPartBase.cpp — registration of PnImpNetworkPartBase.
#include "parts/PnImpNetworkPartBase.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetworkPartBase, PnImpGeo)
