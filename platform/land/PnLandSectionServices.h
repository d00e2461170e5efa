// PnLandSectionServices.h — the land module's section-view services to the drawings of a section view.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxadErrorStatus.h"

class EvStreamOxad;
class OxDbDatabase;
class OxGeLine3d;
class OxGeMatrix3d;
class OxGePoint2d;
class OxGePoint3d;

// What a marker drawn in a section view is given of the view: the view, the move from
// section coordinates into the drawing and the vertical exaggeration.
struct PnLandSectionData {
  OxDbObjectId viewId;
  OxGeMatrix3d toDrawing;
  double verticalExaggeration = 1.0;
};

// What display representations ask of the section view a stream draws (its section
// state, see EvSectionDrawState). Every query answers eNotApplicable (false) for a stream
// that draws no section view, and eInvalidInput for a segment without length.
class PnLandSectionServices {
public:
  // The section line: the current segment's start and its unit direction.
  static Oxad::ErrorStatus getSectionLine(const EvStreamOxad& stream, OxGeLine3d& line);
  // The current segment's plan end points (z 0).
  static bool getCurrentSegment(const EvStreamOxad& stream, OxGePoint3d& start, OxGePoint3d& end);
  // Section coordinates to the drawing: the move to the view's location.
  static Oxad::ErrorStatus getSectionTransform(const EvStreamOxad& stream, OxGeMatrix3d& xform);
  // The section coordinates of a plan point (its z not used) at an elevation: x the offset
  // of its foot on the segment's line less the view's lowest offset, y the elevation above
  // the view's lowest one times the vertical exaggeration.
  static Oxad::ErrorStatus getSectionPoint(const EvStreamOxad& stream, const OxGePoint3d& point, double elevation,
                                           OxGePoint2d& section);
  // The section y of an elevation.
  static Oxad::ErrorStatus getSectionElevation(const EvStreamOxad& stream, double elevation, double& y);
  // The view's frame in section coordinates: (0, 0) to the width of its offset range and
  // the exaggerated height of its elevation range.
  static Oxad::ErrorStatus getSectionExtents(const EvStreamOxad& stream, double& minX, double& minY, double& maxX,
                                             double& maxY);
  // A point on the vertical plane of the current segment, converted in place into the
  // section view's drawing coordinates (its section point moved to the view's location,
  // z 0); the database is the drawing the point belongs to (not needed by this land
  // module). eNotApplicable without section view, eInvalidInput for a segment without length.
  static Oxad::ErrorStatus toSectionDrawingPoint(const EvStreamOxad& stream, OxGePoint3d& point,
                                                 const OxDbDatabase* db);
  // What markers drawn in the view are given; eNotApplicable without section view.
  static Oxad::ErrorStatus getSectionData(const EvStreamOxad& stream, PnLandSectionData& data);
  // Whether the view drawn hides the object (false for a stream without section view).
  static bool viewHidesObject(const EvStreamOxad& stream, const OxDbObjectId& id);
};
