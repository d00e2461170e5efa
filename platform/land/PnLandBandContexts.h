// PnLandBandContexts.h — what the land module's band drawing hands to a band style besides the entry.
#pragma once
#include "ox/OxDbObjectId.h"

class IPnAttributeBin;
class OxDbObject;

// The station ranges of a view's graph layout, or of one split view: the range drawn and
// the second range pair, whose first value is the station band graphics count from.
struct PnLandBandStationRanges {
  double startStation = 0.0;
  double endStation = 0.0;
  double secondStart = 0.0;
  double secondEnd = 0.0;
};

// The view a band is drawn for: the view's graph (the profile view), its graph layout,
// the split view being drawn and whether the view is split.
struct PnLandBandViewContext {
  const OxDbObject* graph = nullptr;
  const PnLandBandStationRanges* layout = nullptr;
  const PnLandBandStationRanges* splitView = nullptr;
  bool split = false;
};

// What the band's labels refer to: the object the next tick or title belongs to (through
// its attribute bin while the object is open; its id after) and whether the current pipe
// runs against the stations.
struct PnLandBandLabelContext {
  const IPnAttributeBin* currentPart = nullptr;
  OxDbObjectId currentPartId;
  bool reversed = false;

  void setCurrent(const IPnAttributeBin* bin, const OxDbObjectId& id) {
    currentPart = bin;
    currentPartId = id;
  }
};
