// PnLandProfileViewDraw.cpp — frame, grid and profiles of a profile view.
#include "land/PnLandProfileViewDraw.h"

#include <algorithm>
#include <cmath>
#include <new>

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

// Calls `line` for the multiples of `step` strictly inside (low, high): at most
// kMaxGridLines of them, the step grown through 2, 5 and 10 times itself and on until they
// fit, so a view of absurd extent (a damaged drawing's 1e156 stations) draws a few thousand
// lines rather than running out of memory. Nothing for a step or range that is not finite.
template <class Line>
void forEachGridLine(double low, double high, double step, Line line) {
  const double range = high - low;
  if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(range)) return;
  static constexpr double kGrowth[] = {2.0, 2.5, 2.0};
  for (int k = 0; range / step > PnLandProfileViewDraw::kMaxGridLines; ++k) step *= kGrowth[k % 3];
  const double first = std::ceil(low / step) * step;
  double previous = low;
  // Far from zero a step may be below the spacing of doubles: a value that does not grow
  // ends the lines.
  for (int i = 0; i <= PnLandProfileViewDraw::kMaxGridLines; ++i) {
    const double value = first + i * step;
    if (value >= high) break;
    if (value <= previous) {
      if (i > 0) break;
      continue;
    }
    line(value);
    previous = value;
  }
}

}  // namespace

bool PnLandProfileViewDraw::draw(const PnDbProfileView& view, const std::vector<OxDbObjectId>& profileIds,
                                 double stationStep, double elevationStep, OxGiDisplayList& list) {
  // What was drawn before memory ran out stays in the list; the view answers false.
  try {
    return drawBounded(view, profileIds, stationStep, elevationStep, list);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool PnLandProfileViewDraw::drawBounded(const PnDbProfileView& view, const std::vector<OxDbObjectId>& profileIds,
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
  forEachGridLine(s0, s1, stationStep, [&](double s) { list.append(polyline({at(s, e0), at(s, e1)}, kGridColor)); });
  forEachGridLine(e0, e1, elevationStep, [&](double e) { list.append(polyline({at(s0, e), at(s1, e)}, kGridColor)); });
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
