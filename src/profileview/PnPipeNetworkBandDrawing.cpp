// PnPipeNetworkBandDrawing.cpp — the pipe-network band's slope lines, ticks and band items.
#include <algorithm>
#include <cmath>

#include "ev/EvStreamOxad.h"
#include "land/PnDbBandStyleSetData.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "land/PnLandBandContexts.h"
#include "land/PnLandBandRenderer.h"
#include "network/PnDbNetwork.h"
#include "ox/OxGeTol.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnGeUtils.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"
#include "structure/PnDbStructure.h"

namespace {

using Band = PnDbGraphProfileStylePipeNetworkBand;

constexpr std::uint32_t kPipeItemKind = 0x900C;
constexpr std::uint32_t kStructureItemKind = 0x900B;
constexpr std::uint32_t kItemKeyAttr = 0x01015013;
constexpr std::uint32_t kItemObjectAttr = 0x0F01781C;
constexpr std::uint32_t kItemReversedAttr = 0x0301781D;
constexpr std::uint32_t kItemFirstStationAttr = 0x02017835;
constexpr std::uint32_t kItemSecondStationAttr = 0x02017836;
constexpr std::uint32_t kItemViewStartAttr = 0x02017837;
constexpr std::uint32_t kItemCallerValueAttr = 0x02017838;
constexpr std::uint32_t kItemViewStyleValueAttr = 0x02017839;
constexpr std::uint32_t kItemLargestSlopeAttr = 0x0201783A;
constexpr std::uint32_t kItemSlopeAttr = 0x0201783B;
constexpr std::uint32_t kItemStationAttr = 0x0200D020;

constexpr int kPipeDomain = 1;
constexpr int kStructureDomain = 2;
constexpr int kFinishValue = 2;

// One point tolerance serves stations, slopes and plan lengths alike throughout the band.
double tolerance() { return OxGeContext::gTol.equalPoint(); }

// A part of the band and its id.
template <class Part>
struct Selected {
  // Not owned: the pointer is good only while the Selection that holds the opened part lives.
  const Part* part;
  OxDbObjectId id;
};

// The network parts of the view that belong to the band's network, pipes and structures
// apart, in the view's order (a part listed twice stays twice). A pass opens each part
// once: the selection keeps its parts open until it ends, and takes the pipes' slopes on
// the way.
struct Selection {
  // Holds the opens that the pointers in pipes and structures depend on, so a Selection must
  // outlive every use of them.
  std::vector<PnOpenedObject<PnDbNetworkPartBase>> opened;
  std::vector<Selected<PnDbPipe>> pipes;
  std::vector<Selected<PnDbStructure>> structures;
  PnDbNetworkPart::SlopeRange slopes;
  bool hasPipe = false;  // a pipe gave the slope range (getSlopeRange answers eOk)
};

// Fills an empty selection from the view. When the view cannot list its parts the selection stays
// empty, which callers see as a band with no pipes and no structures. A part that does not open,
// belongs to another network or is of a kind not asked for is closed again at the end of its turn.
void select(const PnDbProfileView& view, const OxDbObjectId& networkId, bool pipes, bool structures,
            Selection& selection) {
  std::vector<OxDbObjectId> profileParts;
  if (view.getPartIds(profileParts) != Oxad::eOk) return;
  std::vector<OxDbObjectId> parts;
  // The view lists its own profile parts; the network parts behind them are what carry the slope,
  // stations and network id.
  PnDbGraphProfileNetworkPart::getNetworkPartIds(profileParts, parts);
  selection.opened.reserve(parts.size());
  const double tol = tolerance();
  for (const OxDbObjectId& id : parts) {
    PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForRead);
    if (!part || part->getNetworkId() != networkId) continue;
    const int domain = part->getPartDomain();
    if (domain == kPipeDomain && pipes) {
      const PnDbPipe* pipe = PnDbPipe::cast(part.get());
      if (pipe == nullptr) continue;
      // Set for each pipe taken, even when its slope cannot be read; such a pipe is still listed
      // but adds nothing to the range.
      selection.hasPipe = true;
      double slope = 0.0;
      if (part->getSlope(slope)) selection.slopes.take(slope, tol);
      selection.pipes.push_back({pipe, id});
    } else if (domain == kStructureDomain && structures) {
      const PnDbStructure* structure = PnDbStructure::cast(part.get());
      if (structure == nullptr) continue;
      selection.structures.push_back({structure, id});
    } else {
      continue;
    }
    // The open moves into the selection after the cast pointer was stored. Were it left to end
    // with this turn of the loop, the stored pointer would refer to a closed object.
    selection.opened.push_back(std::move(part));
  }
}

// The stations the view shows: a split view's, else the view's own.
struct StationRange {
  double start = 0.0;
  double end = 0.0;
};

// For a split view the range is the hull of its pieces: items of 100 to 250 and 0 to 100 give 0 to
// 250, whatever their order. The first item seeds the search, so a split view must hold at least
// one.
StationRange viewRange(const PnDbProfileView& view) {
  if (view.isSplit()) {
    const std::vector<PnLandGraphItem>& items = view.graphItems();
    StationRange range{items.front().startStation, items.front().endStation};
    for (const PnLandGraphItem& item : items) {
      range.start = std::min(range.start, item.startStation);
      range.end = std::max(range.end, item.endStation);
    }
    return range;
  }
  return StationRange{view.graph().startStation, view.endStation()};
}

// The largest absolute slope of the pipes: the maximum, or the minimum's magnitude when
// that is larger. False when the range cannot be had (no pipe).
bool largestSlope(const Selection& selection, double& largest) {
  if (!selection.hasPipe) return false;
  const double lowest = selection.slopes.lowest;
  const double highest = selection.slopes.highest;
  // Only the lowest slope needs its magnitude taken, as the highest can be the smaller one only
  // when negative slopes prevail. A range of -0.03 to 0.02 gives 0.03, -0.01 to 0.02 gives 0.02,
  // and -0.05 to -0.01 gives 0.05.
  largest = PnGeUtils::fuzzyGreaterThan(std::fabs(lowest), highest, tolerance()) ? std::fabs(lowest) : highest;
  return true;
}

// Room for `more` elements beyond those held, at least doubling (repeated calls stay linear).
template <class T>
void reserveMore(std::vector<T>& items, std::size_t more) {
  const std::size_t needed = items.size() + more;
  // With 10 elements in a capacity of 10 and 3 more to come, this reserves 20 and not 13, so
  // adding a few items on each of many calls does not reallocate every time.
  if (needed > items.capacity()) items.reserve(std::max(needed, 2 * items.capacity()));
}

// One pipe placed on the view's stations, lower station first; the slope is positive
// when the pipe falls as the station grows.
struct PlacedPipe {
  double first = 0.0;
  double second = 0.0;
  double slope = 0.0;
  bool reversed = false;
};

// Places the pipe by its stations along the alignment and answers false when these cannot be had
// or when the pipe lies wholly before or wholly after the range. The offsets from the alignment
// are not used. On false, placed is left untouched.
bool placePipe(const PnDbPipe& pipe, const OxDbObjectId& alignmentId, const StationRange& range, double largest,
               PlacedPipe& placed) {
  OxGePoint3d start;
  OxGePoint3d end;
  double startOffset = 0.0;
  double endOffset = 0.0;
  double first = 0.0;
  double second = 0.0;
  if (pipe.getStationOffsets(alignmentId, start, end, first, second, startOffset, endOffset) != Oxad::eOk) return false;
  const double tol = tolerance();
  // Both ends must lie beyond the same limit for the pipe to drop out. One that spans the whole
  // range has an end on either side and stays.
  if (PnGeUtils::fuzzyLessThan(first, range.start, tol) && PnGeUtils::fuzzyLessThan(second, range.start, tol))
    return false;
  if (PnGeUtils::fuzzyGreaterThan(first, range.end, tol) && PnGeUtils::fuzzyGreaterThan(second, range.end, tol))
    return false;
  // Cuts the pipe to the visible stretch: in a range of 0 to 100, a pipe from -20 to 40 becomes 0
  // to 40. The slope below comes from the uncut end points, so the cut does not change it.
  first = std::clamp(first, range.start, range.end);
  second = std::clamp(second, range.start, range.end);
  double planLength = 0.0;
  pipe.getPlanLength(planLength);
  OxGePoint3d startPoint;
  OxGePoint3d endPoint;
  pipe.getStartPoint(startPoint);
  pipe.getEndPoint(endPoint);
  // A pipe with next to no plan length, such as a vertical one, would divide by zero and takes the
  // largest slope instead. Otherwise the slope is drop over plan length: from z 102 to z 100 over
  // 50 gives 0.04.
  double slope = std::fabs(planLength) <= tol ? largest : (startPoint.z - endPoint.z) / planLength;
  bool reversed = false;
  // A pipe that runs against the stations is turned round, and its slope with it: 80 to 20 at 0.04
  // becomes 20 to 80 at -0.04. The flag keeps the fact that start and end changed places. Ends
  // within the tolerance of each other are not swapped.
  if (PnGeUtils::fuzzyGreaterThan(first, second, tol)) {
    std::swap(first, second);
    slope = -slope;
    reversed = true;
  }
  placed = PlacedPipe{first, second, slope, reversed};
  return true;
}

// A structure's station when the band shows it: inside the range, and at either end
// only with that end's flag.
bool placeStructure(const PnDbStructure& structure, OxDbObjectId alignmentId, const StationRange& range,
                    std::uint32_t flags, double& station) {
  // Required by the call but not used: a structure is judged by its station alone, however far it
  // stands from the alignment.
  double offset = 0.0;
  if (!structure.getStationOffset(station, offset, alignmentId)) return false;
  const double tol = tolerance();
  // A station within the tolerance outside the range is not dropped here but counts as lying on
  // that end, so the flag tests below decide about it.
  if (PnGeUtils::fuzzyLessThan(station, range.start, tol) || PnGeUtils::fuzzyGreaterThan(station, range.end, tol))
    return false;
  // Interior stations need no flag. In a range of 0 to 100 a structure at 40 shows whatever the
  // flags are, while one at 0 needs kShowAtStartStation and one at 100 needs kShowAtEndStation.
  if (PnGeUtils::fuzzyEqual(station, range.start, tol) && (flags & PnDbProfileBandStyleSetData::kShowAtStartStation) == 0)
    return false;
  if (PnGeUtils::fuzzyEqual(station, range.end, tol) && (flags & PnDbProfileBandStyleSetData::kShowAtEndStation) == 0)
    return false;
  return true;
}

// Sets what is the same for a whole run of items. The caller adds the reference to the view and
// the attributes of each part.
PnFeatureAnchorDefinition itemTemplate(std::uint32_t kind, std::int64_t context, std::vector<std::uint32_t> keys) {
  PnFeatureAnchorDefinition item;
  item.setKind(kind);
  item.setOwner(OxDbObjectId::kNull);
  item.setContext(context);
  item.setKeyAttributeIds(std::move(keys));
  return item;
}

// The band value of the view's style; 0 when the style cannot be opened.
double viewStyleBandValue(const PnDbProfileView& view) {
  const PnOpenedObject<PnDbProfileViewStyle> style(view.styleId(), OxDb::kForRead);
  if (!style) return 0.0;
  PnAttribute value(PnDbProfileViewStyle::kBandValueAttr);
  // The kind is tested as well as the read, so a value of another kind gives 0 and is never taken
  // as a real.
  if (style->getAttribute(value, nullptr) == 0 || value.kind() != PnAttribute::eReal) return 0.0;
  return value.realValue();
}

// A missing component counts as hidden here. drawBand treats the structure ticks differently and
// tests that component itself.
bool shows(const EvDisplayComponent* component) { return component != nullptr && component->isVisible(); }

}  // namespace

// Appends one item for each pipe that can be placed on the view and leaves the items already held
// in place. A null view is the only input answered with an error; a network without pipes gives
// eOk and no items.
Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::getPipeBandItems(
    std::uint32_t itemKey, const PnDbProfileView* view, std::int64_t context, std::int32_t, const OxDbObjectId& networkId,
    double callerValue, std::vector<PnFeatureAnchorDefinition>& items) const {
  PnFeatureAnchorDefinition item = itemTemplate(kPipeItemKind, context, {kItemKeyAttr, kItemObjectAttr});
  if (view == nullptr) return Oxad::eInvalidInput;
  Selection selection;
  select(*view, networkId, true, false, selection);
  double largest = 0.0;
  if (!largestSlope(selection, largest)) return Oxad::eOk;
  const StationRange range = viewRange(*view);
  const OxDbObjectId alignmentId = view->alignmentId();
  const double styleValue = viewStyleBandValue(*view);
  reserveMore(items, selection.pipes.size());
  item.setReference(PnvObjectPath::of(view->objectId()));  // every item refers to the view
  for (const Selected<PnDbPipe>& pipe : selection.pipes) {
    PlacedPipe placed;
    if (!placePipe(*pipe.part, alignmentId, range, largest, placed)) continue;
    // One item object serves the whole loop and is copied by push_back. Each attribute is written
    // anew on every turn, so nothing of the previous pipe remains; an attribute set only under a
    // condition would break that.
    item.setInt(kItemKeyAttr, static_cast<std::int32_t>(itemKey));
    item.setObjectId(kItemObjectAttr, pipe.id);
    item.setBool(kItemReversedAttr, placed.reversed);
    item.setReal(kItemFirstStationAttr, placed.first);
    item.setReal(kItemSecondStationAttr, placed.second);
    item.setReal(kItemViewStartAttr, range.start);
    item.setReal(kItemCallerValueAttr, callerValue);
    item.setReal(kItemViewStyleValueAttr, styleValue);
    item.setReal(kItemLargestSlopeAttr, largest);
    item.setReal(kItemSlopeAttr, placed.slope);
    items.push_back(item);
  }
  return Oxad::eOk;
}

// The counterpart for structures. No slope range is needed, so the pipes are not selected, and
// flags decide whether structures at the two ends of the view get an item.
Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::getStructureBandItems(
    std::uint32_t itemKey, const PnDbProfileView* view, std::int64_t context, std::int32_t, const OxDbObjectId& networkId,
    std::uint32_t flags, std::vector<PnFeatureAnchorDefinition>& items) const {
  PnFeatureAnchorDefinition item =
      itemTemplate(kStructureItemKind, context, {kItemKeyAttr, kItemStationAttr, kItemObjectAttr});
  if (view == nullptr) return Oxad::eInvalidInput;
  Selection selection;
  select(*view, networkId, false, true, selection);
  const StationRange range = viewRange(*view);
  const OxDbObjectId alignmentId = view->alignmentId();
  reserveMore(items, selection.structures.size());
  item.setReference(PnvObjectPath::of(view->objectId()));
  for (const Selected<PnDbStructure>& structure : selection.structures) {
    double station = 0.0;
    if (!placeStructure(*structure.part, alignmentId, range, flags, station)) continue;
    item.setInt(kItemKeyAttr, static_cast<std::int32_t>(itemKey));
    item.setReal(kItemStationAttr, station);
    item.setObjectId(kItemObjectAttr, structure.id);
    items.push_back(item);
  }
  return Oxad::eOk;
}

// Draws in a fixed order: pipes with their ticks, structures with theirs, then the renderer's
// finish with the network as the current part. The renderer works with the label context attached
// here, so labels must name the right part before each tick. Without a stream no slope lines are
// drawn, yet the renderer is still called.
Oxad::ErrorStatus PnDbGraphProfileStylePipeNetworkBand::drawBand(EvStreamOxad* stream, PnLandBandRenderer* renderer,
                                                                 const PnLandBandViewContext& viewContext,
                                                                 const PnDbBandStyleSetData* entryData,
                                                                 PnLandBandLabelContext& labels) const {
  const PnDbProfileView* view = PnDbProfileView::cast(viewContext.graph);
  const auto* entry = dynamic_cast<const PnDbProfileBandStyleSetData*>(entryData);
  if (viewContext.graph == nullptr || viewContext.layout == nullptr || renderer == nullptr || view == nullptr ||
      entry == nullptr)
    return Oxad::eInvalidInput;
  // The network stays open for the pass: its labels come last, with the finish.
  const PnOpenedObject<PnDbNetwork> network(entry->networkId, OxDb::kForRead);
  if (!network) {
    // The renderer's finish runs even without a network, so this path too ends the band before the
    // error is returned.
    renderer->finish(stream, viewContext, *entry, kFinishValue, labels);
    return Oxad::eInvalidInput;
  }
  Selection selection;
  select(*view, entry->networkId, true, true, selection);
  const EvDisplayComponent* structureTicks = getDisplayComponent(kStructureTickComponent, kPlanView);
  const EvDisplayComponent* pipeTicks = getDisplayComponent(kPipeTickComponent, kPlanView);
  const EvDisplayComponent* slopeLines = getDisplayComponent(kSlopeLineComponent, kPlanView);
  // Without this component the structures are still walked and set as current, only without a
  // tick; a component that is there but hidden skips the loop altogether.
  const bool drawStructures = structureTicks == nullptr || structureTicks->isVisible();

  double largest = 0.0;
  const bool slopesKnown = largestSlope(selection, largest);
  const double scale = stream != nullptr ? stream->styleScale() : 1.0;
  // A split piece brings its own stations. They both limit the parts and place them along the
  // band, unlike the item methods, which take the range of the view as a whole.
  const PnLandBandStationRanges& ranges =
      viewContext.split && viewContext.splitView != nullptr ? *viewContext.splitView : *viewContext.layout;
  const StationRange range{ranges.startStation, ranges.endStation};
  const double reference = ranges.secondStart;

  const double half = entry->height * 0.5;
  // Scales slopes so that the steepest reaches 90 percent of the half height. With a height of 10
  // and a largest slope of 0.03, half is 5 and k is 150, so that pipe runs from 4.5 above the
  // middle to 4.5 below. For flat pipes the factor is 1, which avoids dividing by zero.
  const double k = std::fabs(largest) <= tolerance() ? 1.0 : 0.9 * half / largest;
  // The reference station falls on the origin: with a reference of 100, a horizontal scale of 2
  // and an origin x of 50, station 130 lands at 110.
  const auto x = [&](double station) { return (station - reference) * entry->horizontalScale + entry->origin.x; };
  const OxDbObjectId alignmentId = view->alignmentId();

  renderer->attachLabelContext(&labels);
  // A slope line and two ticks a pipe, a tick a structure, and the band frame.
  if (OxGiDisplayList* list = stream != nullptr ? stream->displayList() : nullptr)
    list->reserveMore(3 * selection.pipes.size() + selection.structures.size() + 1);
  if (slopesKnown) {
    for (const Selected<PnDbPipe>& pipe : selection.pipes) {
      labels.setCurrent(IPnAttributeBin::of(pipe.part), pipe.id);
      // Cleared before placing, so the direction of the previous pipe does not carry over to one
      // that cannot be placed.
      labels.reversed = false;
      PlacedPipe placed;
      if (!placePipe(*pipe.part, alignmentId, range, largest, placed)) continue;
      labels.reversed = placed.reversed;
      const double middle = entry->origin.y + half;
      // restoreComponent pairs with an applyComponent that succeeded, so it belongs inside this
      // branch.
      if (stream != nullptr && shows(slopeLines) && stream->applyComponent(slopeLines, kSlopeLineComponent)) {
        // The line tilts about the middle of the band and shows slope, not elevation. With k at
        // 150, a slope of 0.02 starts 3 above the middle and ends 3 below it, so a pipe that falls
        // with the stations also falls on the drawing.
        stream->line(OxGePoint3d(x(placed.first), middle + placed.slope * k, entry->origin.z),
                     OxGePoint3d(x(placed.second), middle - placed.slope * k, entry->origin.z));
        stream->restoreComponent();
      }
      if (shows(pipeTicks)) renderer->drawTick(stream, kPipeTickKind, placed.first, *entry, &ranges, pipeTicks, scale);
      if (shows(pipeTicks)) renderer->drawTick(stream, kPipeTickKind, placed.second, *entry, &ranges, pipeTicks, scale);
    }
  }
  if (drawStructures) {
    for (const Selected<PnDbStructure>& structure : selection.structures) {
      double station = 0.0;
      if (!placeStructure(*structure.part, alignmentId, range, entry->flags, station)) continue;
      // Set only once the structure is known to show, just before its tick.
      labels.setCurrent(IPnAttributeBin::of(structure.part), structure.id);
      if (structureTicks != nullptr)
        renderer->drawTick(stream, kStructureTickKind, station, *entry, &ranges, structureTicks, scale);
    }
  }
  // The finish works on behalf of the network, no longer of the last pipe or structure drawn.
  labels.setCurrent(IPnAttributeBin::of(network.get()), entry->networkId);
  renderer->finish(stream, viewContext, *entry, kFinishValue, labels);
  // The context belongs to the caller and outlives this call, while the network closes on return.
  // The pointer is therefore cleared and the renderer lets go of the context.
  labels.currentPart = nullptr;
  renderer->attachLabelContext(nullptr);
  return Oxad::eOk;
}
