// PnDbObject.cpp — runtime class of PnDbObject and its default implementation.
#include "ev/PnDbObject.h"

#include "ev/PnImpObj.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbObject, OxDbObject)

PnImpObj* PnDbObject::newImplementation() const { return new PnImpObj; }
