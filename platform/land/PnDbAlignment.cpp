// PnDbAlignment.cpp — runtime class of PnDbAlignment, stored in drawings as "PN_LAND_ALIGNMENT".
#include "land/PnDbAlignment.h"

#include "land/PnLandModuleLoad.h"
#include <algorithm>
#include <limits>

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
