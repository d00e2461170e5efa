// PnDbSurface.cpp — runtime class of PnDbSurface, stored in drawings as "PN_LAND_SURFACE", with its plane or triangle model.
#include "land/PnDbSurface.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbSurface, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSurface::create,
                     L"PN_LAND_SURFACE", kPnLandAppName)

PnDbSurface::~PnDbSurface() = default;

Oxad::ErrorStatus PnDbSurface::setPlane(double z0, double gradientX, double gradientY) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_tin.reset();
  m_plane = Plane{z0, gradientX, gradientY};
  return markDataChanged();
}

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
  for (const OxGePoint3d& end : {from, to}) {
    double z = 0.0;
    findElevationAtXY(end.x, end.y, z);
    points.emplace_back(end.x, end.y, z);
  }
  return Oxad::eOk;
}
