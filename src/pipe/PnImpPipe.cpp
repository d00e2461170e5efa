// PnImpPipe.cpp — registration of PnImpPipe.
#include "pipe/PnImpPipe.h"

PN_DEFINE_IMP_CLASS(PnImpPipe, PnImpNetworkPart)
