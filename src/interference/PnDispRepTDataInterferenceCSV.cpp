// PnDispRepTDataInterferenceCSV.cpp — registration of PnDispRepTDataInterferenceCSV.
#include "interference/PnDispRepTDataInterferenceCSV.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataInterferenceCSV, EvDispRepTData)
