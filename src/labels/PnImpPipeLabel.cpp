// PnImpPipeLabel.cpp — registration of PnImpPipeLabel.
#include "labels/PnImpPipeLabel.h"

PN_DEFINE_IMP_CLASS(PnImpPipeLabel, PnImpFeatureLabel)
