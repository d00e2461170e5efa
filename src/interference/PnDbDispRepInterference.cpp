// PnDbDispRepInterference.cpp — registration of PnDbDispRepInterference.
#include "interference/PnDbDispRepInterference.h"

PN_DEFINE_DB_CLASS(PnDbDispRepInterference, PnDbDispRep, L"PN_DISP_REP_INTERFERENCE_PART", PnProxy::kObject, 25, 2047, -1)
