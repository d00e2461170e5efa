// OxDbViewport.cpp — layout viewports: their rectangle, the model they show and their filing.
#include "ox/OxDbViewport.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbViewport, OxDbEntity, 0, 0, 0, &OxDbViewport::create, L"VIEWPORT", L"OxHost")

OxGePoint3d OxDbViewport::centerPoint() const { return assertReadEnabled() == Oxad::eOk ? m_center : OxGePoint3d(); }
double OxDbViewport::width() const { return assertReadEnabled() == Oxad::eOk ? m_width : 0.0; }
double OxDbViewport::height() const { return assertReadEnabled() == Oxad::eOk ? m_height : 0.0; }
OxGePoint2d OxDbViewport::viewCenter() const {
  return assertReadEnabled() == Oxad::eOk ? m_viewCenter : OxGePoint2d();
}
double OxDbViewport::viewHeight() const { return assertReadEnabled() == Oxad::eOk ? m_viewHeight : 0.0; }

namespace {

template <class Value>
Oxad::ErrorStatus store(OxDbViewport& viewport, Value& field, const Value& value) {
  if (const Oxad::ErrorStatus es = viewport.assertWriteEnabled(); es != Oxad::eOk) return es;
  field = value;
  return Oxad::eOk;
}

}  // namespace

Oxad::ErrorStatus OxDbViewport::setCenterPoint(const OxGePoint3d& point) { return store(*this, m_center, point); }
Oxad::ErrorStatus OxDbViewport::setWidth(double width) { return store(*this, m_width, width); }
Oxad::ErrorStatus OxDbViewport::setHeight(double height) { return store(*this, m_height, height); }
Oxad::ErrorStatus OxDbViewport::setViewCenter(const OxGePoint2d& point) { return store(*this, m_viewCenter, point); }
Oxad::ErrorStatus OxDbViewport::setViewHeight(double height) { return store(*this, m_viewHeight, height); }

bool OxDbViewport::modelToPaper(OxGeMatrix3d& xform) const {
  if (assertReadEnabled() != Oxad::eOk || m_viewHeight == 0.0) return false;
  const double scale = m_height / m_viewHeight;
  xform = OxGeMatrix3d::translation(m_center.asVector()) * OxGeMatrix3d::scaling(scale) *
          OxGeMatrix3d::translation(OxGeVector3d(-m_viewCenter.x, -m_viewCenter.y, 0.0));
  return true;
}

Oxad::ErrorStatus OxDbViewport::getGeomExtents(OxGeExtents3d& extents) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!(m_width > 0.0) || !(m_height > 0.0)) return Oxad::eInvalidExtents;
  const OxGeVector3d half(m_width / 2.0, m_height / 2.0, 0.0);
  extents = OxGeExtents3d(m_center - half, m_center + half);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbViewport::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writePoint3d(m_center);
  filer->writeDouble(m_width);
  filer->writeDouble(m_height);
  filer->writePoint2d(m_viewCenter);
  filer->writeDouble(m_viewHeight);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbViewport::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  OxGePoint3d center;
  double width = 0.0, height = 0.0, viewHeight = 0.0;
  OxGePoint2d viewCenter;
  filer->readPoint3d(&center);
  filer->readDouble(&width);
  filer->readDouble(&height);
  filer->readPoint2d(&viewCenter);
  filer->readDouble(&viewHeight);
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;
  m_center = center;
  m_width = width;
  m_height = height;
  m_viewCenter = viewCenter;
  m_viewHeight = viewHeight;
  return Oxad::eOk;
}
