// PnSolidInterference.cpp — plain and proximity clash tests, part relations and the retry with alternative bodies.
#include "interference/PnSolidInterference.h"

#include <algorithm>
#include <vector>

#include "frame/PnNetworkPartClasses.h"
#include "interference/PnInterferenceSolidCache.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbSpatialFilter.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"

namespace {

// The clip distances of the plan prefilter: far beyond any drawing, so the height is unbounded.
constexpr double kUnboundedClip = 1e300;

// Which body of the part to subtract from the first solid: the ordinary one for a test of
// the ordinary bodies, the alternative one for the retry.
enum class BodyKind { kOrdinary, kAlternative };

// The prefilter of every test: the spatial filter over the plan rectangle of the first
// extents, unbounded in height, against the second extents.
bool planRectanglesMeet(const OxGeExtents3d& first, const OxGeExtents3d& second) {
  OxDbSpatialFilter filter;
  const std::vector<OxGePoint2d> corners = {{first.minPoint().x, first.minPoint().y},
                                            {first.maxPoint().x, first.maxPoint().y}};
  if (filter.setDefinition(corners, OxGeVector3d::kZAxis, 0.0, kUnboundedClip, -kUnboundedClip, true) != Oxad::eOk)
    return false;
  return filter.clipVolumeIntersectsExtents(second);
}

bool planRectanglesMeet(const OxDb3dSolid& first, const OxDb3dSolid& second) {
  OxGeExtents3d a;
  OxGeExtents3d b;
  return first.getGeomExtents(a) == Oxad::eOk && second.getGeomExtents(b) == Oxad::eOk && planRectanglesMeet(a, b);
}

// Whether the boxes of two bodies meet (touching counts); bodies without extents do not.
bool bodyBoxesMeet(const OxDb3dSolid& first, const OxDb3dSolid& second) {
  OxGeExtents3d a;
  OxGeExtents3d b;
  return first.getGeomExtents(a) == Oxad::eOk && second.getGeomExtents(b) == Oxad::eOk &&
         a.intersects(b, OxGeTol(0.0, 0.0));
}

Oxad::ErrorStatus buildBody(const OxDbObjectId& partId, BodyKind kind, OxDb3dSolid& solid) {
  return kind == BodyKind::kOrdinary ? getNetworkPartBodySolid(partId, solid)
                                     : PnNetworkUtils::getNetworkPartAlternativeBodySolid(partId, solid);
}

// The common tail of every test: both solids moved by `shift` (towards the origin, where
// the modeler is most exact), the subtract part's body taken out of the first, the plan
// prefilter when asked for, then the host's interference check; a common part goes back by
// -shift. The subtraction's own failures are not looked at: the first solid is tested as
// they leave it. A part without a body (it did not open, or has none) meets nothing.
Oxad::ErrorStatus checkShifted(OxDb3dSolid& first, OxDb3dSolid& second, const OxGeVector3d& shift,
                               const OxDbObjectId& subtractPartId, BodyKind subtractKind, bool prefilter,
                               bool createCommonSolid, std::unique_ptr<OxDb3dSolid>& common, bool& interferes) {
  if (first.isNull() || second.isNull()) return Oxad::eOk;
  const OxGeMatrix3d there = OxGeMatrix3d::translation(shift);
  first.transformBy(there);
  second.transformBy(there);
  // A subtraction only shrinks the first solid: a pair whose plan rectangles are apart
  // before it stays apart, and is answered without the boolean.
  if (prefilter && !planRectanglesMeet(first, second)) return Oxad::eOk;
  if (!subtractPartId.isNull()) {
    OxDb3dSolid cutter;
    buildBody(subtractPartId, subtractKind, cutter);
    cutter.transformBy(there);
    first.booleanSubtract(cutter);
    if (prefilter && !planRectanglesMeet(first, second)) return Oxad::eOk;
  }
  const Oxad::ErrorStatus checked = first.checkInterference(second, createCommonSolid, interferes, common);
  if (checked == Oxad::eOk && interferes && common != nullptr) common->transformBy(OxGeMatrix3d::translation(-shift));
  return checked;
}

// The shift that brings the solid's lowest corner to the origin; false for a solid without
// extents (an empty one, which meets nothing).
bool shiftToOrigin(const OxDb3dSolid& solid, OxGeVector3d& shift) {
  OxGeExtents3d extents;
  if (solid.getGeomExtents(extents) != Oxad::eOk) return false;
  shift = OxGePoint3d::kOrigin - extents.minPoint();
  return true;
}

// Steps 4 to 7 of the plain test on two bodies: the shift from the first body's extents.
Oxad::ErrorStatus comparePlain(OxDb3dSolid& first, OxDb3dSolid& second, const OxDbObjectId& subtractPartId,
                               BodyKind subtractKind, bool createCommonSolid, std::unique_ptr<OxDb3dSolid>& common,
                               bool& interferes) {
  OxGeVector3d shift;
  if (!shiftToOrigin(first, shift)) return Oxad::eOk;
  return checkShifted(first, second, shift, subtractPartId, subtractKind, true, createCommonSolid, common,
                      interferes);
}

Oxad::ErrorStatus ordinaryBody(const OxDbObjectId& partId, bool useCache, OxDb3dSolid& solid) {
  return useCache ? PnInterferenceSolidCache::copyBody(partId, solid) : getNetworkPartBodySolid(partId, solid);
}

// The retry of a test the modeler could not evaluate: `usedAlternativeBodies` raised, the
// outputs cleared, A's body made by `buildA` and B's alternative body compared as the
// plain test compares; the failure of either body is answered.
template <class BuildA>
Oxad::ErrorStatus retryWithAlternativeBodies(BuildA buildA, const OxDbObjectId& partBId,
                                             const OxDbObjectId& subtractPartId, bool createCommonSolid,
                                             std::unique_ptr<OxDb3dSolid>& common, bool& interferes,
                                             bool& usedAlternativeBodies) {
  usedAlternativeBodies = true;
  interferes = false;
  common.reset();
  OxDb3dSolid alternativeA;
  OxDb3dSolid alternativeB;
  if (const Oxad::ErrorStatus es = buildA(alternativeA); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = PnNetworkUtils::getNetworkPartAlternativeBodySolid(partBId, alternativeB);
      es != Oxad::eOk)
    return es;
  return comparePlain(alternativeA, alternativeB, subtractPartId, BodyKind::kAlternative, createCommonSolid, common,
                      interferes);
}

// The factors that enlarge part A (open) by the criteria; 1 where the criteria or the part
// give none.
void enlargementOf(const PnDbNetworkPart& part, const PnProximityCriteria& criteria, double& fx, double& fy,
                   double& fz) {
  fx = fy = fz = 1.0;
  if (criteria.proximityMode == PnProximityCriteria::kScaleFactorMode) {
    fx = fy = fz = criteria.proximityScaleFactor;
    return;
  }
  if (criteria.proximityMode != PnProximityCriteria::kDistanceMode) return;
  const double distance = criteria.proximityDistance;
  if (part.getPartDomain() == static_cast<int>(PnDomain::ePipe)) {
    if (!part.isKindOf(networkPartClassForCode(kPnPipeClassCode))) return;
    const double half = part.getOuterDiameterOrWidth() * 0.5;
    if (!(half > 0.0)) return;
    fx = fy = fz = (half + distance) / half;
    return;
  }
  double width = 0.0;
  double length = 0.0;
  double height = 0.0;
  if (!part.isKindOf(networkPartClassForCode(kPnStructureClassCode))) return;
  // The dimensions are taken as the part data gives them, also when one is missing.
  part.getDimensions(width, length, height);
  if (width == 0.0 || length == 0.0 || height == 0.0) return;
  fx = (width * 0.5 + distance) / (width * 0.5);
  fy = (length * 0.5 + distance) / (length * 0.5);
  fz = (height * 0.5 + distance) / (height * 0.5);
}

}  // namespace

Oxad::ErrorStatus findSolidInterference(const OxDbObjectId& partAId, const OxDbObjectId& partBId,
                                        const PnProximityCriteria& criteria, std::unique_ptr<OxDb3dSolid>& common,
                                        bool& interferes, bool& usedAlternativeBodies, bool createCommonSolid,
                                        const OxDbObjectId& subtractPartId, bool useCache) {
  usedAlternativeBodies = false;
  interferes = false;
  common.reset();
  if (criteria.applyProximity) {
    const Oxad::ErrorStatus first = findProximityInterference(partAId, partBId, criteria, common, interferes,
                                                              usedAlternativeBodies, createCommonSolid,
                                                              subtractPartId, useCache);
    if (interferes) return first;
    return findProximityInterference(partBId, partAId, criteria, common, interferes, usedAlternativeBodies,
                                     createCommonSolid, subtractPartId, useCache);
  }

  OxDb3dSolid first;
  OxDb3dSolid second;
  const Oxad::ErrorStatus builtA = ordinaryBody(partAId, useCache, first);
  const Oxad::ErrorStatus builtB = ordinaryBody(partBId, useCache, second);
  if (builtA != Oxad::eOk) return builtA;
  if (builtB != Oxad::eOk) return builtB;
  const Oxad::ErrorStatus checked =
      comparePlain(first, second, subtractPartId, BodyKind::kOrdinary, createCommonSolid, common, interferes);
  if (checked != Oxad::eGeneralModelingFailure) return checked;

  // The modeler could not compare the bodies: once more with the alternative ones.
  return retryWithAlternativeBodies(
      [&](OxDb3dSolid& solid) { return PnNetworkUtils::getNetworkPartAlternativeBodySolid(partAId, solid); }, partBId,
      subtractPartId, createCommonSolid, common, interferes, usedAlternativeBodies);
}

Oxad::ErrorStatus findProximityInterference(const OxDbObjectId& partAId, const OxDbObjectId& partBId,
                                            const PnProximityCriteria& criteria, std::unique_ptr<OxDb3dSolid>& common,
                                            bool& interferes, bool& usedAlternativeBodies, bool createCommonSolid,
                                            const OxDbObjectId& subtractPartId, bool useCache) {
  interferes = false;
  common.reset();
  double fx = 1.0;
  double fy = 1.0;
  double fz = 1.0;
  {
    const PnOpenedObject<PnDbNetworkPart> partB(partBId, OxDb::kForRead);
    if (!partB || !getProximityFactors(partAId, criteria, fx, fy, fz)) return Oxad::eInvalidReferenceId;
  }

  OxGeExtents3d enlargedA;
  OxGeExtents3d extentsB;
  const auto scaledExtents = [useCache](const OxDbObjectId& id, double sx, double sy, double sz, OxGeExtents3d& extents) {
    return useCache ? PnInterferenceSolidCache::scaledExtents(id, sx, sy, sz, extents)
                    : PnNetworkUtils::getNetworkPartScaledExtents(id, extents, sx, sy, sz);
  };
  if (scaledExtents(partAId, fx, fy, fz, enlargedA) != Oxad::eOk ||
      scaledExtents(partBId, 1.0, 1.0, 1.0, extentsB) != Oxad::eOk || !planRectanglesMeet(enlargedA, extentsB))
    return Oxad::eOk;

  OxDb3dSolid first;
  OxDb3dSolid second;
  const Oxad::ErrorStatus builtA = useCache ? PnInterferenceSolidCache::copyScaledBody(partAId, fx, fy, fz, first)
                                            : PnNetworkUtils::getNetworkPartScaledBodySolid(partAId, first, fx, fy, fz);
  if (builtA != Oxad::eOk || ordinaryBody(partBId, useCache, second) != Oxad::eOk) return Oxad::eOk;
  // The enlarged extents reach far along a long part; bodies whose own boxes are apart are
  // apart, and need no distance.
  if (!bodyBoxesMeet(first, second)) return Oxad::eOk;
  const Oxad::ErrorStatus checked =
      checkShifted(first, second, OxGePoint3d::kOrigin - enlargedA.minPoint(), subtractPartId, BodyKind::kOrdinary,
                   false, createCommonSolid, common, interferes);
  if (checked != Oxad::eGeneralModelingFailure) return checked;

  // The retry takes the alternative of A unenlarged, and B's alternative.
  return retryWithAlternativeBodies(
      [&](OxDb3dSolid& solid) {
        return PnNetworkUtils::getNetworkPartScaledAlternativeBodySolid(partAId, solid, 1.0, 1.0, 1.0);
      },
      partBId, subtractPartId, createCommonSolid, common, interferes, usedAlternativeBodies);
}

Oxad::ErrorStatus getNetworkPartRelation(const OxDbObjectId& partAId, const OxDbObjectId& partBId,
                                         const PnProximityCriteria&, int& relation, OxDbObjectId& commonPartId) {
  const PnOpenedObject<PnDbNetworkPart> partA(partAId, OxDb::kForRead);
  const PnOpenedObject<PnDbNetworkPart> partB(partBId, OxDb::kForRead);
  if (!partA || !partB) return Oxad::eInvalidReferenceId;
  std::vector<OxDbObjectId> joinedToA;
  const Oxad::ErrorStatus listedA = partA->getConnectedPartIds(joinedToA);
  if (listedA == Oxad::eOk && std::find(joinedToA.begin(), joinedToA.end(), partBId) != joinedToA.end()) {
    relation = PnNetworkPartRelation::kConnected;
    return Oxad::eOk;
  }
  std::vector<OxDbObjectId> joinedToB;
  partB->getConnectedPartIds(joinedToB);
  relation = PnNetworkPartRelation::kUnrelated;
  const int pipe = static_cast<int>(PnDomain::ePipe);
  if (partA->getPartDomain() == pipe && partB->getPartDomain() == pipe) {
    for (const OxDbObjectId& joined : joinedToA) {
      if (std::find(joinedToB.begin(), joinedToB.end(), joined) == joinedToB.end()) continue;
      relation = PnNetworkPartRelation::kShareConnectedPart;
      commonPartId = joined;
      break;
    }
  }
  return listedA == Oxad::eOk ? Oxad::eOk : Oxad::eInvalidReferenceId;
}

bool getProximityFactors(const OxDbObjectId& partId, const PnProximityCriteria& criteria, double& fx, double& fy,
                         double& fz) {
  fx = fy = fz = 1.0;
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  if (!part) return false;
  enlargementOf(*part, criteria, fx, fy, fz);
  return true;
}

bool arePartsInSameNetwork(const OxDbObjectId& partAId, const OxDbObjectId& partBId) {
  if (partAId.isNull() && partBId.isNull()) return false;
  const PnOpenedObject<PnDbNetworkPart> partA(partAId, OxDb::kForRead);
  const PnOpenedObject<PnDbNetworkPart> partB(partBId, OxDb::kForRead);
  return partA && partB && partA->getNetworkId() == partB->getNetworkId();
}

void clearInterferenceSolidCaches() { PnInterferenceSolidCache::clear(); }
