// PnLandProfileBandSet.h — the land module's drawing of a profile view's bands and the gathering of their items.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxadErrorStatus.h"

class EvStreamOxad;
class PnDbProfileView;
class PnFeatureAnchorDefinition;
class PnLandBandRenderer;

// A profile view draws its band entries through their styles, in order: each entry's
// style (a band style of any kind) draws the band's own graphics and leaves ticks and the
// frame to the renderer. The layout hands the styles the view's station range, whose
// first station the band graphics count from.
class PnLandProfileBandSet {
public:
  // The view must be open for read. The first failing entry's status (an entry whose
  // style does not open as a band style gives the open's), eOk when all drew.
  static Oxad::ErrorStatus drawBands(const PnDbProfileView& view, EvStreamOxad* stream, PnLandBandRenderer& renderer);
  // The pipe and structure items of every band entry, appended in entry order (for each
  // entry its pipes, then its structures); the item key is the entry's index.
  static Oxad::ErrorStatus collectBandItems(const PnDbProfileView& view, std::vector<PnFeatureAnchorDefinition>& items);
};
