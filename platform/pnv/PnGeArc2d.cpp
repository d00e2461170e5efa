// PnGeArc2d.cpp — the plan arc from its ends and centre.
#include "pnv/PnGeArc2d.h"

#include <cmath>
#include <numbers>

PnGeArc2d::PnGeArc2d(const OxGePoint2d& start, const OxGePoint2d& end, const OxGePoint2d& center, bool clockwise) {
  const double tol = OxGeContext::gTol.equalPoint();
  const double r1 = start.distanceTo(center);
  const double r2 = end.distanceTo(center);
  if (r1 <= tol || r2 <= tol || std::fabs(r1 - r2) > tol || start.distanceTo(end) <= tol) {
    setRadius(0.0);
    return;
  }
  // The included angle in the arc's sense, in (0, 2 pi).
  const double a1 = (start - center).angle();
  const double a2 = (end - center).angle();
  double sweep = clockwise ? a1 - a2 : a2 - a1;
  sweep = std::fmod(sweep, 2.0 * std::numbers::pi);
  if (sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
  const double bulge = std::tan(0.25 * sweep);
  if (!set(start, end, clockwise ? -bulge : bulge)) setRadius(0.0);
}
