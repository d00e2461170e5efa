// PnLandProfileViewDraw.cpp — frame, grid and profiles of a profile view.
#include "land/PnLandProfileViewDraw.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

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

// A number as a grid label: whole numbers without decimals, others with one.
std::wstring label(double value) {
  wchar_t text[32];
  const double rounded = std::round(value);
  std::swprintf(text, 32, std::fabs(value - rounded) < 1e-9 ? L"%.0f" : L"%.1f", value);
  return text;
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
  // The grid's labels: stations under the frame, elevations left of it, in a size that
  // follows the view's size.
  const OxGePoint3d low = at(s0, e0), high = at(s1, e1);
  const double size = 0.025 * std::min(std::fabs(high.x - low.x), std::fabs(high.y - low.y));
  // A label's width, as a sans-serif face sets digits: about 0.6 of its height each.
  const auto width = [size](const std::wstring& t) { return 0.6 * size * static_cast<double>(t.size()); };
  if (stationStep > 0.0 && size > 0.0)
    for (double s = std::ceil(s0 / stationStep) * stationStep; s <= s1 + 1e-9; s += stationStep) {
      const std::wstring t = label(s);
      const OxGePoint3d p = at(s, e0);
      list.append(text({p.x - width(t) / 2, p.y - 1.4 * size, z}, size, t, kFrameColor));
    }
  if (elevationStep > 0.0 && size > 0.0)
    for (double e = std::ceil(e0 / elevationStep) * elevationStep; e <= e1 + 1e-9; e += elevationStep) {
      const std::wstring t = label(e);
      const OxGePoint3d p = at(s0, e);
      const double left = graph.rightToLeft ? p.x + 0.4 * size : p.x - width(t) - 0.4 * size;
      list.append(text({left, p.y - 0.35 * size, z}, size, t, kFrameColor));
    }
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
