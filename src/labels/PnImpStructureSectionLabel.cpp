// PnImpStructureSectionLabel.cpp — registration of PnImpStructureSectionLabel.
#include "labels/PnImpStructureSectionLabel.h"

PN_DEFINE_IMP_CLASS(PnImpStructureSectionLabel, PnImpPartSectionLabel)
