// OxDb3dPolyline.cpp — 3D polylines: vertices, transforms, extents and filing.
#include "ox/OxDb3dPolyline.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxRxClass.h"

// Edits, measures and files a 3D polyline held as a vertex list and a closed flag. The editing
// methods ask for write access first and return its error with nothing changed. Filing puts the
// entity's own fields first, then the vertices, the flag and, from the style version on, the style
// fields; reading must keep that order.
OX_DEFINE_MEMBERS_EX(OxDb3dPolyline, OxDbEntity, 0, 0, 0, &OxDb3dPolyline::create, L"OX_POLYLINE3D", L"OxHost")

Oxad::ErrorStatus OxDb3dPolyline::appendVertex(const OxGePoint3d& point) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_vertices.push_back(point);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDb3dPolyline::setClosed(bool closed) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_closed = closed;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDb3dPolyline::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  for (OxGePoint3d& point : m_vertices) point.transformBy(xform);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDb3dPolyline::getGeomExtents(OxGeExtents3d& extents) const {
  // Without a vertex the extents are left untouched. The closing segment needs no extra point,
  // since both its ends are already vertices.
  if (m_vertices.empty()) return Oxad::eInvalidExtents;
  for (const OxGePoint3d& point : m_vertices) extents.addPoint(point);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDb3dPolyline::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeUInt32(static_cast<std::uint32_t>(m_vertices.size()));
  for (const OxGePoint3d& point : m_vertices) filer->writePoint3d(point);
  filer->writeBool(m_closed);
  // The test uses the filer's record version, as reading does, so both sides agree on whether
  // style fields follow.
  if (filer->objectVersion() >= kStyleVersion) writeStyleFields(filer);
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDb3dPolyline::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // The count is checked before the loop, so a damaged record cannot drive a huge read.
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kPoint3d))) return Oxad::eFilerError;
  // Values are read into locals and assigned at the end, so a failed read leaves the vertices,
  // flag and style as they were.
  std::vector<OxGePoint3d> vertices;
  for (std::uint32_t i = 0; i < count; ++i) {
    OxGePoint3d point;
    if (const Oxad::ErrorStatus es = filer->readPoint3d(&point); es != Oxad::eOk) return es;
    vertices.push_back(point);
  }
  bool closed = false;
  if (const Oxad::ErrorStatus es = filer->readBool(&closed); es != Oxad::eOk) return es;
  StyleFields styleFields;
  if (filer->objectVersion() >= kStyleVersion)
    if (const Oxad::ErrorStatus es = readStyleFields(filer, styleFields); es != Oxad::eOk) return es;
  // Runs for old records too: at version 0 nothing was read, so the defaults replace any style the
  // object already had.
  setStyleFields(styleFields);
  m_vertices = std::move(vertices);
  m_closed = closed;
  return Oxad::eOk;
}
