// OxDbSpatialFilter.cpp — clip volumes of rectangular boundaries against boxes.
#include "ox/OxDbSpatialFilter.h"

#include <algorithm>
#include <cmath>

#include "ox/OxGeArbitraryAxis.h"
#include "ox/OxGePoint3d.h"

Oxad::ErrorStatus OxDbSpatialFilter::setDefinition(const std::vector<OxGePoint2d>& boundary, const OxGeVector3d& normal,
                                                   double elevation, double frontClip, double backClip, bool enabled) {
  if (boundary.size() < 2 || normal.length() == 0.0 || backClip > frontClip) return Oxad::eInvalidInput;
  if (boundary.size() > 2) return Oxad::eNotImplemented;
  m_normal = normal.normal();
  m_xAxis = OxGeArbitraryAxis::xAxisOf(m_normal);
  m_yAxis = m_normal.crossProduct(m_xAxis).normal();
  m_low = OxGePoint2d(std::min(boundary[0].x, boundary[1].x), std::min(boundary[0].y, boundary[1].y));
  m_high = OxGePoint2d(std::max(boundary[0].x, boundary[1].x), std::max(boundary[0].y, boundary[1].y));
  m_elevation = elevation;
  m_front = frontClip;
  m_back = backClip;
  m_enabled = enabled;
  m_defined = true;
  return Oxad::eOk;
}

bool OxDbSpatialFilter::clipVolumeIntersectsExtents(const OxGeExtents3d& extents) const {
  if (!extents.isValid()) return false;
  if (!m_defined || !m_enabled) return true;
  // The box's span along each axis of the plane's frame: the box centre's coordinate plus
  // or minus the half sizes projected onto the axis. (The clip volume is a box in that frame,
  // so the spans overlapping on all three axes is the whole test.)
  const OxGePoint3d centre = extents.center();
  const OxGeVector3d half = (extents.maxPoint() - extents.minPoint()) * 0.5;
  const auto spanOn = [&](const OxGeVector3d& axis, double& low, double& high) {
    const double middle = (centre - OxGePoint3d::kOrigin).dotProduct(axis);
    const double reach = std::fabs(half.x * axis.x) + std::fabs(half.y * axis.y) + std::fabs(half.z * axis.z);
    low = middle - reach;
    high = middle + reach;
  };
  double low = 0.0;
  double high = 0.0;
  spanOn(m_xAxis, low, high);
  if (high < m_low.x || low > m_high.x) return false;
  spanOn(m_yAxis, low, high);
  if (high < m_low.y || low > m_high.y) return false;
  spanOn(m_normal, low, high);
  // Front and back clips are distances from the plane along its normal.
  const double front = m_elevation + m_front;
  const double back = m_elevation + m_back;
  return !(high < back || low > front);
}
