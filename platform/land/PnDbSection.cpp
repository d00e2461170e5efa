// PnDbSection.cpp — runtime class of PnDbSection.
#include "land/PnDbSection.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbSection, PnDbGeo)
