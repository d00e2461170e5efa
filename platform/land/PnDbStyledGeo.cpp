// PnDbStyledGeo.cpp — runtime class of PnDbStyledGeo.
#include "land/PnDbStyledGeo.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbStyledGeo, PnDbGeo)
