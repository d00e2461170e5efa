// PnLandServices.cpp — runtime class of the land services.
#include "land/PnLandServices.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnLandServices, OxRxService)
