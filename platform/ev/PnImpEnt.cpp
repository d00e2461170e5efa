// PnImpEnt.cpp — runtime class of PnImpEnt.
#include "ev/PnImpEnt.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpEnt, PnImpObj)
