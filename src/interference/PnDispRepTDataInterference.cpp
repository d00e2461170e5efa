// PnDispRepTDataInterference.cpp — registration of PnDispRepTDataInterference.
#include "interference/PnDispRepTDataInterference.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataInterference, EvDispRepTData)
