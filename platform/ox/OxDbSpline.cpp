// OxDbSpline.cpp — spline entities: making, projection, transforms and filing.
#include "ox/OxDbSpline.h"

#include "ox/OxDbCurveFiling.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGePlane.h"
#include "ox/OxRxClass.h"

// Wraps a B-spline curve as a database entity, adding a closed flag and two tolerances that are
// stored beside the curve. Both direct definition and projection go through set, which validates
// the data before anything is stored. Filing puts the flag and tolerances between the base curve's
// fields and the spline itself.
OX_DEFINE_MEMBERS_EX(OxDbSpline, OxDbCurve, 0, 0, 0, &OxDbSpline::create, L"OX_SPLINE", L"OxHost")

Oxad::ErrorStatus OxDbSpline::set(int degree, bool rational, bool closed, bool periodic,
                                  const std::vector<OxGePoint3d>& controlPoints, const std::vector<double>& knots,
                                  const std::vector<double>& weights, double controlPointTolerance,
                                  double knotTolerance) {
  // The flag must agree with the weights: rational without weights is refused, and so is
  // non-rational with them.
  if (rational != !weights.empty()) return Oxad::eInvalidInput;
  // Built as a local first, so invalid data leaves the entity's own curve untouched.
  const OxGeNurbCurve3d spline(degree, knots, controlPoints, weights, periodic);
  // The negated comparisons also refuse NaN tolerances.
  if (!spline.isValid() || !(controlPointTolerance >= 0.0) || !(knotTolerance >= 0.0)) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_spline = spline;
  m_closed = closed;
  m_controlPointTolerance = controlPointTolerance;
  m_knotTolerance = knotTolerance;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbSpline::getOrthoProjectedCurve(const OxGePlane& plane,
                                                     std::unique_ptr<OxDbCurve>& projected) const {
  if (!plane.isValid()) return Oxad::eInvalidInput;
  std::vector<OxGePoint3d> feet;
  feet.reserve(controlPoints().size());
  bool extent = false;
  for (const OxGePoint3d& point : controlPoints()) {
    feet.push_back(plane.closestPointTo(point));
    // Stays false while every foot equals the first, as when all control points lie on one line
    // along the plane's normal. The projection would then be a single point, which is reported as
    // degenerate.
    extent = extent || !feet.back().isEqualTo(feet.front());
  }
  if (!extent) return Oxad::eDegenerateGeometry;
  auto spline = std::make_unique<OxDbSpline>();
  if (const Oxad::ErrorStatus es = spline->set(degree(), isRational(), m_closed, isPeriodic(), feet, knots(),
                                               weights(), m_controlPointTolerance, m_knotTolerance);
      es != Oxad::eOk)
    return es;
  copyPropertiesTo(*spline);
  // Handed over only once everything has succeeded, so the caller's pointer is unchanged on
  // failure.
  projected = std::move(spline);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbSpline::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_spline.transformBy(xform);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbSpline::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeBool(m_closed);
  filer->writeDouble(m_controlPointTolerance);
  filer->writeDouble(m_knotTolerance);
  OxDbCurveFiling::writeSpline(filer, m_spline);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbSpline::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgInFields(filer); es != Oxad::eOk) return es;
  // The reads follow the order in dwgOutFields and must change along with it.
  filer->readBool(&m_closed);
  filer->readDouble(&m_controlPointTolerance);
  filer->readDouble(&m_knotTolerance);
  return OxDbCurveFiling::readSpline(filer, m_spline);
}
