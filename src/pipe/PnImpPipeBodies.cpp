// PnImpPipeBodies.cpp — a pipe's swept body, its extents box and the trimming of its ends at structures.
#include <array>
#include <cmath>
#include <vector>

#include "ev/EvProfile.h"
#include "frame/PnNetworkPartClasses.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeBodyOperations.h"
#include "pipe/PnPipeWallReading.h"
#include "siblings/PnParamPartSweeps.h"

// One body per scale factors, for one centreline, inner cross-section and wall: the key
// holds everything the sweep reads, so an edit, an undo, a new size or a changed
// definition makes the key differ and the bodies are built again.
struct PnImpPipe::SweptBodyCache {
  struct Key {
    // Compared value by value in sameGeometry, so a change to either end point, the bulge or a
    // profile segment empties the cache.
    PnPipeGeometry geometry;
    std::vector<GkiPlanarLoop> profile;  // the inner cross-section
    double wall = 0.0;
  };
  Key key;
  // Searched from the front for an exact match of the three factors. A sweep that gave no body is
  // not kept here, so the next call tries it again.
  std::vector<std::pair<std::array<double, 3>, GkiBody>> bodies;
};

namespace {

// Compares exactly and in order. The same loop begun at another piece counts as different, which
// costs a new sweep but cannot bring back a wrong body.
bool samePieces(const GkiPlanarLoop& a, const GkiPlanarLoop& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const GkiPlanarPiece& p = a[i];
    const GkiPlanarPiece& q = b[i];
    if (p.arc != q.arc || p.startX != q.startX || p.startY != q.startY || p.endX != q.endX || p.endY != q.endY ||
        p.centerX != q.centerX || p.centerY != q.centerY || p.counterClockwise != q.counterClockwise)
      return false;
  }
  return true;
}

bool samePoint(const OxGePoint3d& a, const OxGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// No tolerance is used, so even a tiny move of an end rebuilds the body. The segment counts must
// match before the loop, because it indexes both lists with the count of a.
bool sameGeometry(const PnPipeGeometry& a, const PnPipeGeometry& b) {
  if (!samePoint(a.getStartPoint(), b.getStartPoint()) || !samePoint(a.getEndPoint(), b.getEndPoint()) ||
      a.getBulge() != b.getBulge() ||
      a.numSegments() != b.numSegments())
    return false;
  for (int i = 0; i < a.numSegments(); ++i) {
    const PnPipeProfileSegment& s = a.segments()[static_cast<std::size_t>(i)];
    const PnPipeProfileSegment& t = b.segments()[static_cast<std::size_t>(i)];
    if (s.kind != t.kind || s.startDistance != t.startDistance || s.startElevation != t.startElevation ||
        s.endDistance != t.endDistance || s.endElevation != t.endElevation || s.middleElevation != t.middleElevation)
      return false;
  }
  return true;
}

bool sameProfile(const std::vector<GkiPlanarLoop>& a, const std::vector<GkiPlanarLoop>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!samePieces(a[i], b[i])) return false;
  return true;
}

// Sweeps the profile along the straight line between the points.
GkiBody sweepAlongChord(const EvProfile& profile, const OxGePoint3d& start, const OxGePoint3d& end) {
  std::unique_ptr<PnParamPartBody> swept;
  const OxGeLineSeg3d chord(start, end);
  if (PnParamPartSweeps::sweepAlongCurve(profile, profile, chord, true, swept) != Oxad::eOk) return GkiBody();
  GkiBody copy;
  // The swept body belongs to the local unique_ptr and goes with it on return, so the caller gets
  // a copy.
  copyGskBody(swept->body(), copy);
  return copy;
}

}  // namespace

// Looks for a kept body first and otherwise sweeps along one of three paths: the chord, a level
// arc or a graded arc. A sweep that yields nothing ends in a unit box, so each path through here
// returns eOk and a caller cannot tell the box from a real body by the status.
Oxad::ErrorStatus PnImpPipe::buildSweptBody(OxDb3dSolid& solid, double sx, double sy, double sz) const {
  // The outer cross-section is the inner one grown by the wall: the key holds those two,
  // so a kept body is found without growing the profile again.
  const std::unique_ptr<EvProfile> inner = getCrossSectionProfile();
  const double wall = getWallThickness();
  const std::array<double, 3> scale{sx, sy, sz};
  std::vector<GkiPlanarLoop> loops;
  // Without an inner profile the loops stay empty, and the key still compares properly against
  // another empty one.
  if (inner != nullptr) loops = inner->toPlanarLoops();
  if (m_sweptBodies == nullptr || !sameGeometry(m_sweptBodies->key.geometry, geometry()) ||
      !sameProfile(m_sweptBodies->key.profile, loops) || m_sweptBodies->key.wall != wall) {
    // A changed key drops the bodies of all scales together, since they were swept from the old
    // geometry, profile or wall. The key is filled before the sweep, so bodies added below belong
    // to it.
    m_sweptBodies = std::make_shared<SweptBodyCache>();
    m_sweptBodies->key.geometry = geometry();
    m_sweptBodies->key.profile = std::move(loops);
    m_sweptBodies->key.wall = wall;
  } else {
    for (const auto& [key, body] : m_sweptBodies->bodies) {
      if (key != scale) continue;
      GkiBody copy;
      copyGskBody(body, copy);
      solid.setBody(copy);
      return Oxad::eOk;
    }
  }

  // Stays empty when there is no inner profile or the offset gives none; the sweep then decides
  // whether a body comes out.
  EvProfile profile;
  if (const std::unique_ptr<EvProfile> outer = inner ? inner->offset(wall) : nullptr) profile.addRings(*outer);
  // A factor of exactly 1 on any axis leaves the cross-section as it is.
  if (sx != 1.0 && sy != 1.0 && sz != 1.0) profile.transformBy(OxGeMatrix3d::scaling(sx, sy, sz));

  const OxGePoint3d start = getStartPoint();
  const OxGePoint3d end = getEndPoint();
  const double tol = OxGeContext::gTol.equalPoint();
  GkiBody body;
  std::unique_ptr<PnParamPartBody> swept;
  // A bulge within tolerance counts as straight, which keeps a nearly flat arc from being built
  // with a huge radius.
  if (std::fabs(geometry().getBulge()) <= tol) {
    body = sweepAlongChord(profile, start, end);
  } else {
    OxGeCircArc2d planArc;
    getCircArc2d(planArc);
    if (std::fabs(start.z - end.z) <= tol) {
      // Level: the 3D arc through the plan arc's middle at the pipe's elevation.
      const OxGePoint2d middle = planArc.midPoint();
      const OxGeCircArc3d path(start, OxGePoint3d(middle.x, middle.y, start.z), end);
      if (PnParamPartSweeps::sweepAlongCurve(profile, profile, path, true, swept) == Oxad::eOk)
        copyGskBody(swept->body(), body);
    } else if (PnParamPartSweeps::sweepAlongGradedArc(planArc, start.z, end.z, profile, swept) == Oxad::eOk) {
      copyGskBody(swept->body(), body);
    } else {
      // A graded arc that cannot be swept is replaced by the straight body between the same two
      // end points.
      body = sweepAlongChord(profile, start, end);
    }
  }
  // The result has been copied into body by now, so the sweep's own object can go.
  swept.reset();
  if (body.isNull()) {
    // Always some body where the pipe starts, for a drawing or a clash test.
    solid.createBox(1.0, 1.0, 1.0);
    solid.transformBy(OxGeMatrix3d::translation(start - OxGePoint3d::kOrigin));
    return Oxad::eOk;
  }
  // Kept under its scale for later calls; the solid below receives a separate copy, so edits to
  // the solid do not reach the cache.
  m_sweptBodies->bodies.emplace_back(scale, body);
  GkiBody copy;
  copyGskBody(body, copy);
  solid.setBody(copy);
  return Oxad::eOk;
}

// The caller may pass a null status; the same pointer comes back, null or not.
Oxad::ErrorStatus* PnImpPipe::getDisplayBody(Oxad::ErrorStatus* status, OxDb3dSolid& solid) const {
  const Oxad::ErrorStatus built = buildSweptBody(solid, 1.0, 1.0, 1.0);
  if (status != nullptr) *status = built;
  return status;
}

// The box is made around the origin and then moved to the middle of the extents. Extents from
// (0,0,10) to (20,2,12) give a box of 20 by 2 by 2 centred at (10,1,11).
Oxad::ErrorStatus PnImpPipe::fitEntityToExtents(OxDb3dSolid& solid) const {
  OxGeExtents3d extents;
  getPipeExtents(extents);
  const OxGePoint3d& low = extents.minPoint();
  const OxGePoint3d& high = extents.maxPoint();
  if (const Oxad::ErrorStatus es = solid.createBox(high.x - low.x, high.y - low.y, high.z - low.z); es != Oxad::eOk)
    return es;
  const OxGePoint3d centre((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
  return solid.transformBy(OxGeMatrix3d::translation(centre - OxGePoint3d::kOrigin));
}

// Computes where the pipe meets the connected structure's body and moves that end there. The end
// is changed last, so an error on the way leaves the pipe as it was.
Oxad::ErrorStatus PnImpPipe::trimEndAtStructure(int end, int trimMode, double extension) {
  if (!hasConnectionAt(end)) return Oxad::eInvalidInput;
  const OxDbObjectId structureId = getConnectedPartAt(end);
  if (structureId.isNull()) return Oxad::eNoResult;
  OxGePoint3d location;
  double wall = 0.0;
  {
    // The inner block limits how long the structure is held open: location and wall are copied out
    // before its solid is asked for.
    const PnOpenedObject<PnDbNetworkPart> structure(structureId, OxDb::kForRead,
                                                    networkPartClassForCode(kPnStructureClassCode));
    if (!structure) return structure.status();
    location = structure->getLocation();
    wall = readPartWallThickness(*structure);
  }
  OxDb3dSolid body;
  getNetworkPartBodySolid(structureId, body);
  const bool isArc = getEntityType() == kCurvedPipe;
  const OxGePoint3d start = getStartPoint();
  const OxGePoint3d endPoint = getEndPoint();
  const OxGePoint3d middle = getPathMiddlePoint();
  OxGePoint3d trimmed;
  const Oxad::ErrorStatus es = computePipeEndAtStructureBody(body, location, wall, end, isArc, start, middle, endPoint,
                                                             trimMode, extension, trimmed);
  if (es != Oxad::eOk) return es;
  if (end == 1) setStartPoint(trimmed);
  else setEndPoint(trimmed);
  return Oxad::eOk;
}

// For a straight pipe the origin is a filler, not a point on the path, so callers must pass or
// test the curved flag along with it. For a curved pipe the elevation is the mean of the ends: 10
// and 12 give 11.
OxGePoint3d PnImpPipe::getPathMiddlePoint() const {
  if (getEntityType() != kCurvedPipe) return OxGePoint3d::kOrigin;
  OxGeCircArc2d planArc;
  getCircArc2d(planArc);
  return OxGePoint3d(planArc.midPoint(), (getStartPoint().z + getEndPoint().z) / 2);
}
