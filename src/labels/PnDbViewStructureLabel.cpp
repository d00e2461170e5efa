// PnDbViewStructureLabel.cpp — registration of PnDbViewStructureLabel.
#include "labels/PnDbViewStructureLabel.h"

#include "labels/PnDbStructureLabel.h"

// Defines the display class over PnDbViewLabeling and pairs it with PnDbStructureLabel for the
// label view pattern.
PN_DEFINE_DB_CLASS(PnDbViewStructureLabel, PnDbViewLabeling, L"PN_DISP_REP_STRUCTURE_LABELING", PnProxy::kNone, 25, 2168, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewStructureLabel, PnDbStructureLabel)
