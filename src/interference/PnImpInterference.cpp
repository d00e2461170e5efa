// PnImpInterference.cpp — registration of PnImpInterference.
#include "interference/PnImpInterference.h"

PN_DEFINE_IMP_CLASS(PnImpInterference, PnImpGeo)
