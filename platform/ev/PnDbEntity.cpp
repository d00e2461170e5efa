// PnDbEntity.cpp — runtime class of PnDbEntity and its default implementation.
#include "ev/PnDbEntity.h"

#include "ev/PnImpEnt.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbEntity, OxDbEntity)

PnImpObj* PnDbEntity::newImplementation() const { return new PnImpEnt; }
