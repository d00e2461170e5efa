// OxDbArc.cpp — arc entities: angles, evaluation, closest points, projection, transforms and filing.
#include "ox/OxDbArc.h"

#include <numbers>

#include "ox/OxDbCurveFiling.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGePlane.h"
#include "ox/OxRxClass.h"

// Keeps an arc twice over: as a geometric arc that answers the point queries, and as start and end
// angles normalised to one turn. The two must stay in step. The constructor and the angle setters
// store the angles first and build the geometry from them with rebuild; transforms and reading
// change the geometry first and derive the angles with takeAnglesFromArc.
OX_DEFINE_MEMBERS_EX(OxDbArc, OxDbCurve, 0, 0, 0, &OxDbArc::create, L"OX_ARC", L"OxHost")

OxDbArc::OxDbArc(const OxGePoint3d& center, const OxGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : m_startAngle(normalizedAngle(startAngle)), m_endAngle(normalizedAngle(endAngle)) {
  // rebuild reads the angle members, so they are set in the initialiser list before it runs.
  rebuild(center, normal, radius);
}

void OxDbArc::rebuild(const OxGePoint3d& center, const OxGeVector3d& normal, double radius) {
  m_arc = arcFromArbitraryAxis(center, normal, radius, m_startAngle, m_endAngle);
}

void OxDbArc::takeAnglesFromArc() {
  keepArbitraryAxis(m_arc);
  // Measured after the axis is settled and before the angles are normalised, which would lose
  // whole turns. An arc from 370 to 400 degrees has a sweep of 30 and becomes 10 to 40; a circle
  // from 0 to 360 stores 0 for both angles, yet its geometry still runs to 360.
  const double sweep = m_arc.endAng() - m_arc.startAng();
  m_startAngle = normalizedAngle(m_arc.startAng());
  m_endAngle = normalizedAngle(m_arc.endAng());
  // The parameters start at the stored start angle; the sweep is kept as it was, so a whole
  // circle stays whole whatever rounding did to its end angle.
  m_arc.setAngles(m_startAngle, m_startAngle + sweep);
}

Oxad::ErrorStatus OxDbArc::setCenter(const OxGePoint3d& center) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Moving the centre changes neither the normal nor the angles, so no rebuild is needed; the same
  // holds for the radius.
  m_arc.setCenter(center);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::setRadius(double radius) {
  // Tested before write access, so a bad radius answers eInvalidInput even on an arc not open for
  // writing. The negated form refuses NaN as well.
  if (!(radius > 0.0)) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_arc.setRadius(radius);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::setStartAngle(double angle) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_startAngle = normalizedAngle(angle);
  // The getters return by value, so rebuild can overwrite m_arc while still using its old centre
  // and normal.
  rebuild(center(), normal(), radius());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::setEndAngle(double angle) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_endAngle = normalizedAngle(angle);
  rebuild(center(), normal(), radius());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::set(const OxGePoint3d& center, const OxGeVector3d& normal, double radius,
                               double startAngle, double endAngle) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_startAngle = normalizedAngle(startAngle);
  m_endAngle = normalizedAngle(endAngle);
  rebuild(center, normal, radius);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::getPointAtParam(double param, OxGePoint3d& point) const {
  if (!isValid()) return Oxad::eInvalidInput;
  // Turns the point tolerance, a length, into an angle: a tolerance of 1e-6 at radius 100 allows
  // 1e-8 radians past either end. The validity test has to come first because of this division.
  const double slack = OxGeContext::gTol.equalPoint() / radius();
  if (param < startParam() - slack || param > endParam() + slack) return Oxad::eOutOfRange;
  point = m_arc.evalPoint(param);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::getParamAtPoint(const OxGePoint3d& point, double& param) const {
  if (!isValid() || !m_arc.isOn(point)) return Oxad::eInvalidInput;
  param = m_arc.paramOf(point);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend) const {
  return getClosestPointTo(point, OxGeVector3d(), closest, extend);
}

Oxad::ErrorStatus OxDbArc::getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction,
                                             OxGePoint3d& closest, bool extend) const {
  if (!isValid()) return Oxad::eInvalidInput;
  OxGeCircArc3d arc = m_arc;
  // Opens a copy to a full turn, so the search covers the whole circle while the entity keeps its
  // own angles.
  if (extend) arc.setAngles(startParam(), startParam() + 2.0 * std::numbers::pi);
  closest = direction.isZeroLength() ? arc.closestPointTo(point) : arc.projClosestPointTo(point, direction);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::getOrthoProjectedCurve(const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const {
  if (!plane.isValid()) return Oxad::eInvalidInput;
  // Parallel includes a plane facing the other way. The copy keeps this arc's normal, not the
  // plane's, so the stored angles still mean the same directions.
  if (normal().isParallelTo(plane.normal())) {
    // On a parallel plane the arc only moves.
    auto arc = std::make_unique<OxDbArc>(plane.closestPointTo(center()), normal(), radius(), m_startAngle, m_endAngle);
    copyPropertiesTo(*arc);
    projected = std::move(arc);
    return Oxad::eOk;
  }
  // The arc's points are center + ref * cos(t) + side * sin(t). Projecting these two radius-long
  // vectors therefore describes the projected conic, with t running over the arc's own parameters.
  const OxGeVector3d ref = m_arc.refVec() * radius();
  const OxGeVector3d side = normal().crossProduct(m_arc.refVec()) * radius();
  return projectConic(center(), ref, side, normal(), m_arc.startAng(), m_arc.endAng(), false, plane, projected);
}

Oxad::ErrorStatus OxDbArc::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_arc.transformBy(xform);
  // A transform can turn the normal and with it the arbitrary axis, so the stored angles are stale
  // until this call.
  takeAnglesFromArc();
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgOutFields(filer); es != Oxad::eOk) return es;
  OxDbCurveFiling::writeArc(filer, m_arc);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbArc::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgInFields(filer); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = OxDbCurveFiling::readArc(filer, m_arc); es != Oxad::eOk) return es;
  // Angles are kept from the arbitrary axis, whatever reference the record names.
  takeAnglesFromArc();
  return Oxad::eOk;
}
