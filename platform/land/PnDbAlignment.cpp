// PnDbAlignment.cpp — runtime class of PnDbAlignment, stored in drawings as "PN_LAND_ALIGNMENT".
#include "land/PnDbAlignment.h"

#include "land/PnLandModuleLoad.h"
#include <algorithm>
#include <limits>

#include "ox/OxDbPolyline.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbAlignment, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbAlignment::create,
                     L"PN_LAND_ALIGNMENT", kPnLandAppName)

Oxad::ErrorStatus PnDbAlignment::setGeometry(std::vector<OxGePoint2d> vertices, double startStation) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_path.vertices = std::move(vertices);
  m_path.startStation = startStation;
  return Oxad::eOk;
}

bool PnDbAlignment::stationAt(const OxGePoint2d& point, double& station) const {
  const std::optional<PnLandPath::Foot> foot = m_path.nearest(point, 0.0, false);
  if (foot) station = foot->station;
  return foot.has_value();
}

namespace {

// Appends the crossings (parameter along the crossing curve, point) in parameter order,
// a point within the point tolerance of the one before it taken once.
void appendInOrder(std::vector<std::pair<double, OxGePoint2d>>& found, std::vector<OxGePoint2d>& points) {
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& entry : found)
    if (points.empty() || points.back().distanceTo(entry.second) > OxGeContext::gTol.equalPoint())
      points.push_back(entry.second);
}

}  // namespace

void PnDbAlignment::intersectWithSegment(const OxGePoint2d& a, const OxGePoint2d& b,
                                         std::vector<OxGePoint2d>& points) const {
  const OxGeLineSeg2d segment(a, b);
  std::vector<std::pair<double, OxGePoint2d>> found;
  for (std::size_t i = 1; i < m_path.vertices.size(); ++i) {
    OxGePoint2d point;
    if (segment.intersectWith(OxGeLineSeg2d(m_path.vertices[i - 1], m_path.vertices[i]), point))
      found.emplace_back(segment.paramOf(point), point);
  }
  appendInOrder(found, points);
}

void PnDbAlignment::intersectWithArc(const OxGeCircArc2d& arc, std::vector<OxGePoint2d>& points) const {
  std::vector<std::pair<double, OxGePoint2d>> found;
  for (std::size_t i = 1; i < m_path.vertices.size(); ++i) {
    int count = 0;
    OxGePoint2d first;
    OxGePoint2d second;
    if (!arc.intersectWith(OxGeLineSeg2d(m_path.vertices[i - 1], m_path.vertices[i]), count, first, second)) continue;
    found.emplace_back(arc.paramOf(first), first);
    if (count > 1) found.emplace_back(arc.paramOf(second), second);
  }
  appendInOrder(found, points);
}

// --- Station queries. ---------------------------------------------------------------------

Oxad::ErrorStatus PnDbAlignment::getStationOffset(double x, double y, double& station, double& offset,
                                                  double tolerance) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const std::optional<PnLandPath::Foot> foot = m_path.nearest(OxGePoint2d(x, y), tolerance, false);
  if (!foot || foot->beyond) return Oxad::eInvalidInput;
  station = foot->station;
  offset = foot->offset;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::getStartStation(double& station) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!m_path.hasLeg()) return Oxad::eInvalidInput;
  station = m_path.startStation;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::getEndStation(double& station) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!m_path.hasLeg()) return Oxad::eInvalidInput;
  station = m_path.endStation();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::getPointAtStation(double station, OxGePoint3d& point, OxGeVector3d& direction) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const std::optional<PnLandPath::Foot> at = m_path.atStation(station);
  if (!at) return Oxad::eInvalidInput;
  point = OxGePoint3d(at->point.x, at->point.y, 0.0);
  direction = OxGeVector3d(at->direction.x, at->direction.y, 0.0);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::intersectWith(const OxDbEntity* entity, OxDb::Intersect type,
                                               std::vector<OxGePoint3d>& points) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  OxDbPolyline legs;
  m_path.toPolyline(legs);
  return legs.intersectWith(entity, type, points);
}
