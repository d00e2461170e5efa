// PnLandProfileBandSet.cpp — drawing a profile view's bands.
#include "land/PnLandProfileBandSet.h"

#include "ev/EvOpenScope.h"
#include "land/PnDbGraphStyleProfileBands.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandBandContexts.h"
#include "pnv/PnFeatureAnchorDefinition.h"

namespace {

// Walks a profile view's band entries, opening each entry's style to draw the band or to gather
// its pipe and structure items. Both walks go on after a failing entry and return the first
// failure, so one bad style does not hide the bands after it. Drawing passes every style the same
// view context, while each entry gets fresh labels.
PnLandBandStationRanges rangesOf(const PnDbProfileView& view) {
  const double start = view.graph().startStation;
  return PnLandBandStationRanges{start, view.endStation(), start, view.endStation()};
}

}  // namespace

Oxad::ErrorStatus PnLandProfileBandSet::drawBands(const PnDbProfileView& view, EvStreamOxad* stream,
                                                  PnLandBandRenderer& renderer) {
  const PnLandBandStationRanges layout = rangesOf(view);
  PnLandBandViewContext context;
  context.graph = &view;
  // The context holds a pointer to this local, so `layout` has to live until the last band is
  // drawn.
  context.layout = &layout;
  Oxad::ErrorStatus result = Oxad::eOk;
  for (const PnDbProfileBandStyleSetData& entry : view.bandEntries()) {
    const EvReadScope<PnDbGraphStyleProfileBands> style(entry.styleId);
    // This status stands as the entry's result when the style does not open.
    Oxad::ErrorStatus es = style.status();
    if (style.isOpen()) {
      PnLandBandLabelContext labels;
      es = style->drawBand(stream, &renderer, context, &entry, labels);
    }
    if (es != Oxad::eOk && result == Oxad::eOk) result = es;
  }
  return result;
}

Oxad::ErrorStatus PnLandProfileBandSet::collectBandItems(const PnDbProfileView& view,
                                                         std::vector<PnFeatureAnchorDefinition>& items) {
  Oxad::ErrorStatus result = Oxad::eOk;
  std::uint32_t key = 0;
  for (const PnDbProfileBandStyleSetData& entry : view.bandEntries()) {
    const EvReadScope<PnDbGraphStyleProfileBands> style(entry.styleId);
    Oxad::ErrorStatus es = style.status();
    if (style.isOpen()) {
      es = style->getPipeBandItems(key, &view, 0, 0, entry.networkId, 0.0, items);
      // Structures are asked for only when the pipes succeeded; items appended before a failure
      // stay in the list.
      if (es == Oxad::eOk) es = style->getStructureBandItems(key, &view, 0, 0, entry.networkId, entry.flags, items);
    }
    if (es != Oxad::eOk && result == Oxad::eOk) result = es;
    // The key moves on for failed entries too, so it keeps matching the entry's index.
    ++key;
  }
  return result;
}
