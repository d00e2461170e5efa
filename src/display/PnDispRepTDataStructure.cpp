// PnDispRepTDataStructure.cpp — registration of PnDispRepTDataStructure.
#include "display/PnDispRepTDataStructure.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataStructure, EvDispRepTData)
