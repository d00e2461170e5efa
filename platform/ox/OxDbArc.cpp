// OxDbArc.cpp — the arc entity: angles, evaluation, closest points, transform and filing.
#include "ox/OxDbArc.h"

#include <cmath>
#include <numbers>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbArc, OxDbEntity, 0, 0, 0, &OxDbArc::create, L"ARC", L"OxHost")

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// value reduced into [base, base + 2 pi).
double turnAbove(double base, double value) {
  const double diff = std::fmod(value - base, kTwoPi);
  return base + (diff < 0.0 ? diff + kTwoPi : diff);
}

}  // namespace

OxDbArc::OxDbArc(const OxGePoint3d& center, const OxGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : m_center(center), m_normal(normal.normal()), m_radius(radius), m_startAngle(startAngle), m_endAngle(endAngle) {}

Oxad::ErrorStatus OxDbArc::set(const OxGePoint3d& center, const OxGeVector3d& normal, double radius,
                               double startAngle, double endAngle) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_center = center;
  m_normal = normal.normal();
  m_radius = radius;
  m_startAngle = startAngle;
  m_endAngle = endAngle;
  return Oxad::eOk;
}

double OxDbArc::endParam() const {
  const double end = turnAbove(m_startAngle, m_endAngle);
  // Equal angles make a whole circle.
  return end <= m_startAngle ? m_startAngle + kTwoPi : end;
}

OxGeVector3d OxDbArc::referenceDirection() const {
  const OxGeVector3d x = OxGeVector3d::kXAxis - m_normal * OxGeVector3d::kXAxis.dotProduct(m_normal);
  return x.isZeroLength() ? m_normal.perpVector() : x.normal();
}

OxGeCircArc3d OxDbArc::geArc() const {
  return OxGeCircArc3d(m_center, m_normal, referenceDirection(), m_radius, startParam(), endParam());
}

OxGePoint3d OxDbArc::startPoint() const { return geArc().evalPoint(startParam()); }

OxGePoint3d OxDbArc::endPoint() const { return geArc().evalPoint(endParam()); }

Oxad::ErrorStatus OxDbArc::getPointAtParam(double param, OxGePoint3d& point) const {
  if (!isValid()) return Oxad::eInvalidInput;
  const double slack = OxGeContext::gTol.equalPoint() / m_radius;
  if (param < startParam() - slack || param > endParam() + slack) return Oxad::eOutOfRange;
  point = geArc().evalPoint(param);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::getParamAtPoint(const OxGePoint3d& point, double& param) const {
  if (!isValid()) return Oxad::eInvalidInput;
  const OxGeCircArc3d arc = geArc();
  if (!arc.isOn(point)) return Oxad::eInvalidInput;
  param = arc.paramOf(point);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend) const {
  return getClosestPointTo(point, OxGeVector3d(), closest, extend);
}

Oxad::ErrorStatus OxDbArc::getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction,
                                             OxGePoint3d& closest, bool extend) const {
  if (!isValid()) return Oxad::eInvalidInput;
  OxGeCircArc3d arc = geArc();
  if (extend) arc.setAngles(0.0, kTwoPi);
  closest = direction.isZeroLength() ? arc.closestPointTo(point) : arc.projClosestPointTo(point, direction);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (!isValid()) return Oxad::eInvalidInput;
  OxGePoint3d start = startPoint();
  OxGePoint3d end = endPoint();
  OxGeVector3d normal = m_normal;
  m_center.transformBy(xform);
  start.transformBy(xform);
  end.transformBy(xform);
  normal.transformBy(xform);
  // A mirroring reverses the sense of the arc: the image runs counter-clockwise about the
  // reversed normal from the moved start to the moved end.
  if (xform.det() < 0.0) normal = -normal;
  m_normal = normal.normal();
  m_radius = m_center.distanceTo(start);
  const OxGeVector3d ref = referenceDirection();
  const OxGeVector3d side = m_normal.crossProduct(ref);
  const auto angleOf = [&](const OxGePoint3d& p) {
    const OxGeVector3d v = p - m_center;
    return std::atan2(v.dotProduct(side), v.dotProduct(ref));
  };
  const double sweep = endParam() - startParam();
  m_startAngle = angleOf(start);
  // A whole circle stays whole; otherwise the end follows its moved point.
  m_endAngle = sweep >= kTwoPi ? m_startAngle : angleOf(end);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  OxGePoint3d center;
  OxGeVector3d normal;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  filer->readPoint3d(&center);
  filer->readVector3d(&normal);
  filer->readDouble(&radius);
  filer->readDouble(&startAngle);
  if (const Oxad::ErrorStatus es = filer->readDouble(&endAngle); es != Oxad::eOk) return es;
  m_center = center;
  m_normal = normal;
  m_radius = radius;
  m_startAngle = startAngle;
  m_endAngle = endAngle;
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbArc::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writePoint3d(m_center);
  filer->writeVector3d(m_normal);
  filer->writeDouble(m_radius);
  filer->writeDouble(m_startAngle);
  return filer->writeDouble(m_endAngle);
}
