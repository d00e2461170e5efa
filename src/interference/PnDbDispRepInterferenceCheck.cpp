// PnDbDispRepInterferenceCheck.cpp — registration of PnDbDispRepInterferenceCheck.
#include "interference/PnDbDispRepInterferenceCheck.h"

PN_DEFINE_DB_CLASS(PnDbDispRepInterferenceCheck, PnDbDispRep, L"PN_DISP_REP_INTERFERENCE_CHECK", PnProxy::kObject, 25, 2046, -1)
