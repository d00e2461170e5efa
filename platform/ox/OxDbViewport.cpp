// OxDbViewport.cpp — paper-space viewports: their rectangle, view and filing.
#include "ox/OxDbViewport.h"

#include <cmath>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxRxClass.h"

// Keeps a paper rectangle together with the model view shown in it, and files both. The setters
// check write access before the value, so a refused call changes nothing. The mapping to paper and
// the extents are computed from the stored fields at each call, so there is no cached state to
// refresh after a change.
OX_DEFINE_MEMBERS_EX(OxDbViewport, OxDbEntity, 0, 0, 0, &OxDbViewport::create, L"VIEWPORT", L"OxHost")

namespace {
// Zero, negative values, infinities and NaN all fail.
bool positive(double value) { return std::isfinite(value) && value > 0.0; }
}  // namespace

Oxad::ErrorStatus OxDbViewport::setCenterPoint(const OxGePoint3d& center) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_center = center;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbViewport::setSize(double width, double height) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Both sides are checked before either is stored, so a bad height cannot leave a new width
  // behind.
  if (!positive(width) || !positive(height)) return Oxad::eInvalidInput;
  m_width = width;
  m_height = height;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbViewport::setViewCenter(const OxGePoint2d& center) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewCenter = center;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbViewport::setCustomScale(double scale) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (!positive(scale)) return Oxad::eInvalidInput;
  m_scale = scale;
  return Oxad::eOk;
}

OxGeMatrix3d OxDbViewport::modelToPaper() const {
  // Applied right to left: move the view centre to the origin, scale, then move to the paper
  // centre. With view centre (10, 5), scale 0.5 and paper centre (100, 50), model point (14, 5)
  // becomes (4, 0), then (2, 0), then (102, 50).
  return OxGeMatrix3d::translation(m_center.asVector()) * OxGeMatrix3d::scaling(m_scale) *
         OxGeMatrix3d::translation(OxGeVector3d(-m_viewCenter.x, -m_viewCenter.y, 0.0));
}

Oxad::ErrorStatus OxDbViewport::getGeomExtents(OxGeExtents3d& extents) const {
  // A new viewport has zero size and so has no extents until setSize succeeds.
  if (!positive(m_width) || !positive(m_height)) return Oxad::eInvalidExtents;
  extents = OxGeExtents3d({m_center.x - m_width / 2, m_center.y - m_height / 2, m_center.z},
                          {m_center.x + m_width / 2, m_center.y + m_height / 2, m_center.z});
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbViewport::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  OxGePoint3d center;
  OxGePoint2d view;
  double width = 0.0, height = 0.0, scale = 1.0;
  // The reads must keep the order of the writes in dwgOutFields.
  filer->readPoint3d(&center);
  filer->readDouble(&width);
  filer->readDouble(&height);
  filer->readPoint2d(&view);
  filer->readDouble(&scale);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  // A damaged size or scale is refused rather than drawn at infinity.
  if (!std::isfinite(width) || !std::isfinite(height) || width < 0.0 || height < 0.0 || !positive(scale)) {
    filer->setError(Oxad::eFilerError, L"a viewport of that size or scale cannot be drawn");
    return filer->filerStatus();
  }
  // Stored only after every check, so a failed read leaves these fields as they were. Zero sizes
  // get this far, since a viewport never sized writes them.
  m_center = center;
  m_width = width;
  m_height = height;
  m_viewCenter = view;
  m_scale = scale;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbViewport::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writePoint3d(m_center);
  filer->writeDouble(m_width);
  filer->writeDouble(m_height);
  filer->writePoint2d(m_viewCenter);
  filer->writeDouble(m_scale);
  return filer->filerStatus();
}
