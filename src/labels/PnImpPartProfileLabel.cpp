// PnImpPartProfileLabel.cpp — registration of PnImpPartProfileLabel.
#include "labels/PnImpPartProfileLabel.h"

PN_DEFINE_IMP_CLASS(PnImpPartProfileLabel, PnImpFeatureLabel)
