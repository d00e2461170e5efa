// PnPipeProfileSegment.cpp — a piece of a pipe's vertical profile.
#include "pipe/PnPipeProfileSegment.h"

#include <cmath>

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLine2d.h"
#include "ox/OxGeTol.h"
#include "pnv/PnGeUtils.h"

// Stores a segment's range and evaluates elevations along it. Evaluation picks a middle elevation
// by kind, and the shared curve routine then chooses line or circle from the values alone. The
// caller's elevation is written only on success.
bool PnPipeProfileSegment::set(double fromDistance, double fromElevation, double toDistance, double toElevation) {
  if (!PnGeUtils::fuzzyLessThanEq(fromDistance, toDistance, OxGeContext::gTol.equalPoint())) return false;
  startDistance = fromDistance;
  startElevation = fromElevation;
  endDistance = toDistance;
  endElevation = toElevation;
  return true;
}

double PnPipeProfileSegment::length() const { return std::fabs(endDistance - startDistance); }

bool PnPipeProfileSegment::elevationAt(double distance, double& elevation) const {
  // The mean as middle forces the line branch: ends 10 and 14 give 12, with both rises 2.
  if (kind == kGrade)
    return elevationOnCurve(startDistance, endDistance, startElevation, 0.5 * (startElevation + endElevation),
                            endElevation, distance, elevation);
  if (kind == kVerticalArc)
    return elevationOnCurve(startDistance, endDistance, startElevation, middleElevation, endElevation, distance,
                            elevation);
  return false;
}

bool PnPipeProfileSegment::elevationOnCurve(double lo, double hi, double a, double b, double c, double t,
                                            double& elevation) {
  const double tol = OxGeContext::gTol.equalPoint();
  // Equal rises put the three points on one line, which defines no circle. Over 0 to 10 from 10 to
  // 14, t = 2.5 gives 11.
  if (PnGeUtils::fuzzyEq(b - a, c - b, tol)) {
    if (hi - lo == 0.0) return false;
    elevation = a + (c - a) * (t - lo) / (hi - lo);
    return true;
  }
  OxGeCircArc2d curve;
  if (!curve.set(OxGePoint2d(lo, a), OxGePoint2d(0.5 * (lo + hi), b), OxGePoint2d(hi, c))) return false;
  int count = 0;
  OxGePoint2d first;
  OxGePoint2d second;
  // A tall arc can be met twice: over 0 to 10 with ends 0 and middle 8, t = 0 meets 0 and 4.875,
  // so it is refused.
  if (!curve.intersectWith(OxGeLine2d(OxGePoint2d(t, 0.0), OxGeVector2d(0.0, 1.0)), count, first, second) ||
      count != 1)
    return false;
  elevation = first.y;
  return true;
}
