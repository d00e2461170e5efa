// PnImpPartSectionLabel.cpp — registration of PnImpPartSectionLabel.
#include "labels/PnImpPartSectionLabel.h"

PN_DEFINE_IMP_CLASS(PnImpPartSectionLabel, PnImpFeatureLabel)
