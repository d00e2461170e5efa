// PnDbDictRecord.cpp — runtime class of PnDbDictRecord and its default implementation.
#include "ev/PnDbDictRecord.h"

#include "ev/PnImpDictRecord.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbDictRecord, PnDbObject)

PnImpObj* PnDbDictRecord::newImplementation() const { return new PnImpDictRecord; }
