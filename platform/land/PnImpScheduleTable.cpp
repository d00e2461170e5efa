// PnImpScheduleTable.cpp — runtime class of PnImpScheduleTable.
#include "land/PnImpScheduleTable.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpScheduleTable, PnImpGeo)
