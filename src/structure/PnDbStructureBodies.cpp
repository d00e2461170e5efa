// PnDbStructureBodies.cpp — the structure's forwarders of its part body, extents and outlines.
#include "ev/EvCurveSet.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnNetworkPropertyFieldFilter.h"
#include "parts/PnPartDataIds.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace {

using Imp = PnImpStructure;

}  // namespace

// Hands over to getDisplayBody, so both calls give the same solid and the same status.
void PnDbStructure::getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const { getDisplayBody(status, solid); }

void PnDbStructure::getDisplayBody(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const {
  // The address of status goes in with the request, so when no implementation comes back the early
  // return leaves status as impForRead left it, and solid is not touched.
  const Imp* imp = impForRead<Imp>(&status);
  if (imp == nullptr) return;
  status = imp->getDisplayBody(solid);
}

Oxad::ErrorStatus PnDbStructure::getGeomExtents(OxGeExtents3d& extents) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  // Any result other than eOk, whatever its cause, leads to the default extents. The
  // implementation's own error code is dropped, and the caller sees the status of the fallback.
  if (imp->getGeomExtents(extents) == Oxad::eOk) return Oxad::eOk;
  return getDefaultGeomExtents(extents);
}

Oxad::ErrorStatus PnDbStructure::getTransformedBody(OxDb3dSolid& solid, double sx, double sy, double sz) const {
  // The read check comes before the implementation is fetched, so a refused read returns its
  // status with solid unchanged.
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  return Imp::cast(implementation())->getTransformedBody(solid, sx, sy, sz);
}

Oxad::ErrorStatus PnDbStructure::getScaledBodySolid(OxDb3dSolid& solid, double sx, double sy, double sz) const {
  return getTransformedBody(solid, sx, sy, sz);
}

Oxad::ErrorStatus PnDbStructure::getSlicedBody(const OxGePlane& plane, OxDb3dSolid& solid) const {
  return Imp::cast(implementation())->getSlicedBody(plane, solid);
}

Oxad::ErrorStatus PnDbStructure::getBoxSectionStatus(const OxGePlane& plane) const {
  return Imp::cast(implementation())->getBoxSectionStatus(plane);
}

Oxad::ErrorStatus PnDbStructure::getHiddenLineEdges(const OxGeVector3d& viewDirection, EvCurveSet& edges) const {
  return Imp::cast(implementation())->getHiddenLineEdges(viewDirection, edges);
}

void PnDbStructure::repairLegacyBodySolids(Oxad::ErrorStatus& status) const {
  status = Imp::cast(implementation())->repairLegacyBodySolids();
}

bool PnDbStructure::createPropertyFilter(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder, int,
                                         const std::map<std::uint32_t, PnAttribute>* attributes) const {
  // Puts the filter for the structure domain into the caller's holder. The unnamed int plays no
  // part in the choice, and the answer is true in every case.
  PnNetworkPropertyFieldFilter::replaceIn(holder, PnDomain::eStructure, attributes);
  return true;
}
