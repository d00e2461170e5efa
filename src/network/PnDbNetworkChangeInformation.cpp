// PnDbNetworkChangeInformation.cpp — registration of PnDbNetworkChangeInformation.
#include "network/PnDbNetworkChangeInformation.h"

PN_DEFINE_IMP_CLASS(PnDbNetworkChangeInformation, PnDbChangeInformation)
