// PnDispRepTDataNetwork.cpp — registration of PnDispRepTDataNetwork.
#include "display/PnDispRepTDataNetwork.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataNetwork, EvDispRepTData)
