// PnDbDispRep.cpp — runtime class of display representations.
#include "ev/PnDbDispRep.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbDispRep, PnDbObject)
