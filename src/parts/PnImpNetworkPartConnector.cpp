// PnImpNetworkPartConnector.cpp — registration of PnImpNetworkPartConnector.
#include "parts/PnImpNetworkPartConnector.h"

PN_DEFINE_IMP_CLASS(PnImpNetworkPartConnector, PnImpGeo)
