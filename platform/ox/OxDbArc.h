// OxDbArc.h — an arc entity: part of a circle, its angles measured from the arbitrary axis of its normal.
#pragma once
#include "ox/OxDbCurve.h"

// The arc runs counter-clockwise about its normal from the start angle to the end angle,
// both kept in [0, 2 pi) and measured from the arbitrary-axis direction of the normal; an
// end angle not above the start angle is reached through angle 0.
class OxDbArc : public OxDbCurve {
  OX_DECLARE_MEMBERS(OxDbArc)
public:
  static OxRxObject* create() { return new OxDbArc; }
  OxDbArc() = default;
  OxDbArc(const OxGePoint3d& center, const OxGeVector3d& normal, double radius, double startAngle, double endAngle);

  OxGePoint3d center() const { return m_arc.center(); }
  OxGeVector3d normal() const { return m_arc.normal(); }
  double radius() const { return m_arc.radius(); }
  double startAngle() const { return m_startAngle; }
  double endAngle() const { return m_endAngle; }
  // Need write access; eInvalidInput for a radius not above 0.
  Oxad::ErrorStatus setCenter(const OxGePoint3d& center);
  Oxad::ErrorStatus setRadius(double radius);
  Oxad::ErrorStatus setStartAngle(double angle);
  Oxad::ErrorStatus setEndAngle(double angle);

  const OxGeCurve3d& geCurve() const override { return m_arc; }
  Oxad::ErrorStatus getOrthoProjectedCurve(const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const override;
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
