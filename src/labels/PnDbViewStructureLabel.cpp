// PnDbViewStructureLabel.cpp — registration of PnDbViewStructureLabel.
#include "labels/PnDbViewStructureLabel.h"

PN_DEFINE_DB_CLASS(PnDbViewStructureLabel, PnDbViewLabeling, L"PN_DISP_REP_STRUCTURE_LABELING", PnProxy::kNone, 25, 2168, -1)
