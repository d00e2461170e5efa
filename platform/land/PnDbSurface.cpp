// PnDbSurface.cpp — runtime class of PnDbSurface, stored in drawings as "PN_LAND_SURFACE", with its plane or triangle model.
#include "land/PnDbSurface.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

// Keeps a surface's terrain as either a plane or a triangle model, answers elevations from it and
// files it after the base class's record. At most one of m_plane and m_tin is set, since the
// setters and the reader clear the other, and with neither there is no elevation to give. The
// queries ask for read access and the setters for write access before they touch the model.
// dwgOutFields and dwgInFields must keep the same order of fields and the same version test,
// because the record holds no field names.
OX_DEFINE_MEMBERS_EX(PnDbSurface, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSurface::create,
                     L"PN_LAND_SURFACE", kPnLandAppName)

PnDbSurface::~PnDbSurface() = default;

// Write access comes first, so a refused call leaves the old model whole; the change is reported
// last, when the new plane is already in place.
Oxad::ErrorStatus PnDbSurface::setPlane(double z0, double gradientX, double gradientY) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_tin.reset();
  m_plane = Plane{z0, gradientX, gradientY};
  return markDataChanged();
}

// The vertices are taken by value and moved into the new model, while the triangles are passed on
// by reference; the plane is dropped so that the queries, some of which test m_plane first, cannot
// answer from it.
Oxad::ErrorStatus PnDbSurface::setTriangles(std::vector<OxGePoint3d> vertices,
                                            const std::vector<PnLandTin::Triangle>& triangles) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_plane.reset();
  m_tin = std::make_unique<PnLandTin>(std::move(vertices), triangles);
  return markDataChanged();
}

bool PnDbSurface::findElevationAtXY(double x, double y, double& z) const {
  if (assertReadEnabled() != Oxad::eOk) return false;
  if (m_plane) {
    // With z0 = 10, gx = 0.5 and gy = 0.25, the point (4, 8) gives 10 + 2 + 2 = 14. A plane has no
    // border, so it answers for every x and y.
    z = m_plane->z0 + m_plane->gx * x + m_plane->gy * y;
    return true;
  }
  return m_tin != nullptr && m_tin->elevationAt(x, y, z);
}

Oxad::ErrorStatus PnDbSurface::sampleElevations(const OxGePoint3d& from, const OxGePoint3d& to,
                                                std::vector<OxGePoint3d>& points) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (m_tin != nullptr) {
    m_tin->sampleSegment(from.x, from.y, to.x, to.y, points);
    return Oxad::eOk;
  }
  if (!m_plane) return Oxad::eInvalidInput;
  // A plane is straight between its ends, so two points describe it fully. From (0, 0) to (10, 0)
  // with z0 = 100, gx = 0.5 and gy = 0, the points appended have z 100 and 105.
  for (const OxGePoint3d& end : {from, to}) {
    double z = 0.0;
    findElevationAtXY(end.x, end.y, z);
    points.emplace_back(end.x, end.y, z);
  }
  return Oxad::eOk;
}

bool PnDbSurface::getPlane(double& z0, double& gradientX, double& gradientY) const {
  if (assertReadEnabled() != Oxad::eOk || !m_plane) return false;
  z0 = m_plane->z0;
  gradientX = m_plane->gx;
  gradientY = m_plane->gy;
  return true;
}

// The surface keeps ownership: the pointer is good only until the next setter call or record read
// replaces the model.
const PnLandTin* PnDbSurface::tin() const { return assertReadEnabled() == Oxad::eOk ? m_tin.get() : nullptr; }

Oxad::ErrorStatus PnDbSurface::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbLandReference::dwgOutFields(filer); es != Oxad::eOk) return es;
  // Below kModelVersion the record ends with the base class's part: 1214 files no model, 1215
  // does. The reader makes the same test.
  if (filer->objectVersion() < kModelVersion) return filer->filerStatus();
  filer->writeUInt16(kModelRecordVersion);
  if (m_plane) {
    filer->writeUInt8(static_cast<std::uint8_t>(ModelKind::kPlane));
    filer->writeDouble(m_plane->z0);
    filer->writeDouble(m_plane->gx);
    return filer->writeDouble(m_plane->gy);
  }
  if (m_tin == nullptr) return filer->writeUInt8(static_cast<std::uint8_t>(ModelKind::kNone));
  filer->writeUInt8(static_cast<std::uint8_t>(ModelKind::kTriangles));
  const std::vector<OxGePoint3d>& vertices = m_tin->vertices();
  const std::vector<PnLandTin::Triangle>& triangles = m_tin->triangles();
  // The counts are filed as signed 32-bit numbers, so a larger list would turn into a wrong or
  // negative count.
  if (vertices.size() > INT32_MAX || triangles.size() > INT32_MAX) {
    filer->setError(Oxad::eInvalidInput, L"a surface too large for its record");
    return filer->filerStatus();
  }
  filer->writeInt32(static_cast<std::int32_t>(vertices.size()));
  for (const OxGePoint3d& v : vertices) filer->writePoint3d(v);
  filer->writeInt32(static_cast<std::int32_t>(triangles.size()));
  for (const PnLandTin::Triangle& t : triangles)
    for (const int index : t) filer->writeInt32(index);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbSurface::dwgInFields(OxDbDwgFiler* filer) {
  // The base class's part is read before the model is cleared, so a failure there leaves the
  // present model in place; a failure further down leaves the surface without one.
  if (const Oxad::ErrorStatus es = PnDbLandReference::dwgInFields(filer); es != Oxad::eOk) return es;
  // The record replaces the model (undo restores it this way); older records have none.
  m_plane.reset();
  m_tin.reset();
  if (filer->objectVersion() < kModelVersion) return filer->filerStatus();
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  if (recordVersion > kModelRecordVersion) {
    filer->setError(Oxad::eUnsupportedVersion, L"a surface model of version " + std::to_wstring(recordVersion) +
                                                    L" is newer than this reader");
    return filer->filerStatus();
  }
  std::uint8_t kind = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt8(&kind); es != Oxad::eOk) return es;
  switch (static_cast<ModelKind>(kind)) {
    case ModelKind::kNone:
      return filer->filerStatus();
    case ModelKind::kPlane: {
      Plane plane{};
      filer->readDouble(&plane.z0);
      filer->readDouble(&plane.gx);
      // The plane is gathered in a local and stored only after its last number is read, so m_plane
      // does not get a half-read plane.
      if (const Oxad::ErrorStatus es = filer->readDouble(&plane.gy); es != Oxad::eOk) return es;
      m_plane = plane;
      return Oxad::eOk;
    }
    case ModelKind::kTriangles:
      return readTriangles(filer);
  }
  filer->setError(Oxad::eFilerError, L"an unknown surface model kind " + std::to_wstring(kind));
  return filer->filerStatus();
}

// Counts come from the file: each is checked before anything is read for it, and the
// lists grow as items arrive rather than being reserved from a count.
Oxad::ErrorStatus PnDbSurface::readTriangles(OxDbDwgFiler* filer) {
  const auto readCount = [filer](const wchar_t* what, std::int32_t& count) {
    if (const Oxad::ErrorStatus es = filer->readInt32(&count); es != Oxad::eOk) return es;
    // A negative count puts the filer in error, and the status returned next makes the caller
    // stop. Zero is accepted: a record with no vertices and no triangles still gives a triangle
    // model, not a surface without a model.
    if (count < 0) filer->setError(Oxad::eFilerError, std::wstring(L"a negative count of ") + what);
    return filer->filerStatus();
  };
  std::int32_t vertexCount = 0;
  if (const Oxad::ErrorStatus es = readCount(L"surface vertices", vertexCount); es != Oxad::eOk) return es;
  std::vector<OxGePoint3d> vertices;
  for (std::int32_t i = 0; i < vertexCount; ++i) {
    OxGePoint3d v;
    if (const Oxad::ErrorStatus es = filer->readPoint3d(&v); es != Oxad::eOk) return es;
    vertices.push_back(v);
  }
  std::int32_t triangleCount = 0;
  if (const Oxad::ErrorStatus es = readCount(L"surface triangles", triangleCount); es != Oxad::eOk) return es;
  std::vector<PnLandTin::Triangle> triangles;
  for (std::int32_t i = 0; i < triangleCount; ++i) {
    PnLandTin::Triangle t{};
    for (int& index : t)
      if (const Oxad::ErrorStatus es = filer->readInt32(&index); es != Oxad::eOk) return es;
    triangles.push_back(t);
  }
  // The model is built only when both lists are complete; an early return above leaves m_tin null,
  // as dwgInFields set it.
  m_tin = std::make_unique<PnLandTin>(std::move(vertices), triangles);
  return Oxad::eOk;
}
