// PnDbScheduleTable.cpp — runtime class of PnDbScheduleTable.
#include "land/PnDbScheduleTable.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbScheduleTable, PnDbGeo)
