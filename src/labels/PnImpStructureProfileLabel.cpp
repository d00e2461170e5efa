// PnImpStructureProfileLabel.cpp — registration of PnImpStructureProfileLabel.
#include "labels/PnImpStructureProfileLabel.h"

PN_DEFINE_IMP_CLASS(PnImpStructureProfileLabel, PnImpPartProfileLabel)
