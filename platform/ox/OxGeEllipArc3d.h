// OxGeEllipArc3d.h — an elliptical arc, or a whole ellipse, in space.
#pragma once
#include <numbers>

#include "ox/OxGeCurve3d.h"
#include "ox/OxGeVector3d.h"

// The point at parameter t is center + majorRadius·cos t·majorAxis +
// minorRadius·sin t·minorAxis, with minorAxis = normal × majorAxis: the parameter runs
// counter-clockwise about the normal from the major axis, from startAng to endAng with
// 0 < endAng - startAng <= 2 pi. A circle is the ellipse of radius ratio 1.
class OxGeEllipArc3d : public OxGeCurve3d {
public:
  OxGeEllipArc3d() = default;  // the unit circle about the origin in the XY plane, normal +Z
  // majorAxis gives the direction and, by its length, the major radius; it is taken into
  // the plane normal to `normal`. Invalid (isValid false) for a zero normal or major axis
  // and for a radius ratio outside (0, 1].
  OxGeEllipArc3d(const OxGePoint3d& center, const OxGeVector3d& normal, const OxGeVector3d& majorAxis,
                 double radiusRatio, double startAng = 0.0, double endAng = 2.0 * std::numbers::pi);

  bool isValid() const;
  const OxGePoint3d& center() const { return m_center; }
  const OxGeVector3d& normal() const { return m_normal; }
  // Unit directions.
  const OxGeVector3d& majorAxis() const { return m_majorAxis; }
  OxGeVector3d minorAxis() const { return m_normal.crossProduct(m_majorAxis); }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_majorRadius * m_radiusRatio; }
  double radiusRatio() const { return m_radiusRatio; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  // As the arcs do: an end not above the start is turned on by whole turns; a sweep of
  // more than a turn becomes one turn.
  void setAngles(double startAng, double endAng);
  bool isClosed(const OxGeTol& tol = OxGeContext::gTol) const;
  OxGePoint3d startPoint() const { return evalPoint(m_startAng); }
  OxGePoint3d endPoint() const { return evalPoint(m_endAng); }

  std::unique_ptr<OxGeCurve3d> clone() const override { return std::make_unique<OxGeEllipArc3d>(*this); }
  OxGeInterval interval() const override { return OxGeInterval(m_startAng, m_endAng); }
  OxGePoint3d evalPoint(double param) const override;
  // The parameter of the point dropped into the ellipse's plane, by its eccentric angle,
  // in [startAng, startAng + 2 pi).
  double paramOf(const OxGePoint3d& point) const override;
  OxGePoint3d closestPointTo(const OxGePoint3d& point) const override;
  double length() const override;
  // For translations, rotations, mirrorings and uniform scalings.
  OxGeEllipArc3d& transformBy(const OxGeMatrix3d& m) override;

  // Two conjugate semi-diameters of an ellipse in the plane normal to `normal` become its
  // principal semi-axes, the longer in `major`. When they are at right angles already they
  // are only ordered; when they are parallel (the ellipse is a segment) the minor axis is
  // zero.
  static void principalAxes(const OxGeVector3d& normal, OxGeVector3d& major, OxGeVector3d& minor);

private:
  OxGePoint3d m_center;
  OxGeVector3d m_normal = OxGeVector3d::kZAxis;
  OxGeVector3d m_majorAxis = OxGeVector3d::kXAxis;
  double m_majorRadius = 1.0;
  double m_radiusRatio = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 2.0 * std::numbers::pi;
};
