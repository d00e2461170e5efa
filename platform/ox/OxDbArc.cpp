// OxDbArc.cpp — arc entities: angles, projection, transforms and filing.
#include "ox/OxDbArc.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxGePlane.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbArc, OxDbCurve, 0, 0, 0, &OxDbArc::create, L"OX_ARC", L"OxHost")

OxDbArc::OxDbArc(const OxGePoint3d& center, const OxGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : m_startAngle(normalizedAngle(startAngle)), m_endAngle(normalizedAngle(endAngle)) {
  rebuild(center, normal, radius);
}

void OxDbArc::rebuild(const OxGePoint3d& center, const OxGeVector3d& normal, double radius) {
  m_arc = arcFromArbitraryAxis(center, normal, radius, m_startAngle, m_endAngle);
}

Oxad::ErrorStatus OxDbArc::setCenter(const OxGePoint3d& center) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_arc.setCenter(center);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::setRadius(double radius) {
  if (!(radius > 0.0)) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_arc.setRadius(radius);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::setStartAngle(double angle) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_startAngle = normalizedAngle(angle);
  rebuild(center(), normal(), radius());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::setEndAngle(double angle) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_endAngle = normalizedAngle(angle);
  rebuild(center(), normal(), radius());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::getOrthoProjectedCurve(const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const {
  if (!plane.isValid()) return Oxad::eInvalidInput;
  if (normal().isParallelTo(plane.normal())) {
    // On a parallel plane the arc only moves.
    auto arc = std::make_unique<OxDbArc>(plane.closestPointTo(center()), normal(), radius(), m_startAngle, m_endAngle);
    copyPropertiesTo(*arc);
    projected = std::move(arc);
    return Oxad::eOk;
  }
  const OxGeVector3d ref = m_arc.refVec() * radius();
  const OxGeVector3d side = normal().crossProduct(m_arc.refVec()) * radius();
  return projectConic(center(), ref, side, normal(), m_arc.startAng(), m_arc.endAng(), false, plane, projected);
}

Oxad::ErrorStatus OxDbArc::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_arc.transformBy(xform);
  keepArbitraryAxis(m_arc);
  m_startAngle = normalizedAngle(m_arc.startAng());
  m_endAngle = normalizedAngle(m_arc.endAng());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbArc::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writePoint3d(center());
  filer->writeVector3d(normal());
  filer->writeDouble(radius());
  filer->writeDouble(m_startAngle);
  filer->writeDouble(m_endAngle);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbArc::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgInFields(filer); es != Oxad::eOk) return es;
  OxGePoint3d center;
  OxGeVector3d normal;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  filer->readPoint3d(&center);
  filer->readVector3d(&normal);
  filer->readDouble(&radius);
  filer->readDouble(&startAngle);
  filer->readDouble(&endAngle);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_startAngle = normalizedAngle(startAngle);
  m_endAngle = normalizedAngle(endAngle);
  rebuild(center, normal, radius);
  return Oxad::eOk;
}
