// PnDbProfileView.h — the land module's profile view as network parts are drawn in it.
#pragma once
#include "ev/PnDbGeo.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"

// The graph of a profile view: stations along its alignment run to the right from the
// graph's origin, elevations upwards from its datum, scaled by the vertical exaggeration.
struct PnLandStationElevationGraph {
  OxGePoint2d origin;
  double startStation = 0.0;
  double datumElevation = 0.0;
  double verticalExaggeration = 1.0;

  // The drawing point of a station and elevation.
  OxGePoint2d toDrawingPoint(double station, double elevation) const {
    return OxGePoint2d(origin.x + (station - startStation), origin.y + (elevation - datumElevation) * verticalExaggeration);
  }
};

// A profile view shows an alignment's stations against elevation. This stand-in keeps
// its alignment and graph in memory.
class PnDbProfileView : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbProfileView)
public:
  static OxRxObject* create() { return new PnDbProfileView; }
  ~PnDbProfileView() override = default;

  OxDbObjectId alignmentId() const { return m_alignmentId; }
  const PnLandStationElevationGraph& graph() const { return m_graph; }
  // Write access.
  Oxad::ErrorStatus setAlignment(const OxDbObjectId& alignmentId);
  Oxad::ErrorStatus setGraph(const PnLandStationElevationGraph& graph);

private:
  OxDbObjectId m_alignmentId;
  PnLandStationElevationGraph m_graph;
};

// What profile-view drawing hands to the code that places parts in a view: the view, its
// graph and its vertical exaggeration.
struct PnLandProfileViewContext {
  const PnDbProfileView* view = nullptr;
  PnLandStationElevationGraph graph;
  double verticalExaggeration = 1.0;

  // The context of an open view; an empty one for null.
  static PnLandProfileViewContext of(const PnDbProfileView* view) {
    PnLandProfileViewContext context;
    if (view == nullptr) return context;
    context.view = view;
    context.graph = view->graph();
    context.verticalExaggeration = view->graph().verticalExaggeration;
    return context;
  }
};
