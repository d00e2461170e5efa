// PnDbGraphStyleProfileBands.cpp — runtime class of PnDbGraphStyleProfileBands.
#include "land/PnDbGraphStyleProfileBands.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbGraphStyleProfileBands, PnDbStyle)
