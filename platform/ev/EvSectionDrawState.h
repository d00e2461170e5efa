// EvSectionDrawState.h — what a draw stream knows of the section view it draws, while it draws one.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

// A section view draws its sample line one segment at a time; for each it hands the
// stream the view and the segment, so that the representations it calls can ask the
// land module for section coordinates without opening the view again. Offsets are signed
// plan distances along the sample line from its centre; a section point is
// (offset - offsetLow, (elevation - elevationLow) * verticalExaggeration), placed in the
// drawing by moving it to the view's location.
struct EvSectionDrawState {
  OxDbObjectId viewId;
  OxGePoint3d segmentStart;  // plan points, z 0
  OxGePoint3d segmentEnd;
  double offsetAtSegmentStart = 0.0;
  OxGePoint3d location;  // where the view's lower left corner lies in the drawing
  double offsetLow = 0.0;
  double offsetHigh = 0.0;
  double elevationLow = 0.0;
  double elevationHigh = 0.0;
  double verticalExaggeration = 1.0;
  std::vector<OxDbObjectId> hiddenIds;  // objects the view does not show
};
