// PnImpPipeStations.cpp — a pipe's bearing and the stations and offsets of its ends along lines and alignments.
#include <cmath>

#include "ox/OxDbPolyline.h"
#include "ox/OxGeTol.h"
#include "pipe/PnImpPipe.h"
#include "pnv/PnGeUtils.h"

namespace {

double tol() { return OxGeContext::gTol.equalPoint(); }

OxGePoint2d plan(const OxGePoint3d& point) { return point.convert2d(); }

}  // namespace

double PnImpPipe::getBearing() const {
  const OxGeVector2d along = plan(getEndPoint()) - plan(getStartPoint());
  return along.length() != 0.0 ? std::atan2(along.y, along.x) : 0.0;
}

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
  const bool left = PnGeUtils::fuzzyGreaterThan(v.y * d.x - v.x * d.y, 0.0, tol());
  const OxGeVector3d n = d.normal();
  const double s = v.dotProduct(n);
  if (PnGeUtils::fuzzyGreaterThanEq(s, 0.0, tol()) && PnGeUtils::fuzzyLessThanEq(s, d.length(), tol())) {
    station = s;
    const double distance = point.distanceTo(a + n * s);
    offset = left ? -distance : distance;
    return Oxad::eOk;
  }
  // Beyond an end: the point moves onto the pipe across that end of the line.
  const OxGePoint3d foot = PnGeUtils::fuzzyLessThan(s, 0.0, tol()) ? a : b;
  OxGePoint3d moved;
  if (intersectWithRay(plan(foot), OxGeVector2d(-n.y, n.x), moved) == Oxad::eOk) point = moved;
  if (outOfRange != nullptr) *outOfRange = true;
  const OxGeVector3d w = point - a;
  const bool movedLeft = PnGeUtils::fuzzyGreaterThan(w.y * d.x - w.x * d.y, 0.0, tol());
  const double distance = point.distanceTo(foot);
  offset = movedLeft ? -distance : distance;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::getEndStationOffsetsToLine(const OxDbPolyline& line, OxGePoint3d& start, OxGePoint3d& end,
                                                        double& startStation, double& endStation, double& startOffset,
                                                        double& endOffset, bool* startOutOfRange,
                                                        bool* endOutOfRange) const {
  if (startOutOfRange != nullptr) *startOutOfRange = false;
  if (endOutOfRange != nullptr) *endOutOfRange = false;
  start = getStartPoint();
  end = getEndPoint();
  const Oxad::ErrorStatus first = getStationOffsetToLine(line, start, startStation, startOffset, startOutOfRange);
  const Oxad::ErrorStatus second = getStationOffsetToLine(line, end, endStation, endOffset, endOutOfRange);
  return first != Oxad::eOk || second != Oxad::eOk ? Oxad::eInvalidInput : Oxad::eOk;
}
