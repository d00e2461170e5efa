// PnImpInterferenceCheck.cpp — registration of PnImpInterferenceCheck.
#include "interference/PnImpInterferenceCheck.h"

PN_DEFINE_IMP_CLASS(PnImpInterferenceCheck, PnImpGeo)
