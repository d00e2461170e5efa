// PnDbViewCrossingPipeProfileLabel.cpp — registration of PnDbViewCrossingPipeProfileLabel.
#include "labels/PnDbViewCrossingPipeProfileLabel.h"

#include "labels/PnDbCrossingPipeProfileLabel.h"

// Defines the display class on top of PnDbViewLabeling and pairs it with
// PnDbCrossingPipeProfileLabel through the label view pattern.
PN_DEFINE_DB_CLASS(PnDbViewCrossingPipeProfileLabel, PnDbViewLabeling, L"PN_DISP_REP_CROSSING_PIPE_PROFILE_LABELING", PnProxy::kNone, 25, 2460, -1)
PN_DEFINE_LABEL_VIEW_PATTERN(PnDbViewCrossingPipeProfileLabel, PnDbCrossingPipeProfileLabel)
