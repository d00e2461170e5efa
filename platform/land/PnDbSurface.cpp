// PnDbSurface.cpp — the surface class, stored in drawings as "PN_LAND_SURFACE", with its plane or terrain model.
#include "land/PnDbSurface.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbSurface, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSurface::create,
                     L"PN_LAND_SURFACE", kPnLandAppName)

PnDbSurface::~PnDbSurface() = default;

Oxad::ErrorStatus PnDbSurface::setPlane(const OxGePoint3d& origin, double gradeX, double gradeY) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_tin.reset();
  m_hasPlane = true;
  m_planeOrigin = origin;
  m_gradeX = gradeX;
  m_gradeY = gradeY;
  return markDataChanged();
}

Oxad::ErrorStatus PnDbSurface::setTriangles(std::vector<OxGePoint3d> vertices,
                                            const std::vector<PnLandTin::Triangle>& triangles) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_hasPlane = false;
  m_tin = std::make_unique<PnLandTin>(std::move(vertices), triangles);
  return markDataChanged();
}

Oxad::ErrorStatus PnDbSurface::getElevationAt(double x, double y, double& z) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (m_hasPlane) {
    z = m_planeOrigin.z + m_gradeX * (x - m_planeOrigin.x) + m_gradeY * (y - m_planeOrigin.y);
    return Oxad::eOk;
  }
  if (m_tin != nullptr && m_tin->elevationAt(x, y, z)) return Oxad::eOk;
  return Oxad::eInvalidInput;
}

Oxad::ErrorStatus PnDbSurface::sampleElevations(const OxGePoint3d& from, const OxGePoint3d& to,
                                                std::vector<OxGePoint3d>& points) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (m_tin != nullptr) {
    m_tin->sampleSegment(from.x, from.y, to.x, to.y, points);
    return Oxad::eOk;
  }
  if (!m_hasPlane) return Oxad::eInvalidInput;
  for (const OxGePoint3d& end : {from, to}) {
    double z = 0.0;
    getElevationAt(end.x, end.y, z);
    points.emplace_back(end.x, end.y, z);
  }
  return Oxad::eOk;
}
