// PnDbViewStructureProfileLabel.cpp — registration of PnDbViewStructureProfileLabel.
#include "labels/PnDbViewStructureProfileLabel.h"

PN_DEFINE_DB_CLASS(PnDbViewStructureProfileLabel, PnDbViewLabeling, L"PN_DISP_REP_STRUCTURE_PROFILE_LABELING", PnProxy::kNone, 25, 2170, -1)
