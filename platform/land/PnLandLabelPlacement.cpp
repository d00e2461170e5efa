// PnLandLabelPlacement.cpp — where a label's dimension ends.
#include "land/PnLandLabelPlacement.h"

#include "ev/EvOpenScope.h"
#include "land/PnDbProfileView.h"
#include "pnv/PnvAnchorPosition.h"

// Moves the record's point to the dimension's end in one of two ways. Options 1 and 2 shift y
// directly and never open the view; options 0, 4 and 5 read the view, so they work in its
// coordinates and carry the result back through the matrix. The point is written last, after the
// calls that can fail.
Oxad::ErrorStatus PnLandLabelPlacement::completeDimensionAnchor(int option, double value, const OxDbObjectId& viewId,
                                                                double scale, PnvAnchorPosition& record,
                                                                const OxGeMatrix3d& matrix) {
  if (!record.valid) return Oxad::eInvalidInput;
  switch (option) {
    case 1:
      record.point.y += value * scale;
      return Oxad::eOk;
    case 2:
      record.point.y -= value * scale;
      return Oxad::eOk;
    case 0:
    case 4:
    case 5:
      break;
    default:
      return Oxad::eInvalidInput;
  }
  const EvReadScope<PnDbProfileView> view(viewId);
  if (!view.isOpen()) return view.status();
  const bool moved = !matrix.isEqualTo(OxGeMatrix3d::kIdentity);
  OxGePoint3d local = moved ? matrix.inverse() * record.point : record.point;
  if (option == 0) {
    double station = 0.0;
    double elevation = 0.0;
    bool inside = false;
    OxGePoint2d at;
    // Only the station is used further; the elevation found here gives way to `value`, and
    // `inside` is not consulted.
    if (const Oxad::ErrorStatus es =
            view->pointToStationElevation(OxGePoint2d(local.x, local.y), station, elevation, inside);
        es != Oxad::eOk)
      return es;
    if (const Oxad::ErrorStatus es = view->stationElevationToPoint(station, value, at); es != Oxad::eOk) return es;
    local.y = at.y;
  } else {
    OxGeExtents3d extents;
    if (const Oxad::ErrorStatus es = view->getViewExtents(extents); es != Oxad::eOk) return es;
    // With value 0.5 and scale 40, a top at y 300 gives 320 and a bottom at y 100 gives 80.
    local.y = option == 4 ? extents.maxPoint().y + value * scale : extents.minPoint().y - value * scale;
  }
  record.point = moved ? matrix * local : local;
  return Oxad::eOk;
}
