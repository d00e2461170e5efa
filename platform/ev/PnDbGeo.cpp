// PnDbGeo.cpp — runtime class of PnDbGeo and its default implementation.
#include "ev/PnDbGeo.h"

#include "ox/OxGeExtents3d.h"

#include "ev/PnImpGeo.h"
#include "ox/OxRxClass.h"

// Keeps no placement of its own: location and rotation are read from and written to the PnImpGeo,
// and the default extents are built from that location.
OX_DEFINE_MEMBERS(PnDbGeo, PnDbEntity)

PnImpObj* PnDbGeo::newImplementation() const { return new PnImpGeo; }


OxGePoint3d PnDbGeo::getLocation() const {
  const PnImpGeo* imp = impForRead<PnImpGeo>();
  return imp ? imp->location() : OxGePoint3d::kOrigin;
}

Oxad::ErrorStatus PnDbGeo::setLocation(const OxGePoint3d& location) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // es is the answer only when imp is null; otherwise the implementation's own status is returned.
  PnImpGeo* imp = impForWrite<PnImpGeo>(&es);
  return imp ? imp->setLocation(location) : es;
}

double PnDbGeo::getRotation() const {
  const PnImpGeo* imp = impForRead<PnImpGeo>();
  return imp ? imp->rotation() : 0.0;
}

Oxad::ErrorStatus PnDbGeo::setRotation(double rotation) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpGeo* imp = impForWrite<PnImpGeo>(&es);
  return imp ? imp->setRotation(rotation) : es;
}

Oxad::ErrorStatus PnDbGeo::getDefaultGeomExtents(OxGeExtents3d& extents) const {
  // Checked before getLocation, which would answer the origin without access and so give a false
  // box there. A location of (5, 2, 0) gives a box whose two corners are both (5, 2, 0).
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const OxGePoint3d location = getLocation();
  extents = OxGeExtents3d(location, location);
  return Oxad::eOk;
}
