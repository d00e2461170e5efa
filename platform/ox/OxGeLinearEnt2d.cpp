// OxGeLinearEnt2d.cpp — intersections of the plane's lines and segments.
#include "ox/OxGeLinearEnt2d.h"

#include <utility>

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeMatrix2d.h"

// Transforms the plane's linear entities and intersects them with each other and with arcs.
// Degenerate and parallel pairs are settled through m_line first, so the general solution divides
// only by the cross product of directions that really cross.
OxGeLinearEnt2d& OxGeLinearEnt2d::transformBy(const OxGeMatrix2d& m) {
  m_line.transformBy(m);
  return *this;
}

bool OxGeLinearEnt2d::intersectWith(const OxGeLinearEnt2d& other, OxGePoint2d& point,
                                    const OxGeTol& tol) const {
  bool met = false;
  if (m_line.intersectSpecialCases(other.m_line, point, met, tol)) return met;
  // Solve p1 + t·v1 = p2 + s·v2 by crossing with each direction.
  const OxGeVector2d v1 = m_line.vector(), v2 = other.m_line.vector();
  const OxGeVector2d w = other.m_line.point() - m_line.point();
  const double denom = v1.crossProduct(v2);
  // For p1 (0, 0), v1 (2, 0), p2 (1, -1), v2 (0, 2): w is (1, -1), denom 4, and t = s = 0.5, which
  // is the point (1, 0).
  const double t = w.crossProduct(v2) / denom;
  const double s = w.crossProduct(v1) / denom;
  if (!isParamOn(t, tol) || !other.isParamOn(s, tol)) return false;
  point = evalPoint(t);
  return true;
}

bool OxGeLinearEnt2d::intersectWith(const OxGeCircArc2d& arc, int& count, OxGePoint2d& p1, OxGePoint2d& p2,
                                    const OxGeTol& tol) const {
  if (!arc.intersectWith(*this, count, p1, p2, tol)) return false;
  // The arc test need not report the points in this entity's order, so they are sorted by
  // parameter here.
  if (count == 2 && paramOf(p2) < paramOf(p1)) std::swap(p1, p2);
  return true;
}
