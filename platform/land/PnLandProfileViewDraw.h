// PnLandProfileViewDraw.h — what a profile view draws of itself: its frame, grid and profiles.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"

class OxGiDisplayList;
class PnDbProfileView;

// Draws an open profile view's own graphics into a display list, in view coordinates at
// the view's drawing elevation: the frame around its station and elevation ranges, grid
// lines every `stationStep` and `elevationStep` (none for a step that is not positive; at
// most kMaxGridLines each way, the step widened to 2, 5, 10, 20... times itself to fit),
// labelled with their stations under the frame and their elevations beside it,
// and each profile of `profileIds` that opens, clipped to the view's station range. The
// parts shown in the view draw themselves. A view with open ranges has no frame to draw:
// nothing is drawn and false is answered, as it is when memory runs out.
class PnLandProfileViewDraw {
public:
  static constexpr int kFrameColor = 7;
  static constexpr int kGridColor = 8;
  static constexpr int kProfileColor = 3;
  static constexpr int kMaxGridLines = 2000;

  static bool draw(const PnDbProfileView& view, const std::vector<OxDbObjectId>& profileIds, double stationStep,
                   double elevationStep, OxGiDisplayList& list);

private:
  static bool drawBounded(const PnDbProfileView& view, const std::vector<OxDbObjectId>& profileIds,
                          double stationStep, double elevationStep, OxGiDisplayList& list);
};
