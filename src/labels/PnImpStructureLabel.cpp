// PnImpStructureLabel.cpp — registration of PnImpStructureLabel.
#include "labels/PnImpStructureLabel.h"

PN_DEFINE_IMP_CLASS(PnImpStructureLabel, PnImpFeatureLabel)
