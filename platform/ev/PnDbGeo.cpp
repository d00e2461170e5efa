// PnDbGeo.cpp — runtime class of PnDbGeo and its default implementation.
#include "ev/PnDbGeo.h"

#include "ev/PnImpGeo.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbGeo, PnDbEntity)

PnImpObj* PnDbGeo::newImplementation() const { return new PnImpGeo; }

