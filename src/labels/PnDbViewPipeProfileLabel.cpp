// PnDbViewPipeProfileLabel.cpp — registration of PnDbViewPipeProfileLabel.
#include "labels/PnDbViewPipeProfileLabel.h"

#include "labels/PnDbPipeProfileLabel.h"

// Defines the display class over PnDbViewLabeling and ties it to PnDbPipeProfileLabel by the label
// view pattern.
PN_DEFINE_DB_CLASS(PnDbViewPipeProfileLabel, PnDbViewLabeling, L"PN_DISP_REP_PIPE_PROFILE_LABELING", PnProxy::kNone, 25, 2160, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewPipeProfileLabel, PnDbPipeProfileLabel)
