// OxGeCircArc3d.h — a circular arc, or a full circle, in space.
#pragma once
#include <numbers>

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeCurve3d.h"
#include "ox/OxGePlane.h"

// An arc in the plane through center normal to normal: the point at angle a is
// center + radius·(cos a·ref + sin a·(normal x ref)), so angles (the parameter, in radians)
// run counter-clockwise about the normal (right hand) from the reference vector, from startAng
// to endAng with 0 < endAng - startAng <= 2 pi. The normal and the reference vector are unit
// vectors at right angles.
class OxGeCircArc3d : public OxGeCurve3d {
 public:
  OxGeCircArc3d() = default;  // the unit circle about the origin in the XY plane, normal +Z
  // The reference vector is projected into the arc's plane; when that leaves nothing, the
  // normal's perpVector is used. Angles are taken as by OxGeCircArc2d. A zero normal or a
  // radius not above 0 gives an invalid arc.
  OxGeCircArc3d(const OxGePoint3d& center, const OxGeVector3d& normal, const OxGeVector3d& refVec,
                double radius, double startAng = 0.0, double endAng = 2.0 * std::numbers::pi);
  // From start through point to end, the normal turning that way counter-clockwise; invalid
  // when the three are collinear or two coincide.
  OxGeCircArc3d(const OxGePoint3d& start, const OxGePoint3d& point, const OxGePoint3d& end,
                const OxGeTol& tol = OxGeContext::gTol);

  // Answers false and leaves the arc unchanged on input that would make it invalid.
  bool set(const OxGePoint3d& start, const OxGePoint3d& point, const OxGePoint3d& end,
           const OxGeTol& tol = OxGeContext::gTol);
  bool isValid() const { return m_flat.isValid() && m_normal.lengthSqrd() > 0.0; }

  const OxGePoint3d& center() const { return m_center; }
  const OxGeVector3d& normal() const { return m_normal; }
  const OxGeVector3d& refVec() const { return m_refVec; }
  double radius() const { return m_flat.radius(); }
  double startAng() const { return m_flat.startAng(); }
  double endAng() const { return m_flat.endAng(); }
  bool isClosed(const OxGeTol& tol = OxGeContext::gTol) const { return m_flat.isClosed(tol); }
  OxGePlane plane() const { return OxGePlane(m_center, m_normal); }
  void setCenter(const OxGePoint3d& center) { m_center = center; }
  void setRadius(double radius) { m_flat.setRadius(radius); }
  void setAngles(double startAng, double endAng) { m_flat.setAngles(startAng, endAng); }

  OxGePoint3d startPoint() const { return evalPoint(startAng()); }
  OxGePoint3d endPoint() const { return evalPoint(endAng()); }
  OxGePoint3d midPoint() const { return evalPoint(0.5 * (startAng() + endAng())); }
  // The unit tangent at param, pointing the way the arc runs.
  OxGeVector3d tangent(double param) const { return lift(m_flat.tangent(param)); }

  std::unique_ptr<OxGeCurve3d> clone() const override { return std::make_unique<OxGeCircArc3d>(*this); }
  OxGeInterval interval() const override { return m_flat.interval(); }
  OxGePoint3d evalPoint(double param) const override;
  // The parameter of point dropped into the arc's plane, as OxGeCircArc2d::paramOf.
  double paramOf(const OxGePoint3d& point) const override;
  OxGePoint3d closestPointTo(const OxGePoint3d& point) const override;
  double length() const override { return m_flat.length(); }
  // For translations, rotations, mirrorings and uniform scalings.
  OxGeCircArc3d& transformBy(const OxGeMatrix3d& m) override;

 private:
  // The arc's own plane coordinates: along ref and along normal x ref, from the center.
  OxGePoint2d flatten(const OxGePoint3d& point) const;
  OxGeVector3d lift(const OxGeVector2d& v) const {
    return m_refVec * v.x + m_normal.crossProduct(m_refVec) * v.y;
  }

  OxGePoint3d m_center;
  OxGeVector3d m_normal = OxGeVector3d::kZAxis;
  OxGeVector3d m_refVec = OxGeVector3d::kXAxis;
  // The same arc in its plane coordinates: centered on the origin, reference the X axis,
  // counter-clockwise. It keeps the radius and the angles.
  OxGeCircArc2d m_flat;
};
