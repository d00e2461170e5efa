// PnBaseServices.cpp — runtime class of the base services.
#include "pnv/PnBaseServices.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnBaseServices, OxRxService)
