// PnBaseProtocols.cpp — runtime class of PnBaseProtocols.
#include "pnv/PnBaseProtocols.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnBaseProtocols, OxRxObject)
