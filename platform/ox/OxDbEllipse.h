// OxDbEllipse.h — an ellipse entity, whole or as an arc between two parameters.
#pragma once
#include "ox/OxDbCurve.h"
#include "ox/OxGeEllipArc3d.h"

// Kept as its centre, unit normal, major axis (a vector as long as the major radius),
// radius ratio in (0, 1] and the start and end parameter (the eccentric angle from the
// major axis, counter-clockwise about the normal); the start parameter is kept in
// [0, 2 pi) and the end lies above it by at most a whole turn.
class OxDbEllipse : public OxDbCurve {
  OX_DECLARE_MEMBERS(OxDbEllipse)
public:
  static OxRxObject* create() { return new OxDbEllipse; }
  OxDbEllipse() = default;

  // eInvalidInput, changing nothing, for an ellipse that is not valid (a zero normal or
  // major axis, a ratio outside (0, 1]). Need write access.
  Oxad::ErrorStatus set(const OxGePoint3d& center, const OxGeVector3d& normal, const OxGeVector3d& majorAxis,
                        double radiusRatio, double startParam = 0.0, double endParam = 2.0 * std::numbers::pi);
  Oxad::ErrorStatus set(const OxGeEllipArc3d& ellipse);
  Oxad::ErrorStatus setStartParam(double param);
  Oxad::ErrorStatus setEndParam(double param);

  OxGePoint3d center() const { return m_ellipse.center(); }
  OxGeVector3d normal() const { return m_ellipse.normal(); }
  OxGeVector3d majorAxis() const { return m_ellipse.majorAxis() * m_ellipse.majorRadius(); }
  OxGeVector3d minorAxis() const { return m_ellipse.minorAxis() * m_ellipse.minorRadius(); }
  double radiusRatio() const { return m_ellipse.radiusRatio(); }
  double startParam() const { return m_ellipse.startAng(); }
  double endParam() const { return m_ellipse.endAng(); }
  const OxGeEllipArc3d& ellipse() const { return m_ellipse; }

  const OxGeCurve3d& geCurve() const override { return m_ellipse; }
  Oxad::ErrorStatus getOrthoProjectedCurve(const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const override;
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  void setParams(double start, double end);

  OxGeEllipArc3d m_ellipse;
};
