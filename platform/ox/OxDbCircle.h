// OxDbCircle.h — a circle entity.
#pragma once
#include "ox/OxDbCurve.h"

// The whole circle; its points are parameterised by angle from the arbitrary-axis
// direction of its normal, like an arc's.
class OxDbCircle : public OxDbCurve {
  OX_DECLARE_MEMBERS(OxDbCircle)
public:
  static OxRxObject* create() { return new OxDbCircle; }
  OxDbCircle() = default;
  OxDbCircle(const OxGePoint3d& center, const OxGeVector3d& normal, double radius)
      : m_circle(arcFromArbitraryAxis(center, normal, radius, 0.0, 2.0 * std::numbers::pi)) {}

  OxGePoint3d center() const { return m_circle.center(); }
  OxGeVector3d normal() const { return m_circle.normal(); }
  double radius() const { return m_circle.radius(); }
  // Need write access; eInvalidInput for a radius not above 0.
  Oxad::ErrorStatus setCenter(const OxGePoint3d& center);
  Oxad::ErrorStatus setRadius(double radius);

  const OxGeCurve3d& geCurve() const override { return m_circle; }
  Oxad::ErrorStatus getOrthoProjectedCurve(const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const override;
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGeCircArc3d m_circle;
};
