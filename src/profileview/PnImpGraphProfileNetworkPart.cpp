// PnImpGraphProfileNetworkPart.cpp — registration of PnImpGraphProfileNetworkPart.
#include "profileview/PnImpGraphProfileNetworkPart.h"

PN_DEFINE_IMP_CLASS(PnImpGraphProfileNetworkPart, PnImpGraphProfileNetworkPartBase)
