// PnDbPipe.cpp — registration of PnDbPipe and what its managers need.
#include "pipe/PnDbPipe.h"

#include <cmath>

#include "frame/PnFrameCallbacks.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnBaseProtocolsPnDbPipe.h"
#include "pipe/PnImpPipe.h"

PN_DEFINE_DB_CLASS(PnDbPipe, PnDbNetworkPart, L"PN_PIPE", PnProxy::kEntity, 25, 2053, 1205)

namespace {

// The frame's managers register the class's schema and make its protocol-extension
// object through these slots.
const bool g_managerSlotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.pipeSchema = &PnDbPipe::registerAttributeSchema;
  slots.newPipeBaseProtocols = &pnNewObject<PnBaseProtocolsPnDbPipe>;
  return true;
}();

}  // namespace

PnImpObj* PnDbPipe::newImplementation() const { return new PnImpPipe; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbPipe::registerAttributeSchema() {}

Oxad::ErrorStatus PnDbPipe::setLinePt1Pt2(const OxGePoint3d& start, const OxGePoint3d& end) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpPipe* imp = impForWrite<PnImpPipe>(&es);
  if (imp == nullptr) return es;
  imp->setLinePt1Pt2(start, end);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbPipe::getStartPoint(OxGePoint3d& point) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const PnImpPipe* imp = impForRead<PnImpPipe>(&es);
  if (imp != nullptr) point = imp->getStartPoint();
  return es;
}

Oxad::ErrorStatus PnDbPipe::getEndPoint(OxGePoint3d& point) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const PnImpPipe* imp = impForRead<PnImpPipe>(&es);
  if (imp != nullptr) point = imp->getEndPoint();
  return es;
}

bool PnDbPipe::getSlope(double& slope) const {
  const PnImpPipe* imp = impForRead<PnImpPipe>();
  if (imp == nullptr) return false;
  const OxGePoint3d& start = imp->getStartPoint();
  const OxGePoint3d& end = imp->getEndPoint();
  const double planLength = std::hypot(end.x - start.x, end.y - start.y);
  if (planLength > OxGeContext::gTol.equalPoint()) slope = (end.z - start.z) / planLength;
  return true;
}

void PnDbPipe::getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const {
  const PnImpPipe* imp = impForRead<PnImpPipe>(&status);
  if (imp == nullptr) return;
  const double radius = imp->getPartDataDouble(PnContextId::ePipeInnerDiameter, 0) / 2.0 + imp->getWallThickness();
  const OxGeVector3d axis = imp->getEndPoint() - imp->getStartPoint();
  const double tolerance = OxGeContext::gTol.equalPoint();
  if (radius <= tolerance || axis.length() <= tolerance) {
    status = Oxad::eInvalidExtents;
    return;
  }
  // An upright cylinder of the pipe's length, turned onto the centreline and moved to its start.
  const OxGeVector3d zAxis = axis.normal();
  const OxGeVector3d xAxis = zAxis.perpVector().normal();
  OxGeMatrix3d placement;
  placement.setCoordSystem(imp->getStartPoint(), xAxis, zAxis.crossProduct(xAxis), zAxis);
  if (status = solid.setBody(GkiBody::cylinder(0.0, 0.0, 0.0, radius, axis.length())); status != Oxad::eOk) return;
  status = solid.transformBy(placement);
}
