// OxDbLine.cpp — the line entity: evaluation, closest points, transform and filing.
#include "ox/OxDbLine.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbLine, OxDbEntity, 0, 0, 0, &OxDbLine::create, L"LINE", L"OxHost")

namespace {

// The carrier of a line: unbounded with `extend`, else the segment itself.
OxGePoint3d closestOn(const OxGePoint3d& start, const OxGePoint3d& end, const OxGePoint3d& point,
                      const OxGeVector3d& direction, bool extend) {
  if ((end - start).isZeroLength()) return start;
  const bool projected = !direction.isZeroLength();
  if (extend) {
    const OxGeLine3d line(start, end - start);
    return projected ? line.projClosestPointTo(point, direction) : line.closestPointTo(point);
  }
  const OxGeLineSeg3d segment(start, end);
  return projected ? segment.projClosestPointTo(point, direction) : segment.closestPointTo(point);
}

}  // namespace

Oxad::ErrorStatus OxDbLine::setStartPoint(const OxGePoint3d& point) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_start = point;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::setEndPoint(const OxGePoint3d& point) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_end = point;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::getPointAtParam(double param, OxGePoint3d& point) const {
  const double length = m_start.distanceTo(m_end);
  const double tol = OxGeContext::gTol.equalPoint();
  if (param < -tol || param > length + tol) return Oxad::eOutOfRange;
  point = length > 0.0 ? m_start + (m_end - m_start) * (param / length) : m_start;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::getParamAtPoint(const OxGePoint3d& point, double& param) const {
  const OxGeVector3d along = m_end - m_start;
  if (along.isZeroLength()) {
    if (!point.isEqualTo(m_start)) return Oxad::eInvalidInput;
    param = 0.0;
    return Oxad::eOk;
  }
  const OxGeVector3d unit = along.normal();
  const double distance = (point - m_start).dotProduct(unit);
  if (!(m_start + unit * distance).isEqualTo(point)) return Oxad::eInvalidInput;
  param = distance;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend) const {
  closest = closestOn(m_start, m_end, point, OxGeVector3d(), extend);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction,
                                              OxGePoint3d& closest, bool extend) const {
  closest = closestOn(m_start, m_end, point, direction, extend);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_start.transformBy(xform);
  m_end.transformBy(xform);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  OxGePoint3d start;
  OxGePoint3d end;
  filer->readPoint3d(&start);
  if (const Oxad::ErrorStatus es = filer->readPoint3d(&end); es != Oxad::eOk) return es;
  m_start = start;
  m_end = end;
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbLine::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writePoint3d(m_start);
  return filer->writePoint3d(m_end);
}
