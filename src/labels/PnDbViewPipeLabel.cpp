// PnDbViewPipeLabel.cpp — registration of PnDbViewPipeLabel.
#include "labels/PnDbViewPipeLabel.h"

#include "labels/PnDbPipeLabel.h"

// Defines the display class over PnDbViewLabeling and pairs it with PnDbPipeLabel.
PN_DEFINE_DB_CLASS(PnDbViewPipeLabel, PnDbViewLabeling, L"PN_DISP_REP_PIPE_LABELING", PnProxy::kNone, 25, 2158, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewPipeLabel, PnDbPipeLabel)
