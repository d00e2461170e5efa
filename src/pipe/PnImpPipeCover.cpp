// PnImpPipeCover.cpp — a pipe's cover under its reference surface and its true length between structure walls.
#include <cmath>
#include <utility>
#include <vector>

#include "frame/PnNetworkPartClasses.h"
#include "land/PnDbSurface.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeBodyOperations.h"
#include "pipe/PnPipeWallReading.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnGeUtils.h"

namespace {

// Parts of this type are left out of the true length, so the pipe's own end point is used where it
// meets one.
constexpr int kNullStructurePartType = 101;
// The plan arc is sampled at this many points for the cover.
constexpr int kCoverArcSamples = 100;

// The attribute's id is read only for these kinds; for any other, referenceSurfaceId answers with
// a null id.
bool isReferenceKind(std::uint32_t kind) {
  return kind == PnAttribute::eObjectReference || kind == PnAttribute::eStyleReference ||
         kind == PnAttribute::eObjectId || kind == PnAttribute::eObjectReference2 || kind == PnAttribute::eObject;
}

// The reference surface of the pipe's database object; null id when it names none.
OxDbObjectId referenceSurfaceId(const PnImpPipe& pipe) {
  // A pipe whose owner is missing or is not a network part has no attributes to ask, and so no
  // surface.
  const auto* part = dynamic_cast<const PnDbNetworkPart*>(pipe.owner());
  if (part == nullptr) return OxDbObjectId::kNull;
  PnAttribute reference(PnNetworkPartAttribute::kReferenceSurface);
  if (!part->getAttribute(reference, nullptr) || !isReferenceKind(reference.kind())) return OxDbObjectId::kNull;
  return reference.objectIdValue();
}

// What one end structure adds to the true length.
struct EndStructure {
  bool found = false;
  // Where the path meets the structure's body; meaningful only while found is true.
  OxGePoint3d face;
  // Filled before the null structure test, so it counts only together with found.
  double wall = 0.0;
};

}  // namespace

// Cover runs from the top of the pipe up to the surface: surface 105, centreline 100 and outer
// height 1 give 105 - 100.5 = 4.5. A negative value means the top lies above the surface. Without
// a surface the answer is 0.
double PnImpPipe::coverAt(const OxGePoint3d& point) const {
  const PnOpenedObject<PnDbSurface> surface(referenceSurfaceId(*this), OxDb::kForRead);
  if (!surface) return 0.0;
  // An elevation query that answers nothing leaves the pipe's own elevation.
  double elevation = point.z;
  // With no answer the result is minus half the outer height, -0.5 for a height of 1.
  surface->findElevationAtXY(point.x, point.y, elevation);
  return elevation - (point.z + getOuterHeight() * 0.5);
}

double PnImpPipe::getStartCover() const { return coverAt(getStartPoint()); }

double PnImpPipe::getEndCover() const { return coverAt(getEndPoint()); }

// Collects surface points over the pipe's plan path, which is a single line for a straight pipe
// and a chain of chords for a curved one. False means that no surface could be opened.
bool PnImpPipe::surfacePointsAlongPipe(std::vector<OxGePoint3d>& points) const {
  const PnOpenedObject<PnDbSurface> surface(referenceSurfaceId(*this), OxDb::kForRead);
  if (!surface) return false;
  std::vector<OxGePoint2d> plan;
  double bulge = 0.0;
  const double tol = OxGeContext::gTol.equalPoint();
  if (getEntityType() == kCurvedPipe && getBulge(bulge) && std::fabs(bulge) > tol) {
    OxGeCircArc2d arc;
    getCircArc2d(arc);
    arc.getSamplePoints(kCoverArcSamples, plan);
  } else {
    plan = {OxGePoint2d(getStartPoint().x, getStartPoint().y), OxGePoint2d(getEndPoint().x, getEndPoint().y)};
  }
  for (std::size_t i = 1; i < plan.size(); ++i)
    surface->sampleElevations(OxGePoint3d(plan[i - 1], 0.0), OxGePoint3d(plan[i], 0.0), points);
  return true;
}

// Pairs each centreline point with the cover above it. True says that a surface was there, not
// that covers were found, so callers must cope with an empty list.
bool PnImpPipe::coversAlongPipe(std::vector<std::pair<OxGePoint3d, double>>& covers) const {
  std::vector<OxGePoint3d> surfacePoints;
  if (!surfacePointsAlongPipe(surfacePoints)) return false;
  const double halfHeight = getOuterHeight() * 0.5;
  for (const OxGePoint3d& q : surfacePoints) {
    OxGePoint3d centreline;
    // Surface points off the plan centreline (chord samples of an arc) do not count.
    if (getPointAtPlanPoint(OxGePoint2d(q.x, q.y), centreline) != Oxad::eOk) continue;
    covers.emplace_back(centreline, q.z - (centreline.z + halfHeight));
  }
  return true;
}

// Stores the smallest or largest cover, or 0 when there is no surface or no usable point.
void PnImpPipe::updateCoverCache(bool maximum) {
  std::vector<std::pair<OxGePoint3d, double>> covers;
  double result = 0.0;
  if (coversAlongPipe(covers)) {
    bool first = true;
    for (const auto& [point, cover] : covers) {
      // The first cover is taken as it is, because the starting 0 is no measurement. For 1.2, 0.9
      // and 1.5 the minimum is 0.9; without that test it would stay 0.
      if (first || (maximum ? PnGeUtils::fuzzyGreaterThan(cover, result) : PnGeUtils::fuzzyLessThan(cover, result)))
        result = cover;
      first = false;
    }
  }
  if (maximum) m_maximumCover = result;
  else m_minimumCover = result;
}

void PnImpPipe::updateMinimumCover() { updateCoverCache(false); }

void PnImpPipe::updateMaximumCover() { updateCoverCache(true); }

// Adds one entry to each of the three lists per violation, so they must come in with equal lengths
// to stay matched. False means either no surface or no violation.
bool PnImpPipe::getCoverViolations(bool aboveMaximum, double limit, std::vector<OxGePoint3d>& points,
                                   std::vector<double>& differences, std::vector<double>& parameters) const {
  std::vector<std::pair<OxGePoint3d, double>> covers;
  if (!coversAlongPipe(covers)) return false;
  bool any = false;
  for (const auto& [point, cover] : covers) {
    const bool violated =
        aboveMaximum ? PnGeUtils::fuzzyGreaterThan(cover, limit) : PnGeUtils::fuzzyLessThan(cover, limit);
    if (!violated) continue;
    // A point without a parameter is still reported, marked with -1.
    double parameter = -1.0;
    if (getParamAtPoint(point, parameter) != Oxad::eOk) parameter = -1.0;
    points.push_back(point);
    // Negative on both sides: cover 4 over a maximum of 3 gives -1, and cover 0.4 under a minimum
    // of 1 gives -0.6.
    differences.push_back(aboveMaximum ? limit - cover : cover - limit);
    parameters.push_back(parameter);
    any = true;
  }
  return any;
}

// Measures between the points where the path meets the end structures' bodies, then adds an
// allowance for each wall met. An end without a usable structure counts from the pipe's own end
// point and adds nothing.
Oxad::ErrorStatus PnImpPipe::get3dTrueLength(double& length) const {
  double planLength = 0.0;
  double slope = 0.0;
  double length3d = 0.0;
  getPlanLength(planLength);
  // With no plan length the slope stays 0 and is not asked for.
  if (planLength > 0.0) getSlope(slope);
  get3dLength(length3d);
  const double outerWidth = getOuterDiameterOrWidth();

  const bool curved = getEntityType() == kCurvedPipe;
  const OxGePoint3d start = getStartPoint();
  const OxGePoint3d end = getEndPoint();
  const OxGePoint3d middle = getPathMiddlePoint();

  EndStructure ends[2];
  for (int k = 1; k <= 2; ++k) {
    if (!hasConnectionAt(k)) continue;
    const OxDbObjectId partId = getConnectedPartAt(k);
    if (!partId.isValid()) continue;
    bool isNull = false;
    {
      const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead, networkPartClassForCode(kPnStructureClassCode));
      if (!part) continue;
      ends[k - 1].wall = readPartWallThickness(*part);
      isNull = part->getPartType() == kNullStructurePartType;
    }
    if (isNull) continue;
    OxDb3dSolid body;
    getNetworkPartBodySolid(partId, body);
    const OxGePoint3d& reference = k == 1 ? start : end;
    bool found = false;
    OxGePoint3d face;
    if (intersectPathWithBody(body.body(), &reference, start, middle, end, curved, face, nullptr, found) ==
            Oxad::eOk &&
        found) {
      ends[k - 1].found = true;
      ends[k - 1].face = face;
    }
  }

  const OxGePoint3d from = ends[0].found ? ends[0].face : start;
  const OxGePoint3d to = ends[1].found ? ends[1].face : end;
  // With no face found at either end, the pipe's own 3D length stands.
  double faceLength = length3d;
  if (ends[0].found || ends[1].found) {
    if (curved) {
      const OxGeCircArc3d arc(from, middle, to);
      // Three points that make no valid arc fall back to the straight distance.
      faceLength = arc.isValid() ? arc.length() : from.distanceTo(to);
    } else {
      faceLength = from.distanceTo(to);
    }
  }
  // With wall 0.2, slope 0.75 and outer width 1, an end adds 0.2 * 1.25 + 0.75 / 2 = 0.625; on a
  // level pipe it adds just the wall, 0.2.
  for (const EndStructure& e : ends)
    if (e.found) faceLength += e.wall * std::sqrt(1.0 + slope * slope) + std::fabs(slope) * outerWidth / 2.0;
  length = faceLength;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::get2dTrueLength(double& length) const {
  double trueLength = 0.0;
  get3dTrueLength(trueLength);
  // Written as a negation so that a NaN length is also turned away.
  if (!(trueLength > 0.0)) {
    length = 0.0;
    return Oxad::eNoResult;
  }
  double planLength = 0.0;
  double slope = 0.0;
  getPlanLength(planLength);
  if (planLength > 0.0) getSlope(slope);
  // Brings the sloped length back to plan: 12.5 at slope 0.75 is 12.5 / 1.25 = 10.
  length = trueLength / std::sqrt(1.0 + slope * slope);
  return Oxad::eOk;
}
