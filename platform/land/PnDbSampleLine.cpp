// PnDbSampleLine.cpp — runtime class of PnDbSampleLine, stored in drawings as "PN_LAND_SAMPLE_LINE".
#include "land/PnDbSampleLine.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeTol.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbSampleLine, PnDbGeo, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSampleLine::create,
                     L"PN_LAND_SAMPLE_LINE", kPnLandAppName)

Oxad::ErrorStatus PnDbSampleLine::setGeometry(const std::vector<OxGePoint2d>& left, const OxGePoint2d& centre,
                                              const std::vector<OxGePoint2d>& right) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnLandPath path;
  path.vertices.assign(left.rbegin(), left.rend());
  path.vertices.push_back(centre);
  path.vertices.insert(path.vertices.end(), right.begin(), right.end());
  if (path.length() <= OxGeContext::gTol.equalPoint()) return Oxad::eInvalidInput;
  // The first vertex lies as far before the centre as the left legs are long.
  double leftLength = 0.0;
  for (std::size_t i = 0; i < left.size(); ++i)
    leftLength += path.vertices[i].distanceTo(path.vertices[i + 1]);
  path.startStation = -leftLength;
  m_path = std::move(path);
  return Oxad::eOk;
}

double PnDbSampleLine::offsetOfVertex(int index) const {
  if (assertReadEnabled() != Oxad::eOk || index < 0 || index >= static_cast<int>(m_path.vertices.size())) return 0.0;
  double offset = m_path.startStation;
  for (int i = 0; i < index; ++i) offset += m_path.vertices[i].distanceTo(m_path.vertices[i + 1]);
  return offset;
}

Oxad::ErrorStatus PnDbSampleLine::getGeomExtents(OxGeExtents3d& extents) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!m_path.hasLeg()) return Oxad::eInvalidExtents;
  OxGeExtents3d box;
  for (const OxGePoint2d& p : m_path.vertices) box.addPoint({p.x, p.y, 0.0});
  extents = box;
  return Oxad::eOk;
}

// --- Projection of a point onto the line. -----------------------------------------------

Oxad::ErrorStatus PnDbSampleLine::projectPoint(const OxGePoint3d& point, OxGePoint3d& projected, double& offset,
                                               OxGeVector3d& direction, bool* beyond) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const auto foot = m_path.nearest(OxGePoint2d(point.x, point.y), OxGeContext::gTol.equalPoint(), false);
  if (!foot) return Oxad::eInvalidInput;
  projected = OxGePoint3d(foot->point.x, foot->point.y, 0.0);
  offset = foot->station;
  direction = OxGeVector3d(foot->direction.x, foot->direction.y, 0.0);
  if (beyond != nullptr) {
    // The legs' own nearest point stops at the ends; past them the point lies beyond.
    const auto extended = m_path.nearest(OxGePoint2d(point.x, point.y), OxGeContext::gTol.equalPoint(), true);
    *beyond = extended && extended->beyond;
  }
  return Oxad::eOk;
}
