// OxGeLinearParam.h — the parameter algebra of straight lines, shared by plane and space.
#pragma once
#include "ox/OxGeInterval.h"
#include "ox/OxGeTol.h"

// The points point + t·vector for t in an interval, for the point and vector types of either
// dimension. The linear entities of plane and space keep one of these and add what differs:
// the intersection of two carriers that cross.
template <class Point, class Vector>
class OxGeLinearParam {
 public:
  OxGeLinearParam(const Point& point, const Vector& vector, const OxGeInterval& interval)
      : m_point(point), m_vector(vector), m_interval(interval) {}

  const Point& point() const { return m_point; }
  const Vector& vector() const { return m_vector; }
  const OxGeInterval& interval() const { return m_interval; }

  Point evalPoint(double param) const { return m_point + m_vector * param; }
  // The foot of point on the carrier, unclamped; 0 for a degenerate entity.
  double paramOf(const Point& point) const {
    const double lenSq = m_vector.lengthSqrd();
    return lenSq == 0.0 ? 0.0 : (point - m_point).dotProduct(m_vector) / lenSq;
  }
  Point closestPointTo(const Point& point) const { return evalPoint(m_interval.clamp(paramOf(point))); }
  bool isOn(const Point& point, const OxGeTol& tol) const {
    return closestPointTo(point).distanceTo(point) <= tol.equalPoint();
  }
  double length() const { return m_vector.length() * m_interval.length(); }
  bool isParamOn(double param, const OxGeTol& tol) const {
    const double len = m_vector.length();
    return m_interval.contains(param, len == 0.0 ? 0.0 : tol.equalPoint() / len);
  }
  bool isColinearTo(const OxGeLinearParam& other, const OxGeTol& tol) const {
    return m_vector.isParallelTo(other.m_vector, tol) &&
           evalPoint(paramOf(other.m_point)).distanceTo(other.m_point) <= tol.equalPoint();
  }
  template <class Matrix>
  void transformBy(const Matrix& m) {
    const Point tip = m * (m_point + m_vector);
    m_point = m * m_point;
    m_vector = tip - m_point;
  }

  // Settles the intersections that need no crossing of carriers: a degenerate entity is a point
  // and meets what passes through it; parallel entities meet only when collinear, bounded and
  // touching end to end (an overlap along a length is no single point). Answers whether the case
  // was settled, with the outcome in met and, when met, the point.
  bool intersectSpecialCases(const OxGeLinearParam& other, Point& point, bool& met,
                             const OxGeTol& tol) const {
    met = false;
    const bool mineDegenerate = m_vector.isZeroLength(tol);
    if (mineDegenerate || other.m_vector.isZeroLength(tol)) {
      const Point& candidate = mineDegenerate ? m_point : other.m_point;
      met = isOn(candidate, tol) && other.isOn(candidate, tol);
      if (met) point = candidate;
      return true;
    }
    if (!m_vector.isParallelTo(other.m_vector, tol)) return false;
    if (!isColinearTo(other, tol) || !m_interval.isBounded() || !other.m_interval.isBounded()) return true;
    const OxGeInterval otherSpan =
        OxGeInterval::spanning(paramOf(other.evalPoint(other.m_interval.lowerBound())),
                               paramOf(other.evalPoint(other.m_interval.upperBound())));
    const double len = m_vector.length();
    OxGeInterval common;
    if (!m_interval.intersectWith(otherSpan, common, tol.equalPoint() / len)) return true;
    if (common.length() * len > tol.equalPoint()) return true;
    met = true;
    point = evalPoint(common.midValue());
    return true;
  }

 private:
  Point m_point;
  Vector m_vector;
  OxGeInterval m_interval;
};
