// PnDispRepTDataPipe.cpp — registration of PnDispRepTDataPipe.
#include "display/PnDispRepTDataPipe.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataPipe, EvDispRepTData)
