// PnNetworkPartRecord.cpp — registration of PnNetworkPartRecord.
#include "parts/PnNetworkPartRecord.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnNetworkPartRecord, PnImpObj)
