// PnDbBaseline.cpp — runtime class of PnDbBaseline, stored in drawings as "PN_LAND_BASELINE".
#include "land/PnDbBaseline.h"

#include <limits>

#include "land/PnLandModuleLoad.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeTol.h"
#include "ox/OxRxClass.h"

// Keeps a plan path of straight legs with a start station and answers questions about it both
// ways, from a point to a station and from a station to a vertex. setPath supplies the path, and
// the queries leave the measuring to m_path or walk its vertices themselves. Results go out
// through reference arguments that are written only after the checks have passed, so a refused
// call leaves them as they were.
OX_DEFINE_MEMBERS_EX(PnDbBaseline, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbBaseline::create,
                     L"PN_LAND_BASELINE", kPnLandAppName)

namespace {

OxGePoint3d at(const OxGePoint2d& point) { return {point.x, point.y, 0.0}; }
OxGeVector3d along(const OxGeVector2d& direction) { return {direction.x, direction.y, 0.0}; }

}  // namespace

Oxad::ErrorStatus PnDbBaseline::setPath(std::vector<OxGePoint2d> vertices, double startStation) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_path.vertices = std::move(vertices);
  m_path.startStation = startStation;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbBaseline::getPlanPath(OxDbPolyline& path) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  m_path.toPolyline(path);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbBaseline::project(const OxGePoint3d& point, bool limited, OxGePoint3d& foot, double& station,
                                        OxGeVector3d& direction) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const std::optional<PnLandPath::Foot> found =
      m_path.nearest(point.convert2d(), OxGeContext::gTol.equalPoint(), !limited);
  // With limited set, a foot beyond the path's ends is refused here; otherwise it is accepted with
  // the station that nearest gives it.
  if (!found || (limited && found->beyond)) return Oxad::eInvalidInput;
  foot = at(found->point);
  station = found->station;
  direction = along(found->direction);
  return Oxad::eOk;
}

int PnDbBaseline::sideCount(double) const {
  return assertReadEnabled() == Oxad::eOk ? static_cast<int>(m_path.vertices.size()) : 0;
}

Oxad::ErrorStatus PnDbBaseline::pointIndexBefore(double station, int& index) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!m_path.hasLeg()) return Oxad::eInvalidInput;
  // Before the start the first point, past the end the last.
  const double tolerance = OxGeContext::gTol.equalPoint();
  double reached = m_path.startStation;
  int found = 0;
  // Adds up leg lengths until the sum passes the station. With vertices (0,0), (100,0), (100,50)
  // and start station 1000 the points lie at 1000, 1100 and 1150: station 1120 stops at 1150 and
  // gives 1, station 900 stops at once and gives 0, and station 2000 runs out of points and gives
  // 2. The tolerance lets a station a hair short of a vertex still reach it.
  for (std::size_t i = 1; i < m_path.vertices.size(); ++i) {
    reached += m_path.vertices[i - 1].distanceTo(m_path.vertices[i]);
    if (reached > station + tolerance) break;
    found = static_cast<int>(i);
  }
  index = found;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbBaseline::getPoints(int k, std::array<OxGePoint2d, 4>& points) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // Widening k before adding 4 keeps the sum from overflowing an int. With 6 vertices k = 2 passes
  // (2 + 4 = 6) and k = 3 does not.
  if (k < 0 || static_cast<std::size_t>(k) + 4 > m_path.vertices.size()) return Oxad::eInvalidIndex;
  for (int i = 0; i < 4; ++i) points[static_cast<std::size_t>(i)] = m_path.vertices[static_cast<std::size_t>(k + i)];
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbBaseline::stationAtEnd(const OxGePoint3d& endPoint, double& station,
                                             OxGeVector3d& direction) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!m_path.hasLeg()) return Oxad::eInvalidInput;
  const OxGePoint2d plan = endPoint.convert2d();
  // A point equally far from both ends counts as the start, which also settles a path whose ends
  // coincide.
  const bool atStart = plan.distanceTo(m_path.vertices.front()) <= plan.distanceTo(m_path.vertices.back());
  const std::optional<PnLandPath::Foot> end = m_path.atStation(atStart ? m_path.startStation : m_path.endStation());
  if (!end) return Oxad::eInvalidInput;
  station = end->station;
  direction = along(end->direction);
  return Oxad::eOk;
}
