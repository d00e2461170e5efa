// PnPipeProjectionRecord.h — what one pipe is drawn with in one section view and graph item.
#pragma once
#include <cstdint>
#include <map>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGeVector3d.h"

class EvDisplayComponent;
class EvHatchComponent;
class EvStreamOxad;
class PnDbPipe;
class PnDbPipeStyle;
class PnDbSampleLine;
class PnDbSectionView;
struct PnLandSectionGraphItem;

// The objects are open for read by the drawing. Offsets are signed vertical distances
// from the centreline (upper above, lower below) before the vertical factor; the points
// are the current graph item's lines in view coordinates, each from the pipe's start end
// to its end end.
struct PnPipeProjectionRecord {
  // The view's projection part of each network part it shows (built once per view).
  using ProjectedParts = std::map<OxDbObjectId, OxDbObjectId>;
  EvStreamOxad* draw = nullptr;
  const PnDbSampleLine* sampleLine = nullptr;
  const PnDbPipe* pipe = nullptr;
  const PnDbPipeStyle* style = nullptr;
  const PnDbSectionView* view = nullptr;
  const PnLandSectionGraphItem* graphItem = nullptr;
  double verticalFactor = 1.0;
  double innerUpper = 1.0, innerLower = -1.0;
  double outerUpper = 1.2, outerLower = -1.2;
  OxGePoint2d centreStart, centreEnd;
  // Outer walls (component 2) and inner walls (component 1).
  OxGePoint2d outerUpperStart, outerUpperEnd, outerLowerStart, outerLowerEnd;
  OxGePoint2d innerUpperStart, innerUpperEnd, innerLowerStart, innerLowerEnd;
  OxGePoint2d startEndBottom, startEndTop;
  OxGePoint2d endEndBottom, endEndTop;
  double endUpper = 0.6, endLower = -0.6;
  std::int32_t hatchOption = 0;
  std::int32_t crossingHatchOption = 0;
  const EvDisplayComponent* hatchComponent = nullptr;
  const EvHatchComponent* hatchPattern = nullptr;
  bool alignHatch = false;
  bool fill = false;
  const ProjectedParts* projectedParts = nullptr;
};

class PnDbStructure;
class PnDbStructureStyle;

// What one structure is drawn with in one section view and graph item.
struct PnStructureProjectionRecord {
  EvStreamOxad* draw = nullptr;
  const PnDbSampleLine* sampleLine = nullptr;
  const PnDbStructure* structure = nullptr;
  const PnDbStructureStyle* style = nullptr;
  const PnDbSectionView* view = nullptr;
  const PnLandSectionGraphItem* graphItem = nullptr;
  double offset = 0.0;
  bool fill = false;
  double verticalFactor = 1.0;
  bool reverse = false;
  OxGePoint2d viewPosition;
  double blockScale[3] = {1.0, 1.0, 1.0};
  OxDbObjectId blockId;
  // The section's direction at the structure's projected location (its z not used).
  OxGeVector3d direction = OxGeVector3d::kXAxis;
};
