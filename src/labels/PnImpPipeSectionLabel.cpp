// PnImpPipeSectionLabel.cpp — registration of PnImpPipeSectionLabel.
#include "labels/PnImpPipeSectionLabel.h"

PN_DEFINE_IMP_CLASS(PnImpPipeSectionLabel, PnImpPartSectionLabel)
