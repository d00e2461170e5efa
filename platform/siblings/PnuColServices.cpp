// PnuColServices.cpp — runtime class of the collection services.
#include "siblings/PnuColServices.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnuColServices, OxRxService)
