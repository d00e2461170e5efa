// PnImpPipeProfileLabelBase.cpp — registration of PnImpPipeProfileLabelBase.
#include "labels/PnImpPipeProfileLabelBase.h"

PN_DEFINE_IMP_CLASS(PnImpPipeProfileLabelBase, PnImpPartProfileLabel)
