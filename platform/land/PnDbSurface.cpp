// PnDbSurface.cpp — runtime class of PnDbSurface, stored in drawings as "PN_LAND_SURFACE".
#include "land/PnDbSurface.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbSurface, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSurface::create,
                     L"PN_LAND_SURFACE", kPnLandAppName)

Oxad::ErrorStatus PnDbSurface::setPlane(double z0, double gradientX, double gradientY) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_plane = Plane{z0, gradientX, gradientY};
  return markDataChanged();
}

bool PnDbSurface::findElevationAtXY(double x, double y, double& z) const {
  if (assertReadEnabled() != Oxad::eOk || !m_plane) return false;
  z = m_plane->z0 + m_plane->gx * x + m_plane->gy * y;
  return true;
}
