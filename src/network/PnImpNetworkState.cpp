// PnImpNetworkState.cpp — registration of PnImpNetworkState.
#include "network/PnImpNetworkState.h"

PN_DEFINE_IMP_CLASS(PnImpNetworkState, PnImpEnt)
