// OxGeCircArc2d.cpp — construction, evaluation and intersections of plane arcs.
#include "ox/OxGeCircArc2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ox/OxGeExtents2d.h"
#include "ox/OxGeLinearEnt2d.h"
#include "ox/OxGeMatrix2d.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// value - base reduced into [0, 2 pi).
double turnFrom(double base, double value) {
  const double diff = std::fmod(value - base, kTwoPi);
  return diff < 0.0 ? diff + kTwoPi : diff;
}

// Appends point unless an equal one is there already (a tangent found twice, a shared end).
void addDistinct(std::vector<OxGePoint2d>& points, const OxGePoint2d& point, const OxGeTol& tol) {
  for (const OxGePoint2d& p : points) {
    if (p.isEqualTo(point, tol)) return;
  }
  points.push_back(point);
}

// Hands out up to two hits in order along arc; answers whether there was any.
bool reportAlong(const OxGeCircArc2d& arc, std::vector<OxGePoint2d>& hits, int& count, OxGePoint2d& p1,
                 OxGePoint2d& p2) {
  std::sort(hits.begin(), hits.end(),
            [&arc](const OxGePoint2d& a, const OxGePoint2d& b) { return arc.paramOf(a) < arc.paramOf(b); });
  count = static_cast<int>(std::min<std::size_t>(hits.size(), 2));
  if (count > 0) p1 = hits[0];
  if (count > 1) p2 = hits[1];
  return count > 0;
}

}  // namespace

OxGeCircArc2d::OxGeCircArc2d(const OxGePoint2d& center, double radius, double startAng, double endAng,
                             const OxGeVector2d& refVec, bool isClockWise)
    : m_center(center), m_radius(radius), m_clockWise(isClockWise) {
  setRefVec(refVec);
  setAngles(startAng, endAng);
}

OxGeCircArc2d::OxGeCircArc2d(const OxGePoint2d& start, const OxGePoint2d& end, double bulge,
                             const OxGeTol& tol) {
  if (!set(start, end, bulge, tol)) m_radius = 0.0;
}

OxGeCircArc2d::OxGeCircArc2d(const OxGePoint2d& start, const OxGePoint2d& point, const OxGePoint2d& end,
                             const OxGeTol& tol) {
  if (!set(start, point, end, tol)) m_radius = 0.0;
}

bool OxGeCircArc2d::set(const OxGePoint2d& start, const OxGePoint2d& end, double bulge, const OxGeTol& tol) {
  const OxGeVector2d chord = end - start;
  const double chordLen = chord.length();
  if (chordLen <= tol.equalPoint() || std::fabs(bulge) <= tol.equalVector()) return false;
  // With h the half chord, the sagitta is |bulge|·h and the radius h·(1 + b²)/(2|b|). The center
  // lies off the chord's middle along its left normal by h·(1 - b²)/(2b): left for a
  // counter-clockwise arc of less than half a turn, right for a clockwise one.
  const double half = 0.5 * chordLen;
  const OxGeVector2d left = chord.perpVector() / chordLen;
  m_center = start + chord * 0.5 + left * (half * (1.0 - bulge * bulge) / (2.0 * bulge));
  m_radius = half * (1.0 + bulge * bulge) / (2.0 * std::fabs(bulge));
  m_refVec = OxGeVector2d::kXAxis;
  m_clockWise = bulge < 0.0;
  m_startAng = angleOf(start);
  m_endAng = m_startAng + 4.0 * std::atan(std::fabs(bulge));
  return true;
}

bool OxGeCircArc2d::set(const OxGePoint2d& start, const OxGePoint2d& point, const OxGePoint2d& end,
                        const OxGeTol& tol) {
  const OxGeVector2d b = point - start, c = end - start;
  if (b.isZeroLength(tol) || c.isZeroLength(tol) || (end - point).isZeroLength(tol)) return false;
  const double cross = b.crossProduct(c);
  if (std::fabs(cross) <= tol.equalVector() * b.length() * c.length()) return false;
  // The circumcenter relative to start.
  const double d = 2.0 * cross;
  const OxGeVector2d offset((c.y * b.lengthSqrd() - b.y * c.lengthSqrd()) / d,
                            (b.x * c.lengthSqrd() - c.x * b.lengthSqrd()) / d);
  m_center = start + offset;
  m_radius = offset.length();
  m_refVec = OxGeVector2d::kXAxis;
  // Three points on a circle taken in counter-clockwise order turn left.
  m_clockWise = cross < 0.0;
  m_startAng = angleOf(start);
  m_endAng = m_startAng + turnFrom(m_startAng, angleOf(end));
  return true;
}

bool OxGeCircArc2d::isClosed(const OxGeTol& tol) const {
  return (kTwoPi - (m_endAng - m_startAng)) * m_radius <= tol.equalPoint();
}

void OxGeCircArc2d::setAngles(double startAng, double endAng) {
  double sweep = endAng - startAng;
  if (sweep <= 0.0) sweep = turnFrom(0.0, sweep);
  if (sweep <= 0.0 || sweep > kTwoPi) sweep = kTwoPi;
  m_startAng = startAng;
  m_endAng = startAng + sweep;
}

bool OxGeCircArc2d::setInterval(const OxGeInterval& range, const OxGeTol& tol) {
  const double slack = m_radius > 0.0 ? tol.equalPoint() / m_radius : 0.0;
  if (!(range.lowerBound() < range.upperBound()) || range.lowerBound() < m_startAng - slack ||
      range.upperBound() > m_endAng + slack)
    return false;
  m_startAng = std::max(range.lowerBound(), m_startAng);
  m_endAng = std::min(range.upperBound(), m_endAng);
  return true;
}

void OxGeCircArc2d::setRefVec(const OxGeVector2d& refVec) {
  if (refVec.length() == 0.0) return;
  m_refVec = refVec / refVec.length();
}

OxGeVector2d OxGeCircArc2d::tangent(double param) const {
  return m_refVec * -std::sin(param) + side() * std::cos(param);
}

double OxGeCircArc2d::getBulge() const {
  const double bulge = std::tan(0.25 * (m_endAng - m_startAng));
  return m_clockWise ? -bulge : bulge;
}

OxGePoint2d OxGeCircArc2d::evalPoint(double param) const {
  return m_center + (m_refVec * std::cos(param) + side() * std::sin(param)) * m_radius;
}

double OxGeCircArc2d::angleOf(const OxGePoint2d& point) const {
  const OxGeVector2d w = point - m_center;
  return std::atan2(side().dotProduct(w), m_refVec.dotProduct(w));
}

double OxGeCircArc2d::paramOf(const OxGePoint2d& point) const {
  const double sweep = m_endAng - m_startAng;
  double diff = turnFrom(m_startAng, angleOf(point));
  // In the gap: count from the nearer end. This also keeps a point a rounding error before the
  // start from jumping a full turn on.
  if (diff > sweep && diff > sweep + 0.5 * (kTwoPi - sweep)) diff -= kTwoPi;
  return m_startAng + diff;
}

OxGePoint2d OxGeCircArc2d::closestPointTo(const OxGePoint2d& point) const {
  return evalPoint(interval().clamp(paramOf(point)));
}

OxGeCircArc2d& OxGeCircArc2d::transformBy(const OxGeMatrix2d& m) {
  const OxGeVector2d ref = m * m_refVec;
  const OxGeVector2d sideImage = m * side();
  m_center = m * m_center;
  m_radius *= ref.length();
  m_refVec = ref.normal();
  m_clockWise = m_refVec.crossProduct(sideImage) < 0.0;
  return *this;
}

bool OxGeCircArc2d::isWithinAngles(const OxGePoint2d& point, const OxGeTol& tol) const {
  return interval().contains(paramOf(point), tol.equalPoint() / m_radius);
}

bool OxGeCircArc2d::intersectWith(const OxGeLinearEnt2d& line, int& count, OxGePoint2d& p1, OxGePoint2d& p2,
                                  const OxGeTol& tol) const {
  count = 0;
  std::vector<OxGePoint2d> candidates;
  const OxGeVector2d u = line.direction();
  if (u.isZeroLength()) {
    candidates.push_back(line.pointOnLine());
  } else {
    const OxGePoint2d foot = line.pointOnLine() + u * (m_center - line.pointOnLine()).dotProduct(u);
    const double dist = foot.distanceTo(m_center);
    if (dist > m_radius + tol.equalPoint()) return false;
    if (std::fabs(dist - m_radius) <= tol.equalPoint()) {
      candidates.push_back(foot);
    } else {
      const double h = std::sqrt(m_radius * m_radius - dist * dist);
      candidates.push_back(foot - u * h);
      candidates.push_back(foot + u * h);
    }
  }
  std::vector<OxGePoint2d> hits;
  for (const OxGePoint2d& q : candidates) {
    const bool onCircle = std::fabs(q.distanceTo(m_center) - m_radius) <= tol.equalPoint();
    if (onCircle && isWithinAngles(q, tol) && line.isParamOn(line.paramOf(q), tol)) addDistinct(hits, q, tol);
  }
  return reportAlong(*this, hits, count, p1, p2);
}

bool OxGeCircArc2d::intersectWith(const OxGeCircArc2d& arc, int& count, OxGePoint2d& p1, OxGePoint2d& p2,
                                  const OxGeTol& tol) const {
  count = 0;
  const OxGeVector2d between = arc.m_center - m_center;
  const double dist = between.length();
  const double r1 = m_radius, r2 = arc.m_radius;
  if (dist <= tol.equalPoint() && std::fabs(r1 - r2) <= tol.equalPoint()) {
    return intersectSameCircle(arc, count, p1, p2, tol);
  }
  if (dist <= tol.equalPoint()) return false;  // concentric
  if (dist > r1 + r2 + tol.equalPoint() || dist < std::fabs(r1 - r2) - tol.equalPoint()) return false;
  const OxGeVector2d u = between / dist;
  std::vector<OxGePoint2d> candidates;
  if (std::fabs(dist - (r1 + r2)) <= tol.equalPoint()) {
    candidates.push_back(m_center + u * r1);  // touching from outside
  } else if (std::fabs(dist - std::fabs(r1 - r2)) <= tol.equalPoint()) {
    candidates.push_back(m_center + u * (r1 > r2 ? r1 : -r1));  // touching from inside
  } else {
    // The common chord lies at distance a from this center along u, half length h.
    const double a = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    candidates.push_back(m_center + u * a - u.perpVector() * h);
    candidates.push_back(m_center + u * a + u.perpVector() * h);
  }
  std::vector<OxGePoint2d> hits;
  for (const OxGePoint2d& q : candidates) {
    if (isWithinAngles(q, tol) && arc.isWithinAngles(q, tol)) addDistinct(hits, q, tol);
  }
  return reportAlong(*this, hits, count, p1, p2);
}

OxGeExtents2d OxGeCircArc2d::boundingBox() const {
  OxGeExtents2d box(startPoint(), endPoint());
  // The quarter-turn angles from the X axis that fall within the arc's counter-clockwise span.
  const OxGeInterval span = ccwAngles();
  const double sweep = span.upperBound() - span.lowerBound();
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double angle = quarter * 0.5 * std::numbers::pi;
    if (turnFrom(span.lowerBound(), angle) <= sweep)
      box.addPoint(m_center + m_radius * OxGeVector2d(std::cos(angle), std::sin(angle)));
  }
  return box;
}

OxGeInterval OxGeCircArc2d::ccwAngles() const {
  const OxGePoint2d from = m_clockWise ? endPoint() : startPoint();
  const double start = (from - m_center).angle();
  return {start, start + (m_endAng - m_startAng)};
}

bool OxGeCircArc2d::intersectSameCircle(const OxGeCircArc2d& arc, int& count, OxGePoint2d& p1,
                                        OxGePoint2d& p2, const OxGeTol& tol) const {
  // Compare the counter-clockwise angle ranges, the other's taken a turn back, as it is, and a
  // turn on, so that every way the two can wrap around is seen.
  const OxGeInterval mine = ccwAngles();
  const OxGeInterval theirs = arc.ccwAngles();
  const double slack = tol.equalPoint() / m_radius;
  std::vector<OxGePoint2d> hits;
  for (int turn = -1; turn <= 1; ++turn) {
    const OxGeInterval shifted(theirs.lowerBound() + turn * kTwoPi, theirs.upperBound() + turn * kTwoPi);
    OxGeInterval common;
    if (!mine.intersectWith(shifted, common, slack)) continue;
    if (common.length() > slack) return false;  // they overlap along a length
    const double a = common.midValue();
    addDistinct(hits, m_center + OxGeVector2d(std::cos(a), std::sin(a)) * m_radius, tol);
  }
  return reportAlong(*this, hits, count, p1, p2);
}
