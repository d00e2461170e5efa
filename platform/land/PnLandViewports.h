// PnLandViewports.h — how the land module shows a paper-space label of a model-space view: the viewport's transform and clip.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxGeMatrix3d.h"

class OxDbEntity;
struct OxGiClipBoundary;

// A label placed in paper space that labels something of a view in model space is drawn
// through the viewport that shows the view: from the model space it shows to paper
// space, clipped to the viewport's rectangle. Labels of profile and section views share
// these steps.
class PnLandViewports {
public:
  // The viewport's model-to-paper transform; false (the matrix untouched) when the id
  // does not open as a viewport.
  static bool modelToPaper(const OxDbObjectId& viewportId, OxGeMatrix3d& xform);
  // The clip of the viewport's rectangle: normal +Z through the origin, its lower-left
  // and upper-right corners, identity matrices, no front or back clipping, the boundary
  // not drawn. False (the record untouched) without a viewport or its extents.
  static bool clipBoundary(const OxDbObjectId& viewportId, OxGiClipBoundary& boundary);
  // Whether the entity lies in "*Paper_Space" and the view's entity in "*Model_Space"
  // (block names compared without case).
  static bool isPaperLabelOfModelView(const OxDbEntity& label, const OxDbObjectId& viewId);
  // The steps a label's display transform takes for its viewport: for a paper-space label
  // of a model-space view, the matrix is multiplied by the viewport's transform and the
  // clip set to its rectangle (when it has extents); true then. False, nothing changed,
  // for a null viewport or any other placement.
  static bool applyViewport(const OxDbEntity& label, const OxDbObjectId& viewId, const OxDbObjectId& viewportId,
                            OxGeMatrix3d& matrix, OxGiClipBoundary& clip);
};
