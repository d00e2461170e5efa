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
  m_vertices = std::move(vertices);
  m_startStation = startStation;
  return Oxad::eOk;
}

bool PnDbAlignment::stationAt(const OxGePoint2d& point, double& station) const {
  double best = std::numeric_limits<double>::infinity();
  double along = 0.0;
  for (std::size_t i = 1; i < m_vertices.size(); ++i) {
    const OxGeLineSeg2d leg(m_vertices[i - 1], m_vertices[i]);
    const double t = std::clamp(leg.paramOf(point), 0.0, 1.0);
    const double distance = leg.evalPoint(t).distanceTo(point);
    if (distance < best) {
      best = distance;
      station = m_startStation + along + t * leg.length();
    }
    along += leg.length();
  }
  return m_vertices.size() > 1;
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
  for (std::size_t i = 1; i < m_vertices.size(); ++i) {
    OxGePoint2d point;
    if (segment.intersectWith(OxGeLineSeg2d(m_vertices[i - 1], m_vertices[i]), point))
      found.emplace_back(segment.paramOf(point), point);
  }
  appendInOrder(found, points);
}

void PnDbAlignment::intersectWithArc(const OxGeCircArc2d& arc, std::vector<OxGePoint2d>& points) const {
  std::vector<std::pair<double, OxGePoint2d>> found;
  for (std::size_t i = 1; i < m_vertices.size(); ++i) {
    int count = 0;
    OxGePoint2d first;
    OxGePoint2d second;
    if (!arc.intersectWith(OxGeLineSeg2d(m_vertices[i - 1], m_vertices[i]), count, first, second)) continue;
    found.emplace_back(arc.paramOf(first), first);
    if (count > 1) found.emplace_back(arc.paramOf(second), second);
  }
  appendInOrder(found, points);
}

// --- Station queries. ---------------------------------------------------------------------

Oxad::ErrorStatus PnDbAlignment::getStationOffset(double x, double y, double& station, double& offset,
                                                  double tolerance) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (m_vertices.size() < 2) return Oxad::eInvalidInput;
  const OxGePoint2d point(x, y);
  double best = std::numeric_limits<double>::infinity();
  double along = 0.0;
  double foundStation = 0.0;
  double foundOffset = 0.0;
  bool beyond = false;
  const std::size_t last = m_vertices.size() - 1;
  for (std::size_t i = 1; i <= last; ++i) {
    const OxGeLineSeg2d leg(m_vertices[i - 1], m_vertices[i]);
    const double length = leg.length();
    if (length <= 0.0) continue;
    const double raw = leg.paramOf(point) * length;
    const double t = std::clamp(raw, 0.0, length);
    const OxGePoint2d foot = leg.evalPoint(t / length);
    const double distance = foot.distanceTo(point);
    if (distance < best) {
      best = distance;
      foundStation = m_startStation + along + t;
      const OxGeVector2d direction = (m_vertices[i] - m_vertices[i - 1]) / length;
      const OxGeVector2d toPoint = point - foot;
      // Right of the direction of travel is positive.
      const double cross = direction.x * toPoint.y - direction.y * toPoint.x;
      foundOffset = cross > 0.0 ? -distance : distance;
      beyond = (i == 1 && raw < -tolerance) || (i == last && raw > length + tolerance);
    }
    along += length;
  }
  if (beyond || best == std::numeric_limits<double>::infinity()) return Oxad::eInvalidInput;
  station = foundStation;
  offset = foundOffset;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::getStartStation(double& station) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (m_vertices.size() < 2) return Oxad::eInvalidInput;
  station = m_startStation;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::getEndStation(double& station) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (m_vertices.size() < 2) return Oxad::eInvalidInput;
  double length = 0.0;
  for (std::size_t i = 1; i < m_vertices.size(); ++i) length += m_vertices[i - 1].distanceTo(m_vertices[i]);
  station = m_startStation + length;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::getPointAtStation(double station, OxGePoint3d& point, OxGeVector3d& direction) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const double tolerance = OxGeContext::gTol.equalPoint();
  double along = station - m_startStation;
  if (m_vertices.size() < 2 || along < -tolerance) return Oxad::eInvalidInput;
  for (std::size_t i = 1; i < m_vertices.size(); ++i) {
    const double length = m_vertices[i - 1].distanceTo(m_vertices[i]);
    if (length <= 0.0) continue;
    if (along <= length + tolerance) {
      const OxGeVector2d unit = (m_vertices[i] - m_vertices[i - 1]) / length;
      const OxGePoint2d at = m_vertices[i - 1] + unit * std::clamp(along, 0.0, length);
      point = OxGePoint3d(at.x, at.y, 0.0);
      direction = OxGeVector3d(unit.x, unit.y, 0.0);
      return Oxad::eOk;
    }
    along -= length;
  }
  return Oxad::eInvalidInput;
}

Oxad::ErrorStatus PnDbAlignment::intersectWith(const OxDbEntity* entity, OxDb::Intersect type,
                                               std::vector<OxGePoint3d>& points) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  OxDbPolyline legs;
  for (const OxGePoint2d& vertex : m_vertices) legs.addVertexAt(legs.numVerts(), vertex);
  return legs.intersectWith(entity, type, points);
}
