// PnImpDictRecord.cpp — runtime class of PnImpDictRecord.
#include "ev/PnImpDictRecord.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpDictRecord, PnImpObj)
