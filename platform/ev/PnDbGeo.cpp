// PnDbGeo.cpp — runtime class of PnDbGeo, its default implementation and its audit.
#include "ev/PnDbGeo.h"

#include "ev/PnImpGeo.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbGeo, PnDbEntity)

PnImpObj* PnDbGeo::newImplementation() const { return new PnImpGeo; }

Oxad::ErrorStatus PnDbGeo::audit(OxDbAuditInfo* info) {
  if (const Oxad::ErrorStatus es = PnDbEntity::audit(info); es != Oxad::eOk) return es;
  PnImpGeo* imp = PnImpGeo::cast(implementation());
  return imp ? imp->audit(info) : Oxad::eOk;
}
