// OxRxService.cpp — runtime class of services.
#include "ox/OxRxService.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(OxRxService, OxRxObject)
