// PnDbStyle.cpp — runtime class of PnDbStyle.
#include "land/PnDbStyle.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbStyle, PnDbObject)
