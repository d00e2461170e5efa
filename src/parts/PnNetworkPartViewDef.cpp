// PnNetworkPartViewDef.cpp — registration of PnNetworkPartViewDef.
#include "parts/PnNetworkPartViewDef.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnNetworkPartViewDef, PnImpObj)
