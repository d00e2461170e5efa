// PnLandProfileViewServices.h — what the land module offers parts drawn in a profile view: graph items, clip boundary, scale update, exclusion.
#pragma once
#include <memory>
#include <vector>

#include "land/PnDbProfileView.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxadErrorStatus.h"

class EvPlanOutline;
class EvViewFilter;
class OxDbDatabase;

// The clip boundary a view gives: a closed polygon in drawing coordinates, the matrices
// into and out of the clip's own coordinates, and its flags. Cleared, it holds no point,
// two identity matrices and no flag.
struct PnLandClipBoundary {
  std::vector<OxGePoint2d> points;
  OxGeMatrix3d toClip;
  OxGeMatrix3d fromClip;
  bool inverted = false;
  bool drawBoundary = false;
};

class PnLandProfileViewServices {
public:
  // The drawing's profile views (erased ones left out), in the order they were made; false
  // without a drawing or without a view.
  static bool getProfileViewIds(const OxDbDatabase* db, std::vector<OxDbObjectId>& ids);
  // The graph items of the view: the items of a split view, else one item of the whole
  // view (its graph and ranges; an open range runs without end).
  static std::vector<PnLandGraphItem> graphItems(const PnDbProfileView& view);
  // The item's rectangle in drawing coordinates: corner A at (start station, top
  // elevation), corner B at (end station, bottom elevation). A mirrored graph puts A on
  // the right.
  static void itemCorners(const PnLandGraphItem& item, OxGePoint2d& a, OxGePoint2d& b);
  // The item's extents: the smaller and larger x and y of its corners.
  static void itemExtents(const PnLandGraphItem& item, OxGePoint2d& min, OxGePoint2d& max);

  // Fills the boundary with the rectangle the view's ranges cover; eNotApplicable, the
  // boundary untouched, for a view whose station or elevation range is open.
  static Oxad::ErrorStatus getClipBoundary(const PnDbProfileView& view, PnLandClipBoundary& boundary);
  // The boundary as an outline of one ring (null for fewer than three points).
  static std::unique_ptr<EvPlanOutline> boundaryOutline(const PnLandClipBoundary& boundary);

  // The view takes the annotation scale of a draw (kind 0: the drawing's view scale). The
  // stand-in keeps the last value per view; lastScale answers 0 for a view never updated.
  static void updateScale(const PnDbProfileView& view, int kind, double scale);
  static double lastScale(const OxDbObjectId& viewId);

  // True when the draw's view filter leaves the view out; false without a filter.
  static bool isViewExcluded(const EvViewFilter* filter, const PnDbProfileView& view);
};
