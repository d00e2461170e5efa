// PnGeUtils.h — geometry helpers of the family's utility module.
#pragma once
#include <vector>

#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector2d.h"

class PnGeArc2d;

// Small numeric tests and plan-arc constructions shared by every module of the family.
// The comparisons take the tolerance as a distance: two values closer than it are equal,
// and "less than" means less by more than it.
class PnGeUtils {
public:
  // True when a and b differ by no more than tol.
  static bool fuzzyEqual(double a, double b, double tol);
  // The same with the host's global point tolerance (OxGeContext::gTol).
  static bool fuzzyEqual(double a, double b);
  // Points within tol of each other (3D distance).
  static bool fuzzyEqual(const OxGePoint3d& a, const OxGePoint3d& b, double tol);
  // The same tests under the name the plan code uses, for values and plan points.
  static bool fuzzyEq(double a, double b, double tol) { return fuzzyEqual(a, b, tol); }
  static bool fuzzyEq(const OxGePoint2d& a, const OxGePoint2d& b, double tol);
  static bool fuzzyLessThan(double a, double b, double tol) { return a < b - tol; }
  static bool fuzzyLessThanEq(double a, double b, double tol) { return a <= b + tol; }
  static bool fuzzyGreaterThan(double a, double b, double tol) { return a > b + tol; }
  static bool fuzzyGreaterThanEq(double a, double b, double tol) { return a >= b - tol; }
  // Three of them with the host's global point tolerance.
  static bool fuzzyLessThan(double a, double b);
  static bool fuzzyLessThanEq(double a, double b);
  static bool fuzzyGreaterThan(double a, double b);

  // Whether the point lies inside the closed polygon (even-odd rule); a point on an edge
  // within tol counts as inside. Fewer than three vertices enclose nothing.
  static bool isPointInPolygon(const OxGePoint2d& point, const std::vector<OxGePoint2d>& polygon, double tol);

  // The plan arcs from p1 to p2 that the layout commands build; each answers false, the
  // arc untouched, when no arc follows from its input (coincident ends, a straight or
  // whole-circle result, a radius too small for the chord).
  //
  // Radius r: the arc of less than half a turn, or with `greaterThan180` the one of more;
  // counter-clockwise unless `clockwise`. A radius of exactly half the chord gives the
  // half circle.
  static bool curvePt1Pt2RadiusGt180(const OxGePoint2d& p1, const OxGePoint2d& p2, double r, bool greaterThan180,
                                     bool clockwise, PnGeArc2d& arc);
  // Through a third point pm between the ends (collinear or coincident points fail).
  static bool curveThreePts(const OxGePoint2d& p1, const OxGePoint2d& pm, const OxGePoint2d& p2, double tol,
                            PnGeArc2d& arc);
  // Arriving at p2 in the direction `endDirection` (a unit vector).
  static bool curvePt1Pt2Dir(const OxGePoint2d& p1, const OxGePoint2d& p2, const OxGeVector2d& endDirection,
                             PnGeArc2d& arc);
  // Leaving p1 in the direction `startDirection` (a unit vector).
  static bool curvePt1DirPt2(const OxGePoint2d& p1, const OxGeVector2d& startDirection, const OxGePoint2d& p2,
                             PnGeArc2d& arc);
};
