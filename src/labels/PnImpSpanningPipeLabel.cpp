// PnImpSpanningPipeLabel.cpp — registration of PnImpSpanningPipeLabel.
#include "labels/PnImpSpanningPipeLabel.h"

PN_DEFINE_IMP_CLASS(PnImpSpanningPipeLabel, PnImpFeatureLabel)
