// PnDbDispRepInterferenceProfile.cpp — registration of PnDbDispRepInterferenceProfile.
#include "interference/PnDbDispRepInterferenceProfile.h"

PN_DEFINE_DB_CLASS(PnDbDispRepInterferenceProfile, PnDbDispRep, L"PN_DISP_REP_INTERFERENCE_PART_PROFILE", PnProxy::kObject, 25, 2048, -1)
