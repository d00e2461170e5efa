// OxDbLine.cpp — line entities: end points, projection, transforms and filing.
#include "ox/OxDbLine.h"

#include "ox/OxDbCurveFiling.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGePlane.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbLine, OxDbCurve, 0, 0, 0, &OxDbLine::create, L"OX_LINE", L"OxHost")

Oxad::ErrorStatus OxDbLine::setStartPoint(const OxGePoint3d& point) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_line.set(point, m_line.endPoint());
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::setEndPoint(const OxGePoint3d& point) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_line.set(m_line.startPoint(), point);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbLine::getOrthoProjectedCurve(const OxGePlane& plane,
                                                   std::unique_ptr<OxDbCurve>& projected) const {
  if (!plane.isValid()) return Oxad::eInvalidInput;
  const OxGePoint3d start = plane.closestPointTo(m_line.startPoint());
  const OxGePoint3d end = plane.closestPointTo(m_line.endPoint());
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
