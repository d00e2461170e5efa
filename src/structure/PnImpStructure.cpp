// PnImpStructure.cpp — registration of PnImpStructure.
#include "structure/PnImpStructure.h"

PN_DEFINE_IMP_CLASS(PnImpStructure, PnImpNetworkPart)
