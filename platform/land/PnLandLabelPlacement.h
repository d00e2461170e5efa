// PnLandLabelPlacement.h — the land module's placement service for labels of views: where a dimension ends.
#pragma once
#include <cstdint>

#include "ox/OxGeMatrix3d.h"
#include "ox/OxadErrorStatus.h"

class OxDbObjectId;
struct PnvAnchorPosition;

// A label of a profile or section view can draw a vertical dimension from its anchor; the
// dimension anchor option and value say where the dimension ends (the label's text sits
// there).
class PnLandLabelPlacement {
public:
  // Moves the record's point from the anchor to the dimension's end, in drawing units:
  // option 0 to the view's elevation `value` (at the anchor's station), 1 up and 2 down by
  // `value` plot units (times `scale`), 4 above the view's top and 5 below its bottom by
  // them. The record's point is in the label's drawing coordinates; `matrix` (the label's
  // block transform) takes the view's coordinates there. eInvalidInput for an invalid
  // record or another option; the view's open status for options 0, 4 and 5; the record
  // untouched on failure.
  static Oxad::ErrorStatus completeDimensionAnchor(int option, double value, const OxDbObjectId& viewId, double scale,
                                                   PnvAnchorPosition& record, const OxGeMatrix3d& matrix);
};
