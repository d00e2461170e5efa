// PnImpPipeStations.cpp — a pipe's bearing and the stations and offsets of its ends along lines and alignments.
#include <array>
#include <cmath>

#include "land/PnDbAlignment.h"
#include "land/PnDbBaseline.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxDbCurve.h"
#include "ox/OxDbPolyline.h"
#include "parts/PnOpenedObject.h"
#include "ox/OxGeTol.h"
#include "pipe/PnImpPipe.h"
#include "pnv/PnGeUtils.h"

namespace {

// Measures where a pipe's ends lie along a two-point line, an alignment or a baseline, as a
// station, an offset and an out-of-range flag. For each kind of reference a single-point method
// does the work, and a both-ends method hands it to placeBothEnds as a callback. A point beyond
// the reference may be moved onto the pipe, across the reference's end, so the points are outputs
// as well as inputs. The crossing methods instead append points to the caller's vector, and the
// bearing depends on the two pipe ends alone.
double tol() { return OxGeContext::gTol.equalPoint(); }

OxGePoint2d plan(const OxGePoint3d& point) { return point.convert2d(); }

// The tolerance of the alignment's station query.
constexpr double kAlignmentTolerance = 1e-6;

// Both ends of a pipe against one reference, start first: the flags cleared, the end
// points handed out and each placed by `place`; eInvalidInput when either fails.
template <class Place>
Oxad::ErrorStatus placeBothEnds(const PnImpPipe& pipe, OxGePoint3d& start, OxGePoint3d& end, double& startStation,
                                double& endStation, double& startOffset, double& endOffset, bool* startOutOfRange,
                                bool* endOutOfRange, const Place& place) {
  // The callback may return before it clears its flag, so both flags are cleared here first.
  if (startOutOfRange != nullptr) *startOutOfRange = false;
  if (endOutOfRange != nullptr) *endOutOfRange = false;
  start = pipe.getStartPoint();
  end = pipe.getEndPoint();
  // Both ends are placed before either status is looked at, so a failure at the start does not
  // stop the end from being handled. The particular error is replaced by eInvalidInput.
  const Oxad::ErrorStatus first = place(start, startStation, startOffset, startOutOfRange);
  const Oxad::ErrorStatus second = place(end, endStation, endOffset, endOutOfRange);
  return first != Oxad::eOk || second != Oxad::eOk ? Oxad::eInvalidInput : Oxad::eOk;
}

}  // namespace

double PnImpPipe::getBearing() const {
  const OxGeVector2d along = plan(getEndPoint()) - plan(getStartPoint());
  // The angle is in radians, counter-clockwise from the x axis: a pipe from (0, 0) to (10, 10)
  // gives about 0.785. Ends that coincide in plan, as on a vertical pipe, give 0.
  return along.length() != 0.0 ? std::atan2(along.y, along.x) : 0.0;
}

// A point beyond the line still returns eOk, so callers that care must pass outOfRange and read
// it.
Oxad::ErrorStatus PnImpPipe::getStationOffsetToLine(const OxDbPolyline& line, OxGePoint3d& point, double& station,
                                                    double& offset, bool* outOfRange) const {
  if (line.numVerts() != 2) return Oxad::eInvalidInput;
  if (outOfRange != nullptr) *outOfRange = false;
  OxGePoint3d a;
  OxGePoint3d b;
  line.getPointAt(0, a);
  line.getPointAt(1, b);
  const OxGeVector3d d = b - a;
  if (d.isZeroLength()) return Oxad::eInvalidInput;
  const OxGeVector3d v = point - a;
  // The sign of the plan cross product tells the side, and left of the line means a negative
  // offset. For a line from (0, 0) to (10, 0) and the point (4, 3), it is 3 * 10 - 4 * 0 = 30, so
  // the station is 4 and the offset -3.
  const bool left = PnGeUtils::fuzzyGreaterThan(v.y * d.x - v.x * d.y, 0.0, tol());
  const OxGeVector3d n = d.normal();
  // The distance along the line from its first vertex. When both vertices share an elevation n.z
  // is 0, so the height of the point has no influence.
  const double s = v.dotProduct(n);
  // The tolerance makes both ends inclusive, so a point level with a vertex is still in range
  // despite rounding.
  if (PnGeUtils::fuzzyGreaterThanEq(s, 0.0, tol()) && PnGeUtils::fuzzyLessThanEq(s, d.length(), tol())) {
    station = s;
    // Offsets are plan distances: the pipe's points lie at their own elevations, not at the line's.
    const double distance = plan(point).distanceTo(plan(a + n * s));
    offset = left ? -distance : distance;
    return Oxad::eOk;
  }
  // Beyond an end: the point moves onto the pipe across that end of the line.
  const OxGePoint3d foot = PnGeUtils::fuzzyLessThan(s, 0.0, tol()) ? a : b;
  OxGePoint3d moved;
  // The ray starts at the line's end and runs square to the line. If it misses the pipe, the point
  // stays where it was and the offset is measured from there.
  if (intersectWithRay(plan(foot), OxGeVector2d(-n.y, n.x), moved) == Oxad::eOk) point = moved;
  if (outOfRange != nullptr) *outOfRange = true;
  // The side is worked out again because the move may have carried the point across the line.
  const OxGeVector3d w = point - a;
  const bool movedLeft = PnGeUtils::fuzzyGreaterThan(w.y * d.x - w.x * d.y, 0.0, tol());
  const double distance = plan(point).distanceTo(plan(foot));
  offset = movedLeft ? -distance : distance;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::getEndStationOffsetsToLine(const OxDbPolyline& line, OxGePoint3d& start, OxGePoint3d& end,
                                                        double& startStation, double& endStation, double& startOffset,
                                                        double& endOffset, bool* startOutOfRange,
                                                        bool* endOutOfRange) const {
  // placeBothEnds overwrites start and end with the pipe's own end points before the callback sees
  // them, so values passed in are not read.
  return placeBothEnds(*this, start, end, startStation, endStation, startOffset, endOffset, startOutOfRange,
                       endOutOfRange, [&](OxGePoint3d& point, double& station, double& offset, bool* outOfRange) {
                         return getStationOffsetToLine(line, point, station, offset, outOfRange);
                       });
}

// --- Alignments. ----------------------------------------------------------------------------

Oxad::ErrorStatus PnImpPipe::getStationOffsetOnAlignment(const OxDbObjectId& alignmentId, OxGePoint3d& point,
                                                         double& station, double& offset, bool* outOfRange) const {
  if (alignmentId.isNull()) return Oxad::eInvalidInput;
  if (outOfRange != nullptr) *outOfRange = false;
  // The alignment is held open for reading until the method returns, as the end queries below need
  // it too.
  const PnOpenedObject<PnDbAlignment> alignment(alignmentId, OxDb::kForRead, PnOpenedObject<PnDbAlignment>::Typed{});
  if (!alignment) return alignment.status();
  // When the alignment answers, its station and offset are passed on unchanged and the point is
  // not moved.
  if (alignment->getStationOffset(point.x, point.y, station, offset, kAlignmentTolerance) == Oxad::eOk)
    return Oxad::eOk;
  // Beyond the alignment: the nearer of its ends answers.
  struct End {
    // Set only when both the station and the point at that station could be read, so an end that
    // fails either query cannot be chosen.
    bool usable = false;
    double station = 0.0;
    OxGePoint3d point;
    OxGeVector3d direction;
  };
  End ends[2];
  if (alignment->getStartStation(ends[0].station) == Oxad::eOk)
    ends[0].usable = alignment->getPointAtStation(ends[0].station, ends[0].point, ends[0].direction) == Oxad::eOk;
  if (alignment->getEndStation(ends[1].station) == Oxad::eOk)
    ends[1].usable = alignment->getPointAtStation(ends[1].station, ends[1].point, ends[1].direction) == Oxad::eOk;
  if (!ends[0].usable && !ends[1].usable) return Oxad::eInvalidInput;
  // The end is taken when the start is unusable or strictly farther away. Distances of 5 to the
  // start and 3 to the end choose the end; equal distances choose the start.
  const bool useEnd = !ends[0].usable || (ends[1].usable && plan(point).distanceTo(plan(ends[0].point)) >
                                                                 plan(point).distanceTo(plan(ends[1].point)));
  const End& chosen = ends[useEnd ? 1 : 0];
  const OxGeVector3d across = chosen.direction.perpVector();
  OxGePoint3d moved;
  // The point moves to where the pipe meets the perpendicular at the chosen end, and stays put
  // when they do not meet.
  if (intersectWithRay(plan(chosen.point), OxGeVector2d(across.x, across.y), moved) == Oxad::eOk) point = moved;
  station = chosen.station;
  // Measured after the possible move, as a plain distance that is never negative.
  offset = plan(chosen.point).distanceTo(plan(point));
  if (outOfRange != nullptr) *outOfRange = true;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::getStationOffsets(const OxDbObjectId& alignmentId, OxGePoint3d& start, OxGePoint3d& end,
                                               double& startStation, double& endStation, double& startOffset,
                                               double& endOffset, bool* startOutOfRange, bool* endOutOfRange) const {
  return placeBothEnds(*this, start, end, startStation, endStation, startOffset, endOffset, startOutOfRange,
                       endOutOfRange, [&](OxGePoint3d& point, double& station, double& offset, bool* outOfRange) {
                         return getStationOffsetOnAlignment(alignmentId, point, station, offset, outOfRange);
                       });
}

// The unnamed int is accepted but has no effect on the result.
Oxad::ErrorStatus PnImpPipe::getAlignmentCrossings(const OxDbObjectId& alignmentId, int,
                                                   std::vector<OxGePoint3d>& points) const {
  const PnOpenedObject<PnDbAlignment> alignment(alignmentId, OxDb::kForRead, PnOpenedObject<PnDbAlignment>::Typed{});
  if (!alignment) return Oxad::eInvalidInput;
  const std::unique_ptr<OxDbCurve> own = makePlanEntity();
  if (own == nullptr) return Oxad::eInvalidInput;
  std::vector<OxGePoint3d> found;
  const Oxad::ErrorStatus es = alignment->intersectWith(own.get(), OxDb::kOnBothOperands, found);
  // Whatever was found is handed to appendLifted before the status is returned, so points may grow
  // even on an error status.
  appendLifted(found, points);
  return es;
}

// --- Baselines. -----------------------------------------------------------------------------

Oxad::ErrorStatus PnImpPipe::getStationOffsetToBaseline(const OxDbObjectId& baselineId, OxGePoint3d& point,
                                                        double& station, double& offset, bool* outOfRange) const {
  if (baselineId.isNull()) return Oxad::eInvalidInput;
  if (outOfRange != nullptr) *outOfRange = false;
  const PnOpenedObject<PnDbBaseline> baseline(baselineId, OxDb::kForRead, PnOpenedObject<PnDbBaseline>::Typed{});
  if (!baseline) return baseline.status();
  OxDbPolyline path;
  if (const Oxad::ErrorStatus es = baseline->getPlanPath(path); es != Oxad::eOk) return es;
  // The first and last vertices serve as the baseline's ends below, so a path with fewer than two
  // is refused.
  if (path.numVerts() < 2) return Oxad::eInvalidInput;
  OxGePoint2d a;
  OxGePoint2d b;
  path.getPointAt(0, a);
  path.getPointAt(path.numVerts() - 1, b);
  // Compares in plan with a tolerance, since a projected foot rarely matches a vertex exactly.
  const auto isEnd = [&](const OxGePoint3d& p) {
    return PnGeUtils::fuzzyEq(plan(p), a, tol()) || PnGeUtils::fuzzyEq(plan(p), b, tol());
  };
  // The side from the baseline's own points around the station; unsigned when they are not there.
  const auto vertexSide = [&](double at, double distance, double& signedOffset) {
    // The unsigned distance is stored first, so the early returns below leave a usable offset.
    signedOffset = distance;
    const int count = baseline->sideCount(at);
    if (count < 2) return Oxad::eOk;
    int k = 0;
    if (const Oxad::ErrorStatus es = baseline->pointIndexBefore(at, k); es != Oxad::eOk) return es;
    std::array<OxGePoint2d, 4> p;
    // The order of the tests matters: p is read only after getPoints has filled it. With p[1] -
    // p[0] = (1, 0) and p[3] - p[2] = (0, -1) the cross product is -1, and the offset becomes
    // negative.
    if (k < count - 1 && baseline->getPoints(k, p) == Oxad::eOk &&
        PnGeUtils::fuzzyLessThan((p[1] - p[0]).crossProduct(p[3] - p[2]), 0.0, tol()))
      signedOffset = -distance;
    return Oxad::eOk;
  };
  const auto footSide = [&](const OxGePoint3d& foot, const OxGeVector3d& direction, double distance) {
    // The vector runs from the point to its foot, so a positive cross product means the point is
    // on the left. For direction (1, 0), point (0, 3) and foot (0, 0) it is 0 * 0 - (-3) * 1 = 3,
    // giving -3, the same sign rule as for lines.
    const OxGeVector2d toFoot = plan(foot) - plan(point);
    return toFoot.x * direction.y - toFoot.y * direction.x > 0.0 ? -distance : distance;
  };

  OxGePoint3d f1;
  double s1 = 0.0;
  OxGeVector3d d1;
  if (baseline->project(point, true, f1, s1, d1) == Oxad::eOk) {
    const double limitedOffset = plan(f1).distanceTo(plan(point));
    OxGePoint3d f2;
    double s2 = 0.0;
    OxGeVector3d d2;
    // With no unlimited foot to compare against, the limited one stands.
    if (baseline->project(point, false, f2, s2, d2) != Oxad::eOk) {
      station = s1;
      offset = footSide(f1, d1, limitedOffset);
      return Oxad::eOk;
    }
    // An unlimited foot on an end of the path does not compete: the limited station is used, with
    // an unsigned offset.
    if (isEnd(f2)) {
      station = s1;
      offset = limitedOffset;
      return Oxad::eOk;
    }
    const double unlimitedOffset = plan(f2).distanceTo(plan(point));
    // The unlimited foot wins only when strictly nearer. At 3 against a limited 5, station s2 is
    // used and 3 is signed by vertexSide; on a tie the limited foot stays.
    if (unlimitedOffset < limitedOffset) {
      station = s2;
      return vertexSide(s2, unlimitedOffset, offset);
    }
    station = s1;
    offset = footSide(f1, d1, limitedOffset);
    return Oxad::eOk;
  }
  // The limited projection failed: the point lies beyond an end.
  OxGePoint3d f3;
  double s3 = 0.0;
  OxGeVector3d d3;
  if (const Oxad::ErrorStatus es = baseline->project(point, false, f3, s3, d3); es != Oxad::eOk) return es;
  // Only a foot on an end of the path counts as out of range. The station and the direction for
  // the perpendicular then come from stationAtEnd, not from the projection.
  if (isEnd(f3)) {
    offset = 0.0;
    OxGeVector3d direction;
    if (const Oxad::ErrorStatus es = baseline->stationAtEnd(f3, station, direction); es != Oxad::eOk) return es;
    const OxGeVector3d across = direction.perpVector();
    OxGePoint3d moved;
    if (intersectWithRay(plan(f3), OxGeVector2d(across.x, across.y), moved) == Oxad::eOk) point = moved;
    if (outOfRange != nullptr) *outOfRange = true;
    return Oxad::eOk;
  }
  // The foot lies inside the path after all, so the point is not moved and the flag stays false.
  station = s3;
  return vertexSide(s3, plan(f3).distanceTo(plan(point)), offset);
}

Oxad::ErrorStatus PnImpPipe::getEndStationOffsetsToBaseline(const OxDbObjectId& baselineId, OxGePoint3d& start,
                                                            OxGePoint3d& end, double& startStation, double& endStation,
                                                            double& startOffset, double& endOffset,
                                                            bool* startOutOfRange, bool* endOutOfRange) const {
  return placeBothEnds(*this, start, end, startStation, endStation, startOffset, endOffset, startOutOfRange,
                       endOutOfRange, [&](OxGePoint3d& point, double& station, double& offset, bool* outOfRange) {
                         return getStationOffsetToBaseline(baselineId, point, station, offset, outOfRange);
                       });
}

// Converts the path to a plan polyline and leaves the rest to getCrossingPoints, so points are
// appended here too. When the conversion fails, points and kind stay untouched.
Oxad::ErrorStatus PnImpPipe::getCrossingPointsOfPath(const PnLandPlanPath* path, std::vector<OxGePoint3d>& points,
                                                     int& kind) const {
  if (path == nullptr) return Oxad::eInvalidInput;
  OxDbPolyline polyline;
  if (const Oxad::ErrorStatus es = path->getPlanPath(polyline); es != Oxad::eOk) return es;
  return getCrossingPoints(polyline, points, kind);
}
