// OxDbArc.h — an arc entity: part of a circle given by centre, radius, normal and two angles.
#pragma once
#include "ox/OxDbEntity.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// The host's arc. Angles are measured counter-clockwise about the normal (right hand) from
// the plane's reference direction: the X axis projected into the arc's plane, or the
// normal's perpVector when the normal is parallel to X. The arc runs from its start angle
// counter-clockwise to its end angle; its parameter is that angle, from the start angle to
// the end angle taken above it (within one turn).
class OxDbArc : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDbArc)
public:
  static OxRxObject* create() { return new OxDbArc; }

  OxDbArc() = default;
  // A radius not above 0 or a zero normal is kept as given; such an arc answers no point.
  OxDbArc(const OxGePoint3d& center, const OxGeVector3d& normal, double radius, double startAngle, double endAngle);

  const OxGePoint3d& center() const { return m_center; }
  const OxGeVector3d& normal() const { return m_normal; }
  double radius() const { return m_radius; }
  double startAngle() const { return m_startAngle; }
  double endAngle() const { return m_endAngle; }
  // Writable objects only (an arc that is not in a database always is).
  Oxad::ErrorStatus set(const OxGePoint3d& center, const OxGeVector3d& normal, double radius, double startAngle,
                        double endAngle);
  bool isValid() const { return m_radius > 0.0 && !m_normal.isZeroLength(); }

  double startParam() const { return m_startAngle; }
  // The end angle taken above the start angle, by at most one turn.
  double endParam() const;
  OxGePoint3d startPoint() const;
  OxGePoint3d endPoint() const;
  // The same circle arc as a geometry value.
  OxGeCircArc3d geArc() const;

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

  // Rigid motions and uniform scalings; a mirroring turns the normal and keeps the arc's
  // points.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGeVector3d referenceDirection() const;

  OxGePoint3d m_center;
  OxGeVector3d m_normal = OxGeVector3d::kZAxis;
  double m_radius = 1.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};
