// PnImpPipeProfileLabel.cpp — registration of PnImpPipeProfileLabel.
#include "labels/PnImpPipeProfileLabel.h"

PN_DEFINE_IMP_CLASS(PnImpPipeProfileLabel, PnImpPipeProfileLabelBase)
