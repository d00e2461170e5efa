// PnDbViewStructureProfileLabel.cpp — registration of PnDbViewStructureProfileLabel.
#include "labels/PnDbViewStructureProfileLabel.h"

#include "labels/PnDbStructureProfileLabel.h"

// Defines the display class over PnDbViewLabeling and ties it to PnDbStructureProfileLabel by
// means of the label view pattern.
PN_DEFINE_DB_CLASS(PnDbViewStructureProfileLabel, PnDbViewLabeling, L"PN_DISP_REP_STRUCTURE_PROFILE_LABELING", PnProxy::kNone, 25, 2170, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewStructureProfileLabel, PnDbStructureProfileLabel)
