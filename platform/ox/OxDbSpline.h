// OxDbSpline.h — a spline entity: a B-spline curve with the tolerances it was made with.
#pragma once
#include "ox/OxDbCurve.h"
#include "ox/OxGeNurbCurve3d.h"

// Rational exactly when it has weights. The closed flag and the control-point and knot
// tolerances are kept as given and filed with the curve.
class OxDbSpline : public OxDbCurve {
  OX_DECLARE_MEMBERS(OxDbSpline)
public:
  static OxRxObject* create() { return new OxDbSpline; }
  OxDbSpline() = default;

  // eInvalidInput, changing nothing, when the data make no valid curve or the rational
  // flag does not match the weights (one per control point, or none). Needs write access.
  Oxad::ErrorStatus set(int degree, bool rational, bool closed, bool periodic,
                        const std::vector<OxGePoint3d>& controlPoints, const std::vector<double>& knots,
                        const std::vector<double>& weights, double controlPointTolerance, double knotTolerance);

  int degree() const { return m_spline.degree(); }
  bool isRational() const { return m_spline.isRational(); }
  bool isClosedFlag() const { return m_closed; }
  bool isPeriodic() const { return m_spline.isPeriodic(); }
  const std::vector<OxGePoint3d>& controlPoints() const { return m_spline.controlPoints(); }
  const std::vector<double>& knots() const { return m_spline.knots(); }
  const std::vector<double>& weights() const { return m_spline.weights(); }
  double controlPointTolerance() const { return m_controlPointTolerance; }
  double knotTolerance() const { return m_knotTolerance; }
  const OxGeNurbCurve3d& spline() const { return m_spline; }

  const OxGeCurve3d& geCurve() const override { return m_spline; }
  // The spline of the control points' feet (exact: projection is affine).
  Oxad::ErrorStatus getOrthoProjectedCurve(const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const override;
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGeNurbCurve3d m_spline;
  bool m_closed = false;
  double m_controlPointTolerance = 0.0;
  double m_knotTolerance = OxGeNurbCurve3d::globalKnotTolerance();
};
