// PnDbViewSpanningPipeLabel.cpp — registration of PnDbViewSpanningPipeLabel.
#include "labels/PnDbViewSpanningPipeLabel.h"

#include "labels/PnDbSpanningPipeLabel.h"

PN_DEFINE_DB_CLASS(PnDbViewSpanningPipeLabel, PnDbViewLabeling, L"PN_DISP_REP_SPANNING_PIPE_LABELING", PnProxy::kNone, 25, 2164, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewSpanningPipeLabel, PnDbSpanningPipeLabel)
