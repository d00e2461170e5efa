// PnTrueSectionLand.h — what the true sections ask the land module of a section and its views.
#pragma once
#include <vector>

#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class OxDbObjectId;

// The section, its sample line and its section views as the true sections read them.
class PnTrueSectionLand {
public:
  // The section's polyline (world points, left end to right end): the open status of the
  // section (eNotThatKindOfClass, eWasProxy for another class) or of its sample line.
  static Oxad::ErrorStatus sectionPolyline(const OxDbObjectId& sectionId, std::vector<OxGePoint3d>& vertices);
  // The section position (signed offset across the section) of a point.
  static Oxad::ErrorStatus sectionPosition(const OxDbObjectId& sectionId, const OxGePoint3d& point, double& offset);
  // A section position and an elevation in the view's coordinates; false when the view
  // does not open or the position lies outside it.
  static bool viewPoint(const OxDbObjectId& sectionViewId, double offset, double elevation, double& x, double& y);
  // The view's vertical factor (PnDbSectionView::verticalFactor); 1.0 without a view.
  static double verticalFactor(const OxDbObjectId& sectionViewId);
};
