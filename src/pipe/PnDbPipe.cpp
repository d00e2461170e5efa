// PnDbPipe.cpp — registration of PnDbPipe and its managers.
#include "pipe/PnDbPipe.h"

#include <cmath>

#include "ox/OxDb3dSolid.h"
#include "ox/OxDbPropertyFilterCustomizationPE.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnBaseProtocolsPnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pnv/OxDbPropertyFilterCustomizationPEPn.h"
#include "pnv/PnAttrPropertySource.h"
#include "pnv/PnAttributeInitializer.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnDynamicPropertiesManager.h"
#include "pnv/PnProtocolExtensionManager.h"

PN_DEFINE_DB_CLASS(PnDbPipe, PnDbNetworkPart, L"PN_PIPE", PnProxy::kEntity, 25, 2053, 1205)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbPipe> g_attributeInitializer(kPnNetworkGroup);
PnProtocolExtensionManagerT<PnBaseProtocols, PnBaseProtocolsPnDbPipe, PnDbPipe> g_baseProtocols(kPnNetworkGroup);
PnProtocolExtensionManagerT<OxDbPropertyFilterCustomizationPE, OxDbPropertyFilterCustomizationPEPn, PnDbPipe> g_propertyFilterCustomization(kPnNetworkGroup);
PnDynamicPropertiesManagerT<PnDbPipe, PnAttrPropertySource> g_dynamicProperties(kPnNetworkGroup, L"PnPipe");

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
