// PnDbViewSpanningPipeProfileLabel.cpp — registration of PnDbViewSpanningPipeProfileLabel.
#include "labels/PnDbViewSpanningPipeProfileLabel.h"

#include "labels/PnDbSpanningPipeProfileLabel.h"

PN_DEFINE_DB_CLASS(PnDbViewSpanningPipeProfileLabel, PnDbViewLabeling, L"PN_DISP_REP_SPANNING_PIPE_PROFILE_LABELING", PnProxy::kNone, 25, 2166, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewSpanningPipeProfileLabel, PnDbSpanningPipeProfileLabel)
