// PnImpCrossingPipeProfileLabel.cpp — registration of PnImpCrossingPipeProfileLabel.
#include "labels/PnImpCrossingPipeProfileLabel.h"

PN_DEFINE_IMP_CLASS(PnImpCrossingPipeProfileLabel, PnImpPipeProfileLabelBase)
