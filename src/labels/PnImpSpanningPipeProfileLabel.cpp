// PnImpSpanningPipeProfileLabel.cpp — registration of PnImpSpanningPipeProfileLabel.
#include "labels/PnImpSpanningPipeProfileLabel.h"

PN_DEFINE_IMP_CLASS(PnImpSpanningPipeProfileLabel, PnImpFeatureLabel)
