// PnImpSection.cpp — runtime class of PnImpSection.
#include "land/PnImpSection.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpSection, PnImpGeo)
