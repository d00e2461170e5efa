// PnLandBandRenderer.h — the land module's drawing of band ticks and of a band entry's frame.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"

class EvDisplayComponent;
class EvStreamOxad;
class PnDbProfileBandStyleSetData;
struct PnLandBandLabelContext;
struct PnLandBandStationRanges;
struct PnLandBandViewContext;

// Band styles draw their own graphics and leave ticks and the band's frame to the
// renderer, which knows how the land module lays bands out. A tick is a line across the
// band at a station; the finish draws the band's frame over the view's stations and
// records what it was handed. Both keep a record of their calls: the land module's
// labels are placed from it.
class PnLandBandRenderer {
public:
  struct Tick {
    int kind = 0;
    double station = 0.0;
    double scale = 1.0;
    OxDbObjectId partId;
  };
  struct Finish {
    int value = 0;
    OxDbObjectId partId;
  };

  // The part a tick belongs to is read from the label context, when one is attached.
  void attachLabelContext(const PnLandBandLabelContext* context) { m_labels = context; }

  // A tick of `kind` at the station, drawn with the component's properties (when it is
  // visible) and recorded in any case.
  void drawTick(EvStreamOxad* stream, int kind, double station, const PnDbProfileBandStyleSetData& entry,
                const PnLandBandStationRanges* layout, const EvDisplayComponent* component, double scale);
  // The band entry is done: its frame over the layout's stations, and the record.
  void finish(EvStreamOxad* stream, const PnLandBandViewContext& view, const PnDbProfileBandStyleSetData& entry,
              int value, const PnLandBandLabelContext& labels);

  const std::vector<Tick>& ticks() const { return m_ticks; }
  const std::vector<Finish>& finishes() const { return m_finishes; }

private:
  const PnLandBandLabelContext* m_labels = nullptr;
  std::vector<Tick> m_ticks;
  std::vector<Finish> m_finishes;
};
