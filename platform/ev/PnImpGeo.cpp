// PnImpGeo.cpp — runtime class of PnImpGeo.
#include "ev/PnImpGeo.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpGeo, PnImpEnt)
