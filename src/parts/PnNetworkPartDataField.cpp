// PnNetworkPartDataField.cpp — registration of PnNetworkPartDataField.
#include "parts/PnNetworkPartDataField.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnNetworkPartDataField, PnImpObj)
