// PnImpNetwork.cpp — registration of PnImpNetwork.
#include "network/PnImpNetwork.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetwork, PnImpNetworkBase)
