// OxGePolyline3d.cpp — evaluation and nearest points of polylines, span by span.
#include "ox/OxGePolyline3d.h"

#include <algorithm>
#include <cmath>

#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeMatrix3d.h"

// Treats a polyline as a chain of segments in which vertex i has parameter i, so the whole part of
// a parameter picks the span and the rest the place along it. paramOf produces this numbering and
// evalPoint reads it back, which is how closestPointTo joins the two. The parameter does not
// measure length; length() adds up the spans separately.
OxGeInterval OxGePolyline3d::interval() const {
  // The empty case is split off because the unsigned size() - 1 would wrap.
  return {0.0, m_points.empty() ? 0.0 : static_cast<double>(m_points.size() - 1)};
}

OxGePoint3d OxGePolyline3d::evalPoint(double param) const {
  if (m_points.size() < 2) return startPoint();
  const double lastSpan = static_cast<double>(m_points.size() - 2);
  // Clamps the span, not the parameter. With four points, 3.0 gives span 2 and local parameter 1,
  // the last vertex.
  const double span = std::clamp(std::floor(param), 0.0, lastSpan);
  const auto i = static_cast<std::size_t>(span);
  return OxGeLineSeg3d(m_points[i], m_points[i + 1]).evalPoint(param - span);
}

double OxGePolyline3d::paramOf(const OxGePoint3d& point) const {
  double bestParam = 0.0;
  // Starting from the first vertex also answers for a single-point polyline.
  double bestDist = m_points.empty() ? 0.0 : point.distanceTo(m_points.front());
  for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
    const OxGeLineSeg3d span(m_points[i], m_points[i + 1]);
    // A foot beyond a segment's end is pulled back to that end.
    const double t = span.interval().clamp(span.paramOf(point));
    const double dist = span.evalPoint(t).distanceTo(point);
    // Strict, so the earliest of equally near places wins.
    if (dist < bestDist) {
      bestDist = dist;
      bestParam = static_cast<double>(i) + t;
    }
  }
  return bestParam;
}

OxGePoint3d OxGePolyline3d::closestPointTo(const OxGePoint3d& point) const {
  return evalPoint(paramOf(point));
}

OxGePoint3d OxGePolyline3d::projClosestPointTo(const OxGePoint3d& point,
                                               const OxGeVector3d& projectDir) const {
  const double dirLen = projectDir.length();
  // Without a direction or a span there is nothing to project along, so the ordinary nearest point
  // answers.
  if (dirLen == 0.0 || m_points.size() < 2) return closestPointTo(point);
  const OxGeVector3d d = projectDir / dirLen;
  const auto flatDist = [&](const OxGePoint3d& q) {
    OxGeVector3d w = q - point;
    // Removes the part along the unit vector d, leaving the distance as seen along the direction:
    // for d = (0, 0, 1), w = (3, 4, 12) becomes (3, 4, 0), length 5.
    w -= d * w.dotProduct(d);
    return w.length();
  };
  OxGePoint3d best = m_points.front();
  for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
    const OxGePoint3d q = OxGeLineSeg3d(m_points[i], m_points[i + 1]).projClosestPointTo(point, projectDir);
    if (flatDist(q) < flatDist(best)) best = q;
  }
  return best;
}

double OxGePolyline3d::length() const {
  double total = 0.0;
  for (std::size_t i = 0; i + 1 < m_points.size(); ++i) total += m_points[i].distanceTo(m_points[i + 1]);
  return total;
}

OxGePolyline3d& OxGePolyline3d::transformBy(const OxGeMatrix3d& m) {
  for (OxGePoint3d& p : m_points) p.transformBy(m);
  return *this;
}
