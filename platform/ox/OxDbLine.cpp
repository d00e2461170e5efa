// OxDbLine.cpp — line entities: evaluation, closest points, projection, transforms and filing.
#include "ox/OxDbLine.h"

#include "ox/OxDbCurveFiling.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGePlane.h"
#include "ox/OxRxClass.h"

// Answers geometric queries about a line entity, and changes, projects and files it, all on the
// one segment m_line. Changes ask for write access first and leave the segment alone when it is
// refused. Queries work out the direction from the two ends each time, so nothing derived has to
// be kept in step with them.
OX_DEFINE_MEMBERS_EX(OxDbLine, OxDbCurve, 0, 0, 0, &OxDbLine::create, L"OX_LINE", L"OxHost")

Oxad::ErrorStatus OxDbLine::setStartPoint(const OxGePoint3d& point) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // The segment is set as a whole, so the other end is passed back in unchanged.
  m_line.set(point, m_line.endPoint());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::setEndPoint(const OxGePoint3d& point) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_line.set(m_line.startPoint(), point);
  return Oxad::eOk;
}

// On a line of length 10, param 4 is evaluated at the fraction 0.4. A param outside by no more
// than the tolerance is not clamped, so the fraction may fall just below 0 or above 1. A line of
// zero length gives its start, which avoids dividing by zero.
Oxad::ErrorStatus OxDbLine::getPointAtParam(double param, OxGePoint3d& point) const {
  const double length = m_line.length();
  const double tol = OxGeContext::gTol.equalPoint();
  if (param < -tol || param > length + tol) return Oxad::eOutOfRange;
  // The segment's own parameter is the fraction of the way.
  point = length > 0.0 ? m_line.evalPoint(param / length) : m_line.startPoint();
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::getParamAtPoint(const OxGePoint3d& point, double& param) const {
  const OxGePoint3d start = m_line.startPoint();
  const OxGeVector3d along = m_line.endPoint() - start;
  // Coinciding ends give no direction to normalise; the only point accepted is the start, at 0.
  if (along.isZeroLength()) {
    if (!point.isEqualTo(start)) return Oxad::eInvalidInput;
    param = 0.0;
    return Oxad::eOk;
  }
  const OxGeVector3d unit = along.normal();
  const double distance = (point - start).dotProduct(unit);
  // The foot on the carrier must meet the point within tolerance. The ends are not checked: for a
  // line from (0,0,0) to (10,0,0), the point (12,0,0) gives 12 and (-3,0,0) gives -3, values
  // getPointAtParam refuses, while (4,1,0) has its foot at (4,0,0) and fails.
  if (!(start + unit * distance).isEqualTo(point)) return Oxad::eInvalidInput;
  param = distance;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend) const {
  return getClosestPointTo(point, OxGeVector3d(), closest, extend);
}

Oxad::ErrorStatus OxDbLine::getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction,
                                              OxGePoint3d& closest, bool extend) const {
  const OxGePoint3d start = m_line.startPoint();
  const OxGeVector3d along = m_line.endPoint() - start;
  // No unbounded line can be laid through coinciding ends, so the start is the answer whatever
  // `extend` and `direction` say.
  if (along.isZeroLength()) {
    closest = start;
    return Oxad::eOk;
  }
  // The carrier: the unbounded line with `extend`, else the segment itself.
  const OxGeLine3d unbounded(start, along);
  // The cast gives both branches the common base type, so the reference binds to the object itself
  // and the virtual queries reach the right class.
  const OxGeLinearEnt3d& carrier = extend ? static_cast<const OxGeLinearEnt3d&>(unbounded) : m_line;
  closest = direction.isZeroLength() ? carrier.closestPointTo(point) : carrier.projClosestPointTo(point, direction);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::getOrthoProjectedCurve(const OxGePlane& plane,
                                                   std::unique_ptr<OxDbCurve>& projected) const {
  if (!plane.isValid()) return Oxad::eInvalidInput;
  const OxGePoint3d start = plane.closestPointTo(m_line.startPoint());
  const OxGePoint3d end = plane.closestPointTo(m_line.endPoint());
  // `projected` is assigned only on success; here and for an invalid plane the caller's pointer
  // keeps what it held.
  if (start.isEqualTo(end)) return Oxad::eDegenerateGeometry;
  auto line = std::make_unique<OxDbLine>(start, end);
  copyPropertiesTo(*line);
  projected = std::move(line);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_line.transformBy(xform);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgOutFields(filer); es != Oxad::eOk) return es;
  OxDbCurveFiling::writeLine(filer, m_line);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbLine::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbCurve::dwgInFields(filer); es != Oxad::eOk) return es;
  return OxDbCurveFiling::readLine(filer, m_line);
}
