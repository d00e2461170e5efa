// PnLandProfileViewDraw.cpp — frame, grid and profiles of a profile view.
#include "land/PnLandProfileViewDraw.h"

#include <algorithm>
#include <cmath>

#include "ev/EvOpenScope.h"
#include "land/PnDbProfile.h"
#include "land/PnDbProfileView.h"
#include "ox/OxGiDisplayList.h"

namespace {

OxGiPrimitive polyline(std::vector<OxGePoint3d> points, int color, bool closed = false) {
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::ePolyline;
  primitive.points = std::move(points);
  primitive.closed = closed;
  primitive.traits.color.setColorIndex(static_cast<std::int16_t>(color));
  return primitive;
}

}  // namespace

bool PnLandProfileViewDraw::draw(const PnDbProfileView& view, const std::vector<OxDbObjectId>& profileIds,
                                 double stationStep, double elevationStep, OxGiDisplayList& list) {
  const PnLandStationElevationGraph& graph = view.graph();
  const double s0 = graph.startStation;
  const double s1 = view.endStation();
  const double e0 = graph.datumElevation;
  const double e1 = view.topElevation();
  if (!(s1 > s0) || !(e1 > e0)) return false;
  const double z = view.location().z;
  const auto at = [&](double station, double elevation) {
    const OxGePoint2d p = graph.toDrawingPoint(station, elevation);
    return OxGePoint3d(p.x, p.y, z);
  };
  // Grid first, so the frame and the profiles are drawn over it.
  if (stationStep > 0.0)
    for (double s = std::ceil(s0 / stationStep) * stationStep; s < s1; s += stationStep)
      if (s > s0) list.append(polyline({at(s, e0), at(s, e1)}, kGridColor));
  if (elevationStep > 0.0)
    for (double e = std::ceil(e0 / elevationStep) * elevationStep; e < e1; e += elevationStep)
      if (e > e0) list.append(polyline({at(s0, e), at(s1, e)}, kGridColor));
  list.append(polyline({at(s0, e0), at(s1, e0), at(s1, e1), at(s0, e1)}, kFrameColor, true));
  for (const OxDbObjectId& id : profileIds) {
    const EvReadScope<PnDbProfile> profile(id);
    if (!profile.isOpen()) continue;
    std::vector<OxGePoint3d> points;
    double elevation = 0.0;
    if (profile->elevationAt(s0, elevation)) points.push_back(at(s0, elevation));
    for (const OxGePoint2d& vertex : profile->vertices())
      if (vertex.x > s0 && vertex.x < s1) points.push_back(at(vertex.x, vertex.y));
    if (profile->elevationAt(s1, elevation)) points.push_back(at(s1, elevation));
    if (points.size() >= 2) list.append(polyline(std::move(points), kProfileColor));
  }
  return true;
}
