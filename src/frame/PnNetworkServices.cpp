// PnNetworkServices.cpp — runtime class of the network services.
#include "frame/PnNetworkServices.h"

PN_DEFINE_PLAIN_CLASS(PnNetworkServices, OxRxService)
