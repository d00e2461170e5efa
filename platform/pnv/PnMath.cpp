// PnMath.cpp — arc bulges.
#include "pnv/PnMath.h"

#include <cmath>
#include <numbers>

#include "ox/OxGeTol.h"

// Turns two points on a circle into a bulge: their angles about the centre are subtracted in the
// arc's sense, and the sweep is brought into (0, 2 pi].
double PnMath::getBulge(const OxGePoint2d& start, const OxGePoint2d& end, double radius, const OxGePoint2d& center,
                        bool clockwise) {
  const double tol = OxGeContext::gTol.equalPoint();
  if (start.isEqualTo(end) || std::fabs(start.distanceTo(center) - radius) > tol ||
      std::fabs(end.distanceTo(center) - radius) > tol)
    return 0.0;
  const double from = std::atan2(start.y - center.y, start.x - center.x);
  const double to = std::atan2(end.y - center.y, end.x - center.x);
  double sweep = clockwise ? from - to : to - from;
  while (sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
  while (sweep > 2.0 * std::numbers::pi) sweep -= 2.0 * std::numbers::pi;
  // Ends at 0 and 90 degrees give tan(22.5°), about 0.414; clockwise, -90 becomes 270 and the
  // result about -2.414.
  const double bulge = std::tan(sweep / 4.0);
  return clockwise ? -bulge : bulge;
}
