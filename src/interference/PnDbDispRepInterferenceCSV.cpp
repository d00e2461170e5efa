// PnDbDispRepInterferenceCSV.cpp — registration of PnDbDispRepInterferenceCSV.
#include "interference/PnDbDispRepInterferenceCSV.h"

PN_DEFINE_DB_CLASS(PnDbDispRepInterferenceCSV, PnDbDispRep, L"PN_DISP_REP_INTERFERENCE_PART_SECTION", PnProxy::kObject, 25, 2049, -1)
