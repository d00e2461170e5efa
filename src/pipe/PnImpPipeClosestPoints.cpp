// PnImpPipeClosestPoints.cpp — the pipe's closest points in 3D and seen along a direction.
//
// These answer on the chord or on the plan arc graded linearly from the start elevation to
// the end elevation; the centreline holder's answers on the whole profile path stay
// available to callers that need them.
#include <cmath>

#include "ox/OxDbLine.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeTol.h"
#include "pipe/PnImpPipe.h"

namespace {

double tol() { return OxGeContext::gTol.equalPoint(); }

// The plan arc of a curved pipe; false for a straight pipe or an unusable arc.
bool gradedArc(const PnImpPipe& pipe, OxGeCircArc2d& arc) {
  if (pipe.geometry().isStraight()) return false;
  pipe.getCircArc2d(arc);
  return arc.isValid() && arc.endAng() - arc.startAng() > 1e-12;
}

// The distance between p and q once both are projected onto a plane normal to the unit
// vector n.
double seenDistance(const OxGePoint3d& p, const OxGePoint3d& q, const OxGeVector3d& n) {
  const OxGeVector3d d = q - p;
  return (d - n * d.dotProduct(n)).length();
}

}  // namespace

Oxad::ErrorStatus PnImpPipe::getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend) const {
  const OxGePoint3d& start = getStartPoint();
  const OxGePoint3d& end = getEndPoint();
  OxGeCircArc2d arc;
  if (!gradedArc(*this, arc)) return OxDbLine(start, end).getClosestPointTo(point, closest, extend);

  // Halve the parameter range towards the nearer end until the middle's distance no longer
  // moves against the distance kept (relative 1e-5), or the middle is the point itself.
  double lo = arc.startAng();
  double hi = arc.endAng();
  OxGePoint3d a = start;
  OxGePoint3d b = end;
  const auto middle = [&]() { return OxGePoint3d(arc.evalPoint(0.5 * (lo + hi)), 0.5 * (a.z + b.z)); };
  OxGePoint3d m = middle();
  // The range halves each round; below the parameter resolution nothing changes any more.
  for (int round = 0; round < 200; ++round) {
    double kept = 0.0;
    if (a.distanceTo(point) >= b.distanceTo(point)) {
      a = m;
      lo = 0.5 * (lo + hi);
      kept = b.distanceTo(point);
    } else {
      b = m;
      hi = 0.5 * (lo + hi);
      kept = a.distanceTo(point);
    }
    m = middle();
    const double distance = m.distanceTo(point);
    if (distance <= tol() || std::fabs(distance - kept) / distance < 1e-5) break;
  }
  closest = m;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction,
                                               OxGePoint3d& closest, bool extend) const {
  if (direction.isZeroLength()) return getClosestPointTo(point, closest, extend);
  const OxGePoint3d& start = getStartPoint();
  const OxGePoint3d& end = getEndPoint();
  OxGeCircArc2d arc;
  if (!gradedArc(*this, arc)) return OxDbLine(start, end).getClosestPointTo(point, direction, closest, extend);

  // 100 steps of 1 % of the range, each point at the elevation graded by its step; the
  // first nearest one (seen along the direction) wins.
  const OxGeVector3d n = direction.normal();
  const double lo = arc.startAng();
  const double hi = arc.endAng();
  double best = seenDistance(point, start, n);
  double bestParam = lo;
  for (int i = 1; i <= 100; ++i) {
    const double f = 0.01 * i;
    const double t = lo + i * (hi - lo) * 0.01;
    const OxGePoint3d sample(arc.evalPoint(t), (1.0 - f) * start.z + f * end.z);
    const double distance = seenDistance(point, sample, n);
    if (distance < best - tol()) {
      best = distance;
      bestParam = t;
    }
  }
  const double f = (bestParam - lo) / (hi - lo);
  closest = OxGePoint3d(arc.evalPoint(bestParam), (1.0 - f) * start.z + f * end.z);
  return Oxad::eOk;
}
