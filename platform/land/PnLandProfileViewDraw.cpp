// PnLandProfileViewDraw.cpp — frame, grid and profiles of a profile view.
#include "land/PnLandProfileViewDraw.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "ev/EvOpenScope.h"
#include "land/PnDbProfile.h"
#include "land/PnDbProfileView.h"
#include "ox/OxGiDisplayList.h"
#include "win/WinNumberText.h"

namespace {

OxGiPrimitive polyline(std::vector<OxGePoint3d> points, int color, bool closed = false) {
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::ePolyline;
  primitive.points = std::move(points);
  primitive.closed = closed;
  primitive.traits.color.setColorIndex(static_cast<std::int16_t>(color));
  return primitive;
}

// A number as a grid label: whole numbers without decimals, others with one.
std::wstring label(double value) {
  const double rounded = std::round(value);
  return winFixedWText(value, std::fabs(value - rounded) < 1e-9 ? 0 : 1);
}

OxGiPrimitive text(const OxGePoint3d& at, double height, std::wstring value, int color) {
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::eText;
  primitive.position = at;
  primitive.height = height;
  primitive.text = std::move(value);
  primitive.traits.color.setColorIndex(static_cast<std::int16_t>(color));
  return primitive;
}

// Calls `line` for the multiples of `step` strictly inside (low, high), or within [low, high]
// when `withEnds`: at most kMaxGridLines of them, the step grown through 2, 5 and 10 times
// itself and on until they fit, so a view of absurd extent (a damaged drawing's 1e156
// stations) draws a few thousand lines rather than running out of memory. Nothing for a
// step or range that is not finite.
template <class Line>
void forEachGridLine(double low, double high, double step, Line line, bool withEnds = false) {
  const double range = high - low;
  if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(range)) return;
  static constexpr double kGrowth[] = {2.0, 2.5, 2.0};
  for (int k = 0; range / step > PnLandProfileViewDraw::kMaxGridLines; ++k) step *= kGrowth[k % 3];
  const double first = std::ceil(low / step) * step;
  const double last = withEnds ? high + 1e-9 : high;
  double previous = low;
  // Far from zero a step may be below the spacing of doubles: a value that does not grow
  // ends the lines.
  for (int i = 0; i <= PnLandProfileViewDraw::kMaxGridLines + 1; ++i) {
    const double value = first + i * step;
    if (withEnds ? value > last : value >= last) break;
    if (i > 0 && value <= previous) break;
    if (!withEnds && value <= low) continue;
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
  // The grid's labels: stations under the frame, elevations left of it, in a size that
  // follows the view's size.
  const OxGePoint3d low = at(s0, e0), high = at(s1, e1);
  const double size = 0.025 * std::min(std::fabs(high.x - low.x), std::fabs(high.y - low.y));
  // A label's width, as a sans-serif face sets digits: about 0.6 of its height each.
  const auto width = [size](const std::wstring& t) { return 0.6 * size * static_cast<double>(t.size()); };
  if (size > 0.0)
    forEachGridLine(
        s0, s1, stationStep,
        [&](double s) {
          const std::wstring t = label(s);
          const OxGePoint3d p = at(s, e0);
          list.append(text({p.x - width(t) / 2, p.y - 1.4 * size, z}, size, t, kFrameColor));
        },
        true);
  if (size > 0.0)
    forEachGridLine(
        e0, e1, elevationStep,
        [&](double e) {
          const std::wstring t = label(e);
          const OxGePoint3d p = at(s0, e);
          const double left = graph.rightToLeft ? p.x + 0.4 * size : p.x - width(t) - 0.4 * size;
          list.append(text({left, p.y - 0.35 * size, z}, size, t, kFrameColor));
        },
        true);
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
