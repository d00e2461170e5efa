// OxDbEllipse.cpp — ellipse entities: parameters, projection, transforms and filing.
#include "ox/OxDbEllipse.h"

#include <cmath>

#include "ox/OxDbCurveFiling.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGePlane.h"
#include "ox/OxRxClass.h"

// Keeps an ellipse or elliptical arc in a single geometry value, edits it behind a write-access
// check and files it after the base curve's fields. The setter taking separate values builds an
// OxGeEllipArc3d and passes it to the other, which validates it, copies it and brings its angles
// into range through setParams. Projection hands the stored axes and parameters to projectConic.
OX_DEFINE_MEMBERS_EX(OxDbEllipse, OxDbCurve, 0, 0, 0, &OxDbEllipse::create, L"OX_ELLIPSE", L"OxHost")

void OxDbEllipse::setParams(double start, double end) {
  // The sweep is taken before the start is normalised, so the arc keeps its length: -pi/2 to pi/2
  // has a sweep of pi and is stored as 3pi/2 to 5pi/2.
  const double sweep = end - start;
  const double first = normalizedAngle(start);
  m_ellipse.setAngles(first, first + sweep);
}

Oxad::ErrorStatus OxDbEllipse::set(const OxGePoint3d& center, const OxGeVector3d& normal,
                                   const OxGeVector3d& majorAxis, double radiusRatio, double startParam,
                                   double endParam) {
  return set(OxGeEllipArc3d(center, normal, majorAxis, radiusRatio, startParam, endParam));
}

Oxad::ErrorStatus OxDbEllipse::set(const OxGeEllipArc3d& ellipse) {
  if (!ellipse.isValid()) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_ellipse = ellipse;
  // The copy brought its angles as given; setting them again moves the start into [0, 2 pi).
  setParams(ellipse.startAng(), ellipse.endAng());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEllipse::setStartParam(double param) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  setParams(param, endParam());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEllipse::setEndParam(double param) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_ellipse.setAngles(startParam(), param);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEllipse::getOrthoProjectedCurve(const OxGePlane& plane,
                                                      std::unique_ptr<OxDbCurve>& projected) const {
  // One full turn, within tolerance, counts as closed: 0 to 2 pi does, 0 to pi does not.
  const bool closed = std::fabs(endParam() - startParam() - 2.0 * std::numbers::pi) <= OxGeContext::gTol.equalVector();
  return projectConic(center(), majorAxis(), minorAxis(), normal(), startParam(), endParam(), closed, plane,
                      projected);
}

Oxad::ErrorStatus OxDbEllipse::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_ellipse.transformBy(xform);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbEllipse::dwgOutFields(OxDbDwgFiler* filer) const {
  // The base fields come first here and in dwgInFields; the two orders must stay equal or records
  // cannot be read back.
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgOutFields(filer); es != Oxad::eOk) return es;
  OxDbCurveFiling::writeEllipse(filer, m_ellipse);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbEllipse::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgInFields(filer); es != Oxad::eOk) return es;
  return OxDbCurveFiling::readEllipse(filer, m_ellipse);
}
