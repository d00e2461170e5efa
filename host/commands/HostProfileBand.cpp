// HostProfileBand.cpp — a pipe-network band under the demo's profile view: its drawing and its band items.
#include "HostProfileBand.h"

#include <cwchar>
#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "land/PnDbBandStyleSetData.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandProfileBandSet.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPartBase.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"
#include "win/WinNumberText.h"

namespace {

using Band = PnDbGraphProfileStylePipeNetworkBand;

// With the demo's graph origin at y = -60, the band's origin lands at -60 - 4 - 12 = -76: the gap
// and the band's own height both come off, leaving the gap free under the frame.
constexpr double kBandHeight = 12.0;
constexpr double kBandGap = 4.0;

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value, int decimals = 2) { return winFixedWText(value, decimals); }

std::wstring nameOf(const OxDbObjectId& id) {
  const EvReadScope<PnDbNetworkPartBase> part(id);
  return part.isOpen() ? std::wstring(part->getName()) : std::wstring(L"(none)");
}

// An item without the value gives 0.0, so a printed 0.00 can also mean that the item does not
// carry it.
double realOf(const PnFeatureAnchorDefinition& item, std::uint32_t id) {
  const PnAttribute* value = item.findValue(id);
  return value != nullptr ? value->realValue() : 0.0;
}

void printItem(const PnFeatureAnchorDefinition& item) {
  // Kind 0x900C is listed as a pipe and any other kind as a structure, including the 0 that stays
  // when getKind sets nothing.
  std::uint32_t kind = 0;
  item.getKind(kind);
  const PnAttribute* part = item.findValue(0x0F01781C);
  const std::wstring name = part != nullptr ? nameOf(part->objectIdValue()) : L"(none)";
  if (kind == 0x900C) {
    // An optional value: when it is absent the pipe counts as drawn along the stations.
    const PnAttribute* reversed = item.findValue(0x0301781D);
    say(L"  pipe " + name + L": stations " + number(realOf(item, 0x02017835)) + L" to " +
        number(realOf(item, 0x02017836)) + L", slope " + number(realOf(item, 0x0201783B), 4) +
        (reversed != nullptr && reversed->boolValue() ? L" (drawn against the stations)" : L""));
  } else {
    say(L"  structure " + name + L": station " + number(realOf(item, 0x0200D020)));
  }
}

}  // namespace

bool hostAddProfileBand(OxDbDatabase& db, const OxDbObjectId& viewId, const OxDbObjectId& networkId) {
  // The style is settled before the view is opened for writing, so a missing style leaves the view
  // unchanged.
  const OxDbObjectId styleId = Band::getOrCreateDefault(&db, true);
  if (styleId.isNull()) {
    say(L"band: no pipe-network band style");
    return false;
  }
  {
    // The write scope has a block of its own, so the view is closed again before it is reopened
    // for reading to collect the items.
    const EvWriteScope<PnDbProfileView> view(viewId);
    if (!view.isOpen()) {
      say(L"band: the profile view does not open");
      return false;
    }
    PnDbProfileBandStyleSetData entry;
    entry.styleId = styleId;
    entry.networkId = networkId;
    const PnLandStationElevationGraph& graph = view->graph();
    entry.origin = OxGePoint3d(graph.origin.x, graph.origin.y - kBandGap - kBandHeight, view->location().z);
    entry.height = kBandHeight;
    entry.horizontalScale = graph.horizontalScale;
    entry.flags = PnDbProfileBandStyleSetData::kShowAtStartStation | PnDbProfileBandStyleSetData::kShowAtEndStation;
    view->addBandEntry(entry);
  }
  const EvReadScope<PnDbProfileView> view(viewId);
  if (!view.isOpen()) {
    say(L"band: the profile view does not open");
    return false;
  }
  std::vector<PnFeatureAnchorDefinition> items;
  // The items are collected from the view as a whole, so the entry must already be added to it.
  PnLandProfileBandSet::collectBandItems(*view.get(), items);
  // The name serves the heading only: a network that does not open leaves it empty, and the band
  // is still listed and reported as added.
  std::wstring network;
  {
    const EvReadScope<PnDbNetwork> open(networkId);
    if (open.isOpen()) network = open->getName();
  }
  say(L"Pipe-network band of " + network + L": " + std::to_wstring(items.size()) + L" band items");
  for (const PnFeatureAnchorDefinition& item : items) printItem(item);
  return true;
}
