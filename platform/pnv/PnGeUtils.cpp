// PnGeUtils.cpp — geometry helpers of the family's utility module.
#include "pnv/PnGeUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ox/OxGeTol.h"
#include "pnv/PnGeArc2d.h"

namespace {

// The arc from p1 to p2 whose tangent makes the signed angle `halfAngle` with the chord
// (half the included angle, positive counter-clockwise): bulge tan(halfAngle / 2). A
// straight or whole-circle result is no arc.
bool arcFromHalfAngle(const OxGePoint2d& p1, const OxGePoint2d& p2, double halfAngle, PnGeArc2d& arc) {
  const double tol = OxGeContext::gTol.equalVector();
  if (std::fabs(halfAngle) <= tol || std::fabs(halfAngle) >= std::numbers::pi - tol) return false;
  PnGeArc2d made;
  if (!made.set(p1, p2, std::tan(0.5 * halfAngle))) return false;
  arc = made;
  return true;
}

bool isUsableDirection(const OxGeVector2d& direction) {
  return std::isfinite(direction.x) && std::isfinite(direction.y) && !direction.isZeroLength();
}

}  // namespace

bool PnGeUtils::fuzzyEqual(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

bool PnGeUtils::fuzzyEqual(double a, double b) { return fuzzyEqual(a, b, OxGeContext::gTol.equalPoint()); }

bool PnGeUtils::fuzzyEqual(const OxGePoint3d& a, const OxGePoint3d& b, double tol) { return a.distanceTo(b) <= tol; }

bool PnGeUtils::fuzzyEq(const OxGePoint2d& a, const OxGePoint2d& b, double tol) { return a.distanceTo(b) <= tol; }

bool PnGeUtils::curvePt1Pt2RadiusGt180(const OxGePoint2d& p1, const OxGePoint2d& p2, double r, bool greaterThan180,
                                       bool clockwise, PnGeArc2d& arc) {
  const double tol = OxGeContext::gTol.equalPoint();
  const double half = 0.5 * p1.distanceTo(p2);
  if (half <= tol || !std::isfinite(r) || r < half - tol) return false;
  // The included angle θ: sin(θ / 2) = half chord / radius; the major arc takes the rest of the turn.
  double included = 2.0 * std::asin(std::min(1.0, half / r));
  if (greaterThan180) included = 2.0 * std::numbers::pi - included;
  const double bulge = std::tan(0.25 * included);
  PnGeArc2d made;
  if (!made.set(p1, p2, clockwise ? -bulge : bulge)) return false;
  arc = made;
  return true;
}

bool PnGeUtils::curveThreePts(const OxGePoint2d& p1, const OxGePoint2d& pm, const OxGePoint2d& p2, double tol,
                              PnGeArc2d& arc) {
  PnGeArc2d made;
  if (!made.set(p1, pm, p2, OxGeTol(tol, OxGeContext::gTol.equalVector()))) return false;
  arc = made;
  return true;
}

bool PnGeUtils::curvePt1Pt2Dir(const OxGePoint2d& p1, const OxGePoint2d& p2, const OxGeVector2d& endDirection,
                               PnGeArc2d& arc) {
  const OxGeVector2d chord = p2 - p1;
  if (chord.isZeroLength() || !isUsableDirection(endDirection)) return false;
  // A counter-clockwise arc arrives turned counter-clockwise from the chord by half its angle.
  return arcFromHalfAngle(p1, p2, std::atan2(chord.crossProduct(endDirection), chord.dotProduct(endDirection)), arc);
}

bool PnGeUtils::curvePt1DirPt2(const OxGePoint2d& p1, const OxGeVector2d& startDirection, const OxGePoint2d& p2,
                               PnGeArc2d& arc) {
  const OxGeVector2d chord = p2 - p1;
  if (chord.isZeroLength() || !isUsableDirection(startDirection)) return false;
  // A counter-clockwise arc leaves turned clockwise from the chord by half its angle.
  return arcFromHalfAngle(p1, p2, std::atan2(startDirection.crossProduct(chord), startDirection.dotProduct(chord)),
                          arc);
}

bool PnGeUtils::fuzzyLessThan(double a, double b) { return fuzzyLessThan(a, b, OxGeContext::gTol.equalPoint()); }

bool PnGeUtils::fuzzyLessThanEq(double a, double b) { return fuzzyLessThanEq(a, b, OxGeContext::gTol.equalPoint()); }

bool PnGeUtils::fuzzyGreaterThan(double a, double b) { return fuzzyGreaterThan(a, b, OxGeContext::gTol.equalPoint()); }

bool PnGeUtils::isPointInPolygon(const OxGePoint2d& point, const std::vector<OxGePoint2d>& polygon, double tol) {
  if (polygon.size() < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const OxGePoint2d& a = polygon[i];
    const OxGePoint2d& b = polygon[j];
    // On the edge from b to a.
    const OxGeVector2d edge = a - b;
    const double lengthSquared = edge.x * edge.x + edge.y * edge.y;
    if (lengthSquared > 0.0) {
      const double t = ((point.x - b.x) * edge.x + (point.y - b.y) * edge.y) / lengthSquared;
      if (t >= 0.0 && t <= 1.0 && point.distanceTo(b + edge * t) <= tol) return true;
    } else if (point.distanceTo(a) <= tol) {
      return true;
    }
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}
