// PnDbViewStructureSectionLabel.cpp — registration of PnDbViewStructureSectionLabel.
#include "labels/PnDbViewStructureSectionLabel.h"

#include "labels/PnDbStructureSectionLabel.h"

// Defines the display class over PnDbViewLabeling and ties it to PnDbStructureSectionLabel by
// means of the label view pattern.
PN_DEFINE_DB_CLASS(PnDbViewStructureSectionLabel, PnDbViewLabeling, L"PN_DISP_REP_STRUCTURE_SECTION_LABELING", PnProxy::kNone, 25, 2172, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewStructureSectionLabel, PnDbStructureSectionLabel)
