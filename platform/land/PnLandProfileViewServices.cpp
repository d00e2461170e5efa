// PnLandProfileViewServices.cpp — graph items, the clip rectangle of a view's ranges, the scale update and the view filter.
#include "land/PnLandProfileViewServices.h"

#include "ox/OxDbDatabase.h"

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "ev/EvPlanOutline.h"
#include "ev/EvViewFilter.h"

namespace {

// Turns a profile view's graph and ranges into graph items, drawing rectangles and a clip outline,
// and remembers the last scale given for each view. The geometry functions work from the view or
// item passed in and keep nothing. The scales sit in one map shared by the whole process, and
// updateScale and lastScale both hold this mutex while they use it.
std::mutex g_scaleMutex;
// Keyed by drawing and handle, not by id: an id outlives neither its drawing nor its object.
using ScaleKey = std::pair<const OxDbDatabase*, std::uint64_t>;
std::map<ScaleKey, double>& scales() {
  static std::map<ScaleKey, double> values;
  return values;
}
ScaleKey keyOf(const OxDbObjectId& id) { return {id.database(), id.handle().value()}; }

// Both ranges must have an end strictly above their start; an equal, lower or NaN end counts as
// open.
bool hasClosedRanges(const PnDbProfileView& view) {
  return view.endStation() > view.graph().startStation && view.topElevation() > view.graph().datumElevation;
}

}  // namespace

bool PnLandProfileViewServices::getProfileViewIds(const OxDbDatabase* db, std::vector<OxDbObjectId>& ids) {
  // Clearing first means a null drawing leaves an empty list, not the caller's old ids.
  ids.clear();
  if (db == nullptr) return false;
  db->appendObjectIdsOfClass(PnDbProfileView::desc(), ids);
  return !ids.empty();
}

std::vector<PnLandGraphItem> PnLandProfileViewServices::graphItems(const PnDbProfileView& view) {
  if (view.isSplit()) return view.graphItems();
  PnLandGraphItem whole;
  whole.graph = view.graph();
  // A large finite number, unlike infinity, keeps later differences and products from turning into
  // NaN.
  constexpr double kOpen = 1e20;
  whole.startStation = view.graph().startStation;
  // Each range is tested by itself, so a view can have a closed station range and still run open
  // in elevation.
  whole.endStation = view.endStation() > whole.startStation ? view.endStation() : kOpen;
  whole.minElevation = view.graph().datumElevation;
  whole.maxElevation = view.topElevation() > whole.minElevation ? view.topElevation() : kOpen;
  return {whole};
}

void PnLandProfileViewServices::itemCorners(const PnLandGraphItem& item, OxGePoint2d& a, OxGePoint2d& b) {
  a = item.graph.toDrawingPoint(item.startStation, item.maxElevation);
  b = item.graph.toDrawingPoint(item.endStation, item.minElevation);
}

void PnLandProfileViewServices::itemExtents(const PnLandGraphItem& item, OxGePoint2d& min, OxGePoint2d& max) {
  OxGePoint2d a, b;
  itemCorners(item, a, b);
  // A mirrored graph swaps the corners' x order, so the smaller and larger values are sorted out
  // here.
  min = OxGePoint2d(std::min(a.x, b.x), std::min(a.y, b.y));
  max = OxGePoint2d(std::max(a.x, b.x), std::max(a.y, b.y));
}

Oxad::ErrorStatus PnLandProfileViewServices::getClipBoundary(const PnDbProfileView& view,
                                                             PnLandClipBoundary& boundary) {
  if (!hasClosedRanges(view)) return Oxad::eNotApplicable;
  const PnLandStationElevationGraph& g = view.graph();
  const OxGePoint2d a = g.toDrawingPoint(g.startStation, view.topElevation());
  const OxGePoint2d b = g.toDrawingPoint(view.endStation(), g.datumElevation);
  // The corners run from lower left up and round to lower right whichever way the graph is
  // mirrored: a = (10,8) and b = (4,2) give (4,2), (4,8), (10,8), (10,2). Only the points are
  // replaced; the matrices and flags stay as the caller had them.
  boundary.points = {OxGePoint2d(std::min(a.x, b.x), std::min(a.y, b.y)), OxGePoint2d(std::min(a.x, b.x), std::max(a.y, b.y)),
                     OxGePoint2d(std::max(a.x, b.x), std::max(a.y, b.y)), OxGePoint2d(std::max(a.x, b.x), std::min(a.y, b.y))};
  return Oxad::eOk;
}

std::unique_ptr<EvPlanOutline> PnLandProfileViewServices::boundaryOutline(const PnLandClipBoundary& boundary) {
  if (boundary.points.size() < 3) return nullptr;
  EvPlanRing ring;
  for (const OxGePoint2d& p : boundary.points) ring.appendVertex(p);
  auto outline = std::make_unique<EvPlanOutline>();
  outline->appendRing(std::move(ring));
  return outline;
}

void PnLandProfileViewServices::updateScale(const PnDbProfileView& view, int kind, double scale) {
  // Other kinds leave the remembered scale as it was.
  if (kind != 0) return;
  const std::lock_guard lock(g_scaleMutex);
  scales()[keyOf(view.objectId())] = scale;
}

double PnLandProfileViewServices::lastScale(const OxDbObjectId& viewId) {
  const std::lock_guard lock(g_scaleMutex);
  // Looking up with find, not the index operator, keeps a query from adding an entry.
  const auto found = scales().find(keyOf(viewId));
  return found == scales().end() ? 0.0 : found->second;
}

bool PnLandProfileViewServices::isViewExcluded(const EvViewFilter* filter, const PnDbProfileView& view) {
  return filter != nullptr && filter->excludes(view.objectId());
}
