// PnDbViewPipeSectionLabel.cpp — registration of PnDbViewPipeSectionLabel.
#include "labels/PnDbViewPipeSectionLabel.h"

#include "labels/PnDbPipeSectionLabel.h"

// Defines the display class over PnDbViewLabeling and ties it to PnDbPipeSectionLabel by the label
// view pattern.
PN_DEFINE_DB_CLASS(PnDbViewPipeSectionLabel, PnDbViewLabeling, L"PN_DISP_REP_PIPE_SECTION_LABELING", PnProxy::kNone, 25, 2162, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewPipeSectionLabel, PnDbPipeSectionLabel)
