// PnNetworkUtilsBodies.cpp — alternative and enlarged part bodies and extents for the clash tests.
#include "parts/PnNetworkUtils.h"

#include "frame/PnNetworkPartClasses.h"
#include "land/PnLandEntityScaling.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"

namespace {

// Builds solids and boxes for pipes and structures, either from the part's own scaled body or from
// an alternative one: a structure's definition block, or a solid fitted to a pipe's extents. The
// part's domain picks the route. Structure bodies begin in the block's coordinates, are scaled
// there if asked, and are placed in the drawing last. In the two alternative-body routines a part
// that does not open, or is of another domain, gives eOk with the solid untouched, so eOk alone
// does not prove that a body was written.
bool isUnitScale(double sx, double sy, double sz) { return sx == 1.0 && sy == 1.0 && sz == 1.0; }

// The first solid or body of the structure's solid block, in its own coordinates.
Oxad::ErrorStatus copySolidBlockBody(const PnDbNetworkPartBase& structure, OxDb3dSolid& solid) {
  // The definition stays open until this function returns, which covers the copy below; the solid
  // receives the geometry.
  const PnOpenedObject<PnDbNetworkPartDef> definition(structure.getPartDefId(), OxDb::kForRead);
  if (!definition) return Oxad::eModelerFailure;
  return definition->getBodySolids(&solid) == Oxad::eOk ? Oxad::eOk : Oxad::eModelerFailure;
}

// Scales the solid about the centre of its own extents; nothing for factors of 1.
Oxad::ErrorStatus scaleAboutCentre(OxDb3dSolid& solid, double sx, double sy, double sz) {
  // The test is exact, so only factors of precisely 1.0 skip the work; the skip also avoids an
  // extents query that could fail for no gain.
  if (isUnitScale(sx, sy, sz)) return Oxad::eOk;
  OxGeExtents3d extents;
  if (const Oxad::ErrorStatus es = solid.getGeomExtents(extents); es != Oxad::eOk) return es;
  // Taking the centre as the fixed point makes the solid grow equally to both sides; another fixed
  // point would also shift it.
  return PnLandEntityScaling::scaleAboutPoint(solid, extents.center(), sx, sy, sz);
}

// The class a part of the domain must be of; null for another domain.
const OxRxClass* classOfDomain(int domain) {
  if (domain == static_cast<int>(PnDomain::ePipe)) return networkPartClassForCode(kPnPipeClassCode);
  if (domain == static_cast<int>(PnDomain::eStructure)) return networkPartClassForCode(kPnStructureClassCode);
  return nullptr;
}

}  // namespace

// A pipe's body comes from getNetworkPartBodySolid; a structure's is copied from its definition
// and then placed. Specific errors are reduced to eModelerFailure.
Oxad::ErrorStatus PnNetworkUtils::getNetworkPartAlternativeBodySolid(const OxDbObjectId& partId, OxDb3dSolid& solid) {
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  if (!part) return Oxad::eOk;
  const int domain = part->getPartDomain();
  if (domain == static_cast<int>(PnDomain::ePipe))
    return getNetworkPartBodySolid(partId, solid) == Oxad::eOk ? Oxad::eOk : Oxad::eModelerFailure;
  if (domain != static_cast<int>(PnDomain::eStructure)) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = copySolidBlockBody(*part, solid); es != Oxad::eOk) return es;
  return solid.transformBy(networkPartPlacement(*part)) == Oxad::eOk ? Oxad::eOk : Oxad::eModelerFailure;
}

// Stricter than the alternative routines: a part that does not open is an error here, and the
// scaling is left to the part itself.
Oxad::ErrorStatus PnNetworkUtils::getNetworkPartScaledBodySolid(const OxDbObjectId& partId, OxDb3dSolid& solid,
                                                                double sx, double sy, double sz) {
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  if (!part) return Oxad::eInvalidReferenceId;
  const OxRxClass* cls = classOfDomain(part->getPartDomain());
  // Domain and class must agree. The null test comes first because another domain has no class to
  // compare with.
  if (cls == nullptr || !part->isKindOf(cls)) return Oxad::eModelerFailure;
  return part->getScaledBodySolid(solid, sx, sy, sz);
}

Oxad::ErrorStatus PnNetworkUtils::getNetworkPartScaledAlternativeBodySolid(const OxDbObjectId& partId,
                                                                           OxDb3dSolid& solid, double sx, double sy,
                                                                           double sz) {
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  if (!part) return Oxad::eOk;
  const int domain = part->getPartDomain();
  if (domain == static_cast<int>(PnDomain::ePipe)) {
    // The fitted pipe solid gets no placement step afterwards, unlike the structure's.
    if (part->fitEntityToExtents(solid) != Oxad::eOk) return Oxad::eModelerFailure;
    return scaleAboutCentre(solid, sx, sy, sz) == Oxad::eOk ? Oxad::eOk : Oxad::eModelerFailure;
  }
  if (domain != static_cast<int>(PnDomain::eStructure)) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = copySolidBlockBody(*part, solid); es != Oxad::eOk) return es;
  // Scaling comes before placement so that the factors act along the block's own axes; after a
  // placement that turns the body they would act along the drawing's axes.
  if (scaleAboutCentre(solid, sx, sy, sz) != Oxad::eOk) return Oxad::eModelerFailure;
  return solid.transformBy(networkPartPlacement(*part)) == Oxad::eOk ? Oxad::eOk : Oxad::eModelerFailure;
}

// Scales the box of the unscaled alternative body by arithmetic and builds no scaled solid. The
// caller's extents are written only on success.
Oxad::ErrorStatus PnNetworkUtils::getNetworkPartScaledExtents(const OxDbObjectId& partId, OxGeExtents3d& extents,
                                                              double sx, double sy, double sz) {
  OxDb3dSolid body;
  if (getNetworkPartAlternativeBodySolid(partId, body) != Oxad::eOk) return Oxad::eInvalidReferenceId;
  OxGeExtents3d own;
  if (const Oxad::ErrorStatus es = body.getGeomExtents(own); es != Oxad::eOk) return es;
  extents = scaleExtentsAboutCentre(own, sx, sy, sz);
  return Oxad::eOk;
}

OxGeExtents3d PnNetworkUtils::scaleExtentsAboutCentre(const OxGeExtents3d& extents, double sx, double sy, double sz) {
  // Keeps the centre and multiplies the length. From 2 to 6 with factor 1.5 the centre is 4 and
  // the half length 3, giving 1 to 7. A factor of 0 collapses the side to its centre, and a
  // negative one would put the low end above the high end.
  const auto grown = [](double low, double high, double factor, double& from, double& to) {
    const double centre = (low + high) * 0.5;
    const double half = (high - low) * factor * 0.5;
    from = centre - half;
    to = centre + half;
  };
  OxGePoint3d low;
  OxGePoint3d high;
  grown(extents.minPoint().x, extents.maxPoint().x, sx, low.x, high.x);
  grown(extents.minPoint().y, extents.maxPoint().y, sy, low.y, high.y);
  grown(extents.minPoint().z, extents.maxPoint().z, sz, low.z, high.z);
  return OxGeExtents3d(low, high);
}
