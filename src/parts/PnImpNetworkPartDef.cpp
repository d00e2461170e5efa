// PnImpNetworkPartDef.cpp — registration of PnImpNetworkPartDef.
#include "parts/PnImpNetworkPartDef.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetworkPartDef, PnImpDictRecord)
