// PnImpGraphProfileNetworkPartBase.cpp — registration of PnImpGraphProfileNetworkPartBase.
#include "profileview/PnImpGraphProfileNetworkPartBase.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnImpGraphProfileNetworkPartBase, PnImpEnt)
