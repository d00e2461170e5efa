// PnDbChangeInformation.cpp — runtime class of PnDbChangeInformation.
#include "pnv/PnDbChangeInformation.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbChangeInformation, OxRxObject)
