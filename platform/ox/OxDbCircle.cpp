// OxDbCircle.cpp — circle entities: projection, transforms and filing.
#include "ox/OxDbCircle.h"

#include "ox/OxDbCurveFiling.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGePlane.h"
#include "ox/OxRxClass.h"

// Wraps one full-turn arc whose zero angle lies on the arbitrary axis of its normal. The
// constructor, transformBy and dwgInFields rebuild the arc through arcFromArbitraryAxis to keep
// that rule, while projection either makes another circle or hands two radius vectors to the base
// class.
OX_DEFINE_MEMBERS_EX(OxDbCircle, OxDbCurve, 0, 0, 0, &OxDbCircle::create, L"OX_CIRCLE", L"OxHost")

Oxad::ErrorStatus OxDbCircle::setCenter(const OxGePoint3d& center) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_circle.setCenter(center);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbCircle::setRadius(double radius) {
  // Written as a negated comparison so that a NaN radius is refused along with zero and negative
  // ones.
  if (!(radius > 0.0)) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_circle.setRadius(radius);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbCircle::getOrthoProjectedCurve(const OxGePlane& plane,
                                                     std::unique_ptr<OxDbCurve>& projected) const {
  if (!plane.isValid()) return Oxad::eInvalidInput;
  if (normal().isParallelTo(plane.normal())) {
    // On a parallel plane the shape is unchanged, so moving the centre is enough; the circle keeps
    // its own normal even where the plane's points the other way.
    auto circle = std::make_unique<OxDbCircle>(plane.closestPointTo(center()), normal(), radius());
    copyPropertiesTo(*circle);
    projected = std::move(circle);
    return Oxad::eOk;
  }
  const OxGeVector3d ref = m_circle.refVec() * radius();
  const OxGeVector3d side = normal().crossProduct(m_circle.refVec()) * radius();
  return projectConic(center(), ref, side, normal(), 0.0, 0.0, true, plane, projected);
}

Oxad::ErrorStatus OxDbCircle::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_circle.transformBy(xform);
  // The transform carries the reference vector along with the circle, so the arc is built anew to
  // bring angle 0 back to the arbitrary axis.
  m_circle = arcFromArbitraryAxis(center(), normal(), radius(), 0.0, 2.0 * std::numbers::pi);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbCircle::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgOutFields(filer); es != Oxad::eOk) return es;
  OxDbCurveFiling::writeArc(filer, m_circle);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbCircle::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgInFields(filer); es != Oxad::eOk) return es;
  OxGeCircArc3d read;
  if (const Oxad::ErrorStatus es = OxDbCurveFiling::readArc(filer, read); es != Oxad::eOk) return es;
  // The filed reference vector and angles are passed over: a circle is a whole turn from its
  // arbitrary axis.
  m_circle = arcFromArbitraryAxis(read.center(), read.normal(), read.radius(), 0.0, 2.0 * std::numbers::pi);
  return Oxad::eOk;
}
