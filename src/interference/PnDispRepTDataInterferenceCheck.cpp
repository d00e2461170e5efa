// PnDispRepTDataInterferenceCheck.cpp — registration of PnDispRepTDataInterferenceCheck.
#include "interference/PnDispRepTDataInterferenceCheck.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataInterferenceCheck, EvDispRepTData)
