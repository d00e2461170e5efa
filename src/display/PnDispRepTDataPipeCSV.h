// PnDispRepTDataPipeCSV.h — the per-object display data of pipes in view-relative sections.
#pragma once
#include <vector>

#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "style/PnStyleOptionTable.h"

class EvDisplayComponent;
class EvHatchComponent;

class EvStreamOxad;
class PnDbPipe;
class PnDbPipeStyle;

// Cached by the display representation of pipes in view-relative sections for each
// object it draws: the section line and transform that prepare takes from the section
// view, and the crossings of the pipe that each draw computes again. The style is open
// only during a draw.
class PnDispRepTDataPipeCSV : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataPipeCSV)
public:
  // Crossing kinds: not computed, no crossing, the line crosses the pipe, the pipe lies
  // along the line.
  static constexpr int kNotComputed = -1;
  static constexpr int kNoCrossing = 1;
  static constexpr int kCrossing = 2;
  static constexpr int kAlong = 3;

  PnDispRepTDataPipeCSV() { crossings.reserve(8); }
  ~PnDispRepTDataPipeCSV() override;

  EvStreamOxad* drawContext = nullptr;
  OxGePoint3d sectionStart;
  OxGePoint3d sectionEnd;
  OxGePoint2d sectionStartPlan;
  OxGePoint2d sectionEndPlan;
  const PnDbPipe* entity = nullptr;
  PnDbPipeStyle* style = nullptr;
  OxGeVector3d sectionDirection{0.0, 0.0, 0.0};
  std::vector<OxGePoint3d> crossings;
  int crossingKind = kNotComputed;
  OxGeMatrix3d sectionTransform;
  int crossingHatchRegion = 0;

  // The section sizes of the current draw (set by computeSectionSizes): the wall offsets
  // above (positive) and below the centreline and the end-line extents, the part's own
  // unless the style sets them; the body hatch's region option, alignment, component
  // and hatch properties (the style's, valid while it is open).
  PnStyleOptionTable::WallOffsets sizes;
  std::int32_t bodyHatchRegion = 0;
  bool alignBodyHatch = false;
  const EvDisplayComponent* bodyHatchComponent = nullptr;
  const EvHatchComponent* bodyHatchProperties = nullptr;

  // Closes the style and clears what was taken from it.
  void releaseStyle();
};
