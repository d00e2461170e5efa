// PnPipeBodyOperations.cpp — the free sweep, body copies, path–body crossings and the trimmed pipe end.
#include "pipe/PnPipeBodyOperations.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ev/EvProfile.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeCurve3d.h"
#include "ox/OxGeTol.h"
#include "pipe/PnPipeGeometry.h"
#include "pipe/PnPipeGeometryPath.h"
#include "pipe/PnPipeSweepDefinition.h"
#include "siblings/PnParamPartSweeps.h"
#include "solid/GkiModeler.h"

namespace {

GkiVector gkiOf(const OxGePoint3d& p) { return GkiVector{p.x, p.y, p.z}; }
GkiVector gkiOf(const OxGeVector3d& v) { return GkiVector{v.x, v.y, v.z}; }
OxGePoint3d pointOf(const GkiVector& v) { return OxGePoint3d(v.x, v.y, v.z); }

// The tolerance is read at each call, so a change to the global setting takes effect at the next
// one.
double tolerance() { return OxGeContext::gTol.equalPoint(); }

// The edge of the path: the arc through the three points, or the segment from first to last.
GkiEdge pathEdge(bool isArc, const OxGePoint3d& first, const OxGePoint3d& middle, const OxGePoint3d& last) {
  // For a straight path `middle` is ignored, so callers may pass any point there.
  return isArc ? gkiArcEdge(gkiOf(first), gkiOf(middle), gkiOf(last)) : gkiStraightEdge(gkiOf(first), gkiOf(last));
}

// A box around the path: the segment's ends, or the whole circle through the three points.
struct PathBox {
  OxGePoint3d low;
  OxGePoint3d high;
  bool meets(const GkiVector& l, const GkiVector& h) const {
    // The slack lets boxes that only touch count as meeting. A flat face can have a box of no
    // thickness, and rounding alone could otherwise part it from a path that reaches it.
    constexpr double kSlack = 1e-6;
    // Two boxes are apart as soon as they are apart along one axis, so all six comparisons must
    // hold. With a path top at z = 0 and a face starting at z = 0.0000005, the first z test still
    // passes, because 0.0000005 <= 0 + 0.000001.
    return l.x <= high.x + kSlack && h.x >= low.x - kSlack && l.y <= high.y + kSlack && h.y >= low.y - kSlack &&
           l.z <= high.z + kSlack && h.z >= low.z - kSlack;
  }
};

// Grows a box from the first point. It may be larger than the path but must not be smaller: too
// large costs a needless exact intersection, too small would lose a crossing in
// intersectPathWithBody.
PathBox pathBox(bool isArc, const OxGePoint3d& first, const OxGePoint3d& middle, const OxGePoint3d& last) {
  PathBox box{first, first};
  auto add = [&](const OxGePoint3d& p) {
    box.low = OxGePoint3d(std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z));
    box.high = OxGePoint3d(std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z));
  };
  add(last);
  if (isArc) {
    const OxGeCircArc3d circle(first, middle, last);
    if (circle.isValid()) {
      // The centre plus and minus the radius along all three axes encloses the circle however it
      // is tilted. Centre (0, 0, 5) and radius 2 give the corners (-2, -2, 3) and (2, 2, 7).
      const OxGeVector3d reach(circle.radius(), circle.radius(), circle.radius());
      add(circle.center() + reach);
      add(circle.center() - reach);
    }
  }
  return box;
}

// The crossings of the path, extended without end, with the vertical line through the
// plan point: along the line through start and end, or the whole circle through the three.
std::vector<OxGePoint3d> verticalCrossings(bool isArc, const OxGePoint3d& start, const OxGePoint3d& middle,
                                           const OxGePoint3d& end, const OxGePoint3d& location) {
  std::vector<OxGePoint3d> crossings;
  const double tol = tolerance();
  if (!isArc) {
    const OxGeVector3d run = end - start;
    const double plan = std::hypot(run.x, run.y);
    // A path that is vertical in plan has no direction to measure along, and the divisions below
    // need a plan length above zero.
    if (plan <= tol) return crossings;
    const double dx = location.x - start.x;
    const double dy = location.y - start.y;
    // The location's distance from the plan line, then its parameter along it.
    if (std::fabs(run.x * dy - run.y * dx) / plan > tol) return crossings;
    // The parameter is not clamped to 0..1, so a location beyond either end takes its elevation
    // from the extended grade. From (0, 0, 10) to (10, 0, 9) with the location at x = 4, t is 40 /
    // 100 = 0.4 and z is 10 - 0.4 = 9.6.
    const double t = (run.x * dx + run.y * dy) / (plan * plan);
    crossings.emplace_back(location.x, location.y, start.z + t * run.z);
    return crossings;
  }
  const OxGeCircArc3d circle(start, middle, end);
  if (!circle.isValid()) return crossings;
  const OxGeVector3d normal = circle.normal().normal();
  // This also guards the division by normal.z below.
  if (std::fabs(normal.z) <= 1e-12) return crossings;  // a vertical circle: no single crossing
  // Where the vertical line meets the circle's plane, when that lies on the circle.
  const OxGePoint3d& c = circle.center();
  // The plane equation solved for z. With the centre at the origin, normal (0, 0.6, 0.8) and the
  // location at y = 4, z is -(0.6 * 4) / 0.8 = -3. That point is 5 from the centre, so it counts
  // as a crossing only for a radius of 5 within tolerance.
  const double z = c.z - (normal.x * (location.x - c.x) + normal.y * (location.y - c.y)) / normal.z;
  const OxGePoint3d onPlane(location.x, location.y, z);
  if (std::fabs(onPlane.distanceTo(c) - circle.radius()) > tol) return crossings;
  crossings.push_back(onPlane);
  return crossings;
}

// The unit direction of the path at its first point, toward the rest of it.
OxGeVector3d directionAtStart(bool isArc, const OxGePoint3d& first, const OxGePoint3d& middle,
                              const OxGePoint3d& last) {
  if (!isArc) return (last - first).normal();
  const OxGeCircArc3d arc(first, middle, last);
  // Three points that give no circle fall back on the chord, so a direction still comes out.
  if (!arc.isValid()) return (last - first).normal();
  return arc.tangent(arc.startAng()).normal();
}

}  // namespace

void copyGskBody(const GkiBody& source, GkiBody& copy) { copy = source; }

// The kind of path picks the sweep, and each sweep reports success only by filling `copy`. A sweep
// that fails and a kind with no case here therefore end alike, at the null test after the switch.
Oxad::ErrorStatus createPipeSweptBody(const PnPipeSweepDefinition& definition, OxDb3dSolid& solid, bool solidOnly) {
  if (definition.centreline == nullptr || definition.profile == nullptr) return Oxad::eInvalidInput;
  const PnPipeGeometry& centreline = *definition.centreline;
  GkiBody copy;
  std::unique_ptr<PnParamPartBody> swept;
  switch (PnPipeGeometryPath(&centreline).getPathKind()) {
    // A graded arc has no curve to sweep along: PnPipeGeometry::get3dCurve answers eNoResult for
    // it. The sweep gets the plan arc and the two end elevations instead.
    case PnPipeGeometryPath::kGradedArc: {
      OxGeCircArc2d arc;
      centreline.getCircArc2d(arc);
      if (PnParamPartSweeps::sweepAlongGradedArc(arc, centreline.getStartPoint().z, centreline.getEndPoint().z,
                                                 *definition.profile, swept) == Oxad::eOk)
        copyGskBody(swept->body(), copy);
      break;
    }
    case PnPipeGeometryPath::kStraightGrade:
    case PnPipeGeometryPath::kLevelArc:
    case PnPipeGeometryPath::kStraightVertical:
    case PnPipeGeometryPath::kStraightBroken:
    case PnPipeGeometryPath::kOtherPath: {
      std::unique_ptr<OxGeCurve3d> curve;
      // The one profile fills both profile arguments of the sweep.
      if (centreline.get3dCurve(curve) == Oxad::eOk && curve != nullptr &&
          PnParamPartSweeps::sweepAlongCurve(*definition.profile, *definition.profile, *curve, true, swept) ==
              Oxad::eOk)
        copyGskBody(swept->body(), copy);
      break;
    }
    default:
      break;
  }
  // The body has to be copied out of `swept` before this point, since the part that holds it goes
  // here.
  swept.reset();
  if (copy.isNull()) return Oxad::eNoResult;
  // A shell that fails leaves the body solid.
  if (definition.wallThickness > 0.0 && !solidOnly) gkiShellInward(copy, definition.wallThickness);
  return solid.setBody(copy);
}

// Works in two steps: the modeler intersects the edge with the face's surface, then each candidate
// is tested against the face itself. `crossing` is written only when the result is true.
bool intersectEdgeWithFace(const GkiEdge& edge, const GkiFace& face, OxGePoint3d& crossing,
                           std::unique_ptr<OxGeVector3d>* normal) {
  GkiVector low;
  GkiVector high;
  const bool haveBox = face.box(low, high);
  std::vector<GkiSurfaceCrossing> crossings;
  // The face's box is handed over only when the face has one; null pointers stand for no box.
  if (!gkiIntersectEdgeWithSurface(edge, face, haveBox ? &low : nullptr, haveBox ? &high : nullptr, crossings))
    return false;
  for (const GkiSurfaceCrossing& candidate : crossings) {
    // The surface can reach past the face's boundary, so a crossing with the surface need not be
    // on the face.
    if (gkiFaceContains(face, candidate.u, candidate.v) == GkiContainment::kOutside) continue;
    crossing = pointOf(candidate.point);
    GkiVector n;
    // When the face yields no normal here the function still returns true and leaves `*normal` as
    // it was, so callers test the pointer before using it.
    if (normal != nullptr && gkiFaceNormal(face, candidate.u, candidate.v, n))
      *normal = std::make_unique<OxGeVector3d>(n.x, n.y, n.z);
    return true;
  }
  return false;
}

bool intersectEdgeWithFacePoint(const GkiEdge& edge, const GkiFace& face, OxGePoint3d& crossing) {
  return intersectEdgeWithFace(edge, face, crossing, nullptr);
}

Oxad::ErrorStatus intersectPathWithBody(const GkiBody& body, const OxGePoint3d* reference, const OxGePoint3d& first,
                                        const OxGePoint3d& middle, const OxGePoint3d& last, bool isArc,
                                        OxGePoint3d& crossing, std::unique_ptr<OxGeVector3d>* normal, bool& found) {
  // `found` is not written on this return, so a caller that reads it whatever the status must set
  // it to false first.
  if (body.isEmpty() || body.isDamaged()) return Oxad::eInvalidInput;
  found = false;
  const GkiEdge edge = pathEdge(isArc, first, middle, last);
  // This is the one eOk with `found` false, which is why callers test both.
  if (edge.isNull()) return Oxad::eOk;
  // The faces answer their geometry where the body's placement puts it, so the crossings
  // come out in the body's world coordinates without baking the placement into a copy.
  GkiBody copy;
  copyGskBody(body, copy);
  struct Crossing {
    OxGePoint3d point;
    std::unique_ptr<OxGeVector3d> normal;
  };
  std::vector<Crossing> crossings;
  // Faces whose box misses the path's box cannot be crossed: no exact intersection for them.
  const PathBox path = pathBox(isArc, first, middle, last);
  for (const GkiFace& face : gkiBodyFaces(copy)) {
    GkiVector low;
    GkiVector high;
    // A face that gives no box is not skipped but goes on to the exact test.
    if (face.box(low, high) && !path.meets(low, high)) continue;
    Crossing c;
    if (intersectEdgeWithFace(edge, face, c.point, &c.normal)) crossings.push_back(std::move(c));
  }
  if (crossings.empty()) return Oxad::eNoResult;
  found = true;
  // Without a reference point the choice stays at 0, the first crossing in the order gkiBodyFaces
  // lists the faces.
  std::size_t chosen = 0;
  if (reference != nullptr) {
    double farthest = -1.0;
    for (std::size_t i = 0; i < crossings.size(); ++i) {
      const double distance = crossings[i].point.distanceTo(*reference);
      // Starting from -1 lets a crossing at distance 0 be chosen, and the strict comparison keeps
      // the first of equals: distances 3, 7, 7 choose index 1.
      if (distance > farthest) {
        farthest = distance;
        chosen = i;
      }
    }
  }
  crossing = crossings[chosen].point;
  // The caller's old vector is replaced even when the chosen face gave no normal; the pointer is
  // then null.
  if (normal != nullptr) *normal = std::move(crossings[chosen].normal);
  return Oxad::eOk;
}

Oxad::ErrorStatus findPathBodyIntersection(const GkiBody& body, const OxGePoint3d& first, const OxGePoint3d& middle,
                                           const OxGePoint3d& last, bool isArc, OxGePoint3d& crossing, bool& found) {
  return intersectPathWithBody(body, nullptr, first, middle, last, isArc, crossing, nullptr, found);
}

// First finds the centre, where the path passes the location, then follows the path from there to
// the far end and takes the crossing farthest from the centre. That is where the pipe finally
// leaves the body, past any inner faces. `trimmedEnd` is written only on success.
Oxad::ErrorStatus computePipeEndAtStructureBody(const OxDb3dSolid& structureSolid, const OxGePoint3d& location,
                                                double wallThickness, int end, bool isArc, const OxGePoint3d& start,
                                                const OxGePoint3d& middle, const OxGePoint3d& endPoint,
                                                int trimMode, double extension, OxGePoint3d& trimmedEnd) {
  constexpr int kCentreMode = 0;
  constexpr int kInsideWallMode = 1;
  if (extension < 0.0) return Oxad::eInvalidInput;
  if (trimMode == kInsideWallMode && wallThickness <= tolerance()) return Oxad::eInvalidInput;
  if (end != 1 && end != 2) return Oxad::eInvalidInput;
  // The near point is the end being trimmed; the far point is the other end, toward which the path
  // is followed.
  const OxGePoint3d nearPoint = end == 1 ? start : endPoint;
  const OxGePoint3d farPoint = end == 1 ? endPoint : start;

  const std::vector<OxGePoint3d> centres = verticalCrossings(isArc, start, middle, endPoint, location);
  if (centres.empty()) return Oxad::eNoResult;
  OxGePoint3d centre = centres.front();
  if (centres.size() > 1 && centres[1].distanceTo(nearPoint) <= centres[0].distanceTo(nearPoint)) centre = centres[1];
  // The centre needs no body, so this mode succeeds even with an empty solid, and the extension
  // plays no part in it.
  if (trimMode == kCentreMode) {
    trimmedEnd = centre;
    return Oxad::eOk;
  }

  if (pathEdge(isArc, centre, middle, farPoint).isNull()) return Oxad::eNoResult;
  GkiBody body;
  // Offsetting and moving below work on this copy, so the structure's own solid stays as it is.
  copyGskBody(structureSolid.body(), body);
  if (body.isEmpty() || body.isDamaged()) return Oxad::eNoResult;
  gkiBakePlacement(body);
  // The offset is tried only in mode 1; other modes go straight to the crossing with the outer
  // faces. The negative distance moves the faces inward.
  if (trimMode == kInsideWallMode && gkiOffsetFaces(body, -wallThickness) != GkiStatus::kOk) {
    // The inside of the wall without an offset: the body moved by the wall's thickness
    // against the pipe, along the normal of the face the pipe meets.
    OxGeVector3d direction = -directionAtStart(isArc, centre, middle, farPoint);
    OxGePoint3d met;
    std::unique_ptr<OxGeVector3d> normal;
    bool found = false;
    if (intersectPathWithBody(body, &centre, centre, middle, farPoint, isArc, met, &normal, found) == Oxad::eOk &&
        found && normal != nullptr && normal->length() > 0.0) {
      OxGeVector3d faceNormal = normal->normal();
      // The normal is turned to point back against the pipe. For a pipe leaving along +x through a
      // face at x = 5, the outward normal +x becomes -x, and a wall of 0.5 brings the face to x =
      // 4.5, where the inside of the wall is.
      if (faceNormal.dotProduct(direction) < 0.0) faceNormal = -faceNormal;
      direction = faceNormal;
    }
    gkiTranslateBody(body, gkiOf(direction * wallThickness));
    gkiBakePlacement(body);
  }
  OxGePoint3d trimmed;
  bool found = false;
  // The status is not needed: `found` starts false and becomes true only with a crossing.
  intersectPathWithBody(body, &centre, centre, middle, farPoint, isArc, trimmed, nullptr, found);
  if (!found) return Oxad::eNoResult;

  if (extension > 0.0) {
    if (isArc) {
      const OxGeCircArc3d arc(centre, middle, farPoint);
      // The arc's parameter is an angle, so the angle times the radius is the length from the
      // centre. With radius 10 and the crossing 0.6 past the start, `along` is 6; an extension of
      // 2 puts the end at 0.4.
      const double along = (arc.paramOf(trimmed) - arc.startAng()) * arc.radius();
      if (extension > along) return Oxad::eInvalidInput;
      trimmed = arc.evalPoint(arc.startAng() + (along - extension) / arc.radius());
    } else {
      // An extension equal to the distance is allowed and puts the end on the centre itself.
      if (extension > trimmed.distanceTo(centre)) return Oxad::eInvalidInput;
      trimmed += (centre - farPoint).normal() * extension;
    }
  }
  trimmedEnd = trimmed;
  return Oxad::eOk;
}

void sweepPipeCrossSection(const GkiBody& body, const OxGePoint3d& start, const OxGePoint3d& middle,
                           const OxGePoint3d& end, bool isArc, OxGePoint3d& point, bool& found) {
  found = false;
  OxGePoint3d crossing;
  // The crossing goes into a local first, so `point` keeps its value on failure.
  if (findPathBodyIntersection(body, start, middle, end, isArc, crossing, found) != Oxad::eOk || !found) {
    found = false;
    return;
  }
  point = crossing;
}
