// OxDbArc.h — an arc entity: part of a circle, its angles measured from the arbitrary axis of its normal.
#pragma once
#include "ox/OxDbCurve.h"

// The arc runs counter-clockwise about its normal from the start angle to the end angle,
// both kept in [0, 2 pi) and measured from the arbitrary-axis direction of the normal; an
// end angle not above the start angle is reached through angle 0. Its parameter is that
// angle, from the start angle to the end angle taken above it (within one turn; equal
// angles make a whole circle).
class OxDbArc : public OxDbCurve {
  OX_DECLARE_MEMBERS(OxDbArc)
public:
  static OxRxObject* create() { return new OxDbArc; }
  OxDbArc() = default;
  // A radius not above 0 or a zero normal is kept as given; such an arc answers no point.
  OxDbArc(const OxGePoint3d& center, const OxGeVector3d& normal, double radius, double startAngle, double endAngle);

  OxGePoint3d center() const { return m_arc.center(); }
  OxGeVector3d normal() const { return m_arc.normal(); }
  double radius() const { return m_arc.radius(); }
  double startAngle() const { return m_startAngle; }
  double endAngle() const { return m_endAngle; }
  bool isValid() const { return m_arc.isValid(); }
  // Need write access; eInvalidInput for a radius not above 0.
  Oxad::ErrorStatus setCenter(const OxGePoint3d& center);
  Oxad::ErrorStatus setRadius(double radius);
  Oxad::ErrorStatus setStartAngle(double angle);
  Oxad::ErrorStatus setEndAngle(double angle);
  // Needs write access; the values are kept as the constructor keeps them.
  Oxad::ErrorStatus set(const OxGePoint3d& center, const OxGeVector3d& normal, double radius, double startAngle,
                        double endAngle);

  double startParam() const { return m_arc.startAng(); }
  double endParam() const { return m_arc.endAng(); }
  const OxGeCircArc3d& geArc() const { return m_arc; }

  // The point at an angle: eOutOfRange outside [startParam, endParam] beyond the point
  // tolerance along the arc; eInvalidInput for an invalid arc.
  Oxad::ErrorStatus getPointAtParam(double param, OxGePoint3d& point) const;
  // The angle of a point of the arc: eInvalidInput for a point off it.
  Oxad::ErrorStatus getParamAtPoint(const OxGePoint3d& point, double& param) const;
  // The arc's point nearest to `point`; with `extend` the whole circle's.
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend = false) const;
  // The same with both seen along `direction`; a zero direction gives the 3D closest point.
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction, OxGePoint3d& closest,
                                      bool extend = false) const;

  const OxGeCurve3d& geCurve() const override { return m_arc; }
  Oxad::ErrorStatus getOrthoProjectedCurve(const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const override;
  // Rigid motions and uniform scalings keep the arc's points; a mirroring turns the normal.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  void rebuild(const OxGePoint3d& center, const OxGeVector3d& normal, double radius);
  // After the arc's geometry changed: its angles again from the arbitrary axis.
  void takeAnglesFromArc();

  OxGeCircArc3d m_arc;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};
