// OxGeCircArc3d.cpp — arcs of space, worked in their own plane coordinates.
#include "ox/OxGeCircArc3d.h"

#include "ox/OxGeMatrix3d.h"

// Carries out the arc's angle and distance work on a flat arc centered on the origin, and moves
// points between that arc and space. Queries drop a point to plane coordinates with flatten, ask
// m_flat, and bring the answer back with lift plus the center. Both conversions need m_normal and
// m_refVec to be perpendicular unit vectors, which the constructor, set and transformBy each
// establish. A zeroed normal or a zero radius marks an arc as invalid.
OxGeCircArc3d::OxGeCircArc3d(const OxGePoint3d& center, const OxGeVector3d& normal,
                             const OxGeVector3d& refVec, double radius, double startAng, double endAng)
    : m_center(center), m_normal(normal.normal()), m_flat(OxGePoint2d::kOrigin, radius, startAng, endAng) {
  if (normal.length() <= OxGeContext::gTol.equalVector()) {
    m_normal = {};
    return;
  }
  const OxGeVector3d inPlane = refVec - m_normal * refVec.dotProduct(m_normal);
  m_refVec = inPlane.length() <= OxGeContext::gTol.equalVector() ? m_normal.perpVector() : inPlane.normal();
}

OxGeCircArc3d::OxGeCircArc3d(const OxGePoint3d& start, const OxGePoint3d& point, const OxGePoint3d& end,
                             const OxGeTol& tol) {
  // A failed set leaves the default unit circle in place, which would pass as valid, so the radius
  // is zeroed.
  if (!set(start, point, end, tol)) m_flat.setRadius(0.0);
}

bool OxGeCircArc3d::set(const OxGePoint3d& start, const OxGePoint3d& point, const OxGePoint3d& end,
                        const OxGeTol& tol) {
  // Work in the plane of the three points, its normal chosen so that they turn counter-clockwise.
  const OxGePlane carrier(point, start, end);
  if (!carrier.isValid()) return false;
  OxGePoint3d origin;
  OxGeVector3d u, v;
  carrier.getCoordSystem(origin, u, v);
  const auto local = [&](const OxGePoint3d& p) {
    const OxGeVector3d w = p - origin;
    return OxGePoint2d(w.dotProduct(u), w.dotProduct(v));
  };
  const OxGeCircArc2d flat(local(start), local(point), local(end), tol);
  // No member is written before this last check, so a failure leaves the old arc whole.
  if (!flat.isValid()) return false;
  m_center = origin + u * flat.center().x + v * flat.center().y;
  m_normal = carrier.normal();
  m_refVec = u;
  // Moving the center to the origin leaves the angles as they were, since they are measured from
  // u, now the reference vector.
  m_flat = OxGeCircArc2d(OxGePoint2d::kOrigin, flat.radius(), flat.startAng(), flat.endAng());
  return true;
}

OxGePoint2d OxGeCircArc3d::flatten(const OxGePoint3d& point) const {
  const OxGeVector3d w = point - m_center;
  return {w.dotProduct(m_refVec), w.dotProduct(m_normal.crossProduct(m_refVec))};
}

OxGePoint3d OxGeCircArc3d::evalPoint(double param) const {
  return m_center + lift(m_flat.evalPoint(param).asVector());
}

double OxGeCircArc3d::paramOf(const OxGePoint3d& point) const { return m_flat.paramOf(flatten(point)); }

OxGePoint3d OxGeCircArc3d::closestPointTo(const OxGePoint3d& point) const {
  return m_center + lift(m_flat.closestPointTo(flatten(point)).asVector());
}

OxGeCircArc3d& OxGeCircArc3d::transformBy(const OxGeMatrix3d& m) {
  // Map the two plane axes and rebuild the normal from them, so every angle keeps its point.
  const OxGeVector3d ref = m * m_refVec;
  // Taken before m_refVec and m_normal are overwritten below, as it needs the old pair.
  const OxGeVector3d side = m * m_normal.crossProduct(m_refVec);
  m_center = m * m_center;
  m_flat.setRadius(radius() * ref.length());
  m_refVec = ref.normal();
  // Mirroring x turns ref (1,0,0) into (-1,0,0) and keeps side (0,1,0), so the normal flips from
  // +Z to -Z while the angles stay unchanged.
  m_normal = m_refVec.crossProduct(side).normal();
  return *this;
}
