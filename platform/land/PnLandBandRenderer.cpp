// PnLandBandRenderer.cpp — band ticks and band frames.
#include "land/PnLandBandRenderer.h"

#include "ev/EvStreamOxad.h"
#include "land/PnDbBandStyleSetData.h"
#include "land/PnLandBandContexts.h"

namespace {

// The drawing x of a station: band graphics count from the second range's first value.
double bandX(double station, const PnDbProfileBandStyleSetData& entry, const PnLandBandStationRanges* layout) {
  // With secondStart 100, a horizontal scale of 2 and an origin x of 10, station 150 lands at (150
  // - 100) * 2 + 10 = 110. Without a layout, stations count from 0.
  const double reference = layout != nullptr ? layout->secondStart : 0.0;
  return (station - reference) * entry.horizontalScale + entry.origin.x;
}

}  // namespace

void PnLandBandRenderer::drawTick(EvStreamOxad* stream, int kind, double station,
                                  const PnDbProfileBandStyleSetData& entry, const PnLandBandStationRanges* layout,
                                  const EvDisplayComponent* component, double scale) {
  // Recorded before the drawing tests, so a null stream or a component that is not applied still
  // leaves a tick. The part id is the context's at this moment, so the caller must set the current
  // part first; with no context the id is null.
  m_ticks.push_back(Tick{kind, station, scale, m_labels != nullptr ? m_labels->currentPartId : OxDbObjectId()});
  if (stream == nullptr || !stream->applyComponent(component, 0)) return;
  const double x = bandX(station, entry, layout);
  stream->line(OxGePoint3d(x, entry.origin.y, entry.origin.z), OxGePoint3d(x, entry.origin.y + entry.height, entry.origin.z));
  // Reached only after applyComponent succeeded, which keeps apply and restore paired.
  stream->restoreComponent();
}

void PnLandBandRenderer::finish(EvStreamOxad* stream, const PnLandBandViewContext& view,
                                const PnDbProfileBandStyleSetData& entry, int value,
                                const PnLandBandLabelContext& labels) {
  m_finishes.push_back(Finish{value, labels.currentPartId});
  // A split view's ranges are used only when the view is split and they are given; otherwise the
  // whole layout's are.
  const PnLandBandStationRanges* ranges = view.split && view.splitView != nullptr ? view.splitView : view.layout;
  if (stream == nullptr || ranges == nullptr) return;
  // The same ranges supply both the station and the reference, so a split view's frame counts from
  // its own secondStart.
  const double left = bandX(ranges->startStation, entry, ranges);
  const double right = bandX(ranges->endStation, entry, ranges);
  const double z = entry.origin.z;
  stream->polyline({OxGePoint3d(left, entry.origin.y, z), OxGePoint3d(right, entry.origin.y, z),
                    OxGePoint3d(right, entry.origin.y + entry.height, z), OxGePoint3d(left, entry.origin.y + entry.height, z)},
                   true);
}
