// PnDbProfileView.h — the land module's profile view as network parts are drawn in it.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ev/EvObjectVersion.h"
#include "ev/PnDbGeo.h"
#include "land/PnDbBandStyleSetData.h"
#include "land/PnLandPartStyleOverride.h"
#include "land/PnLandViewPartList.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"

// The graph of a profile view: stations along its alignment run from the graph's origin
// (to the right, or to the left for a mirrored view), elevations upwards from its datum.
// Both are drawn at the horizontal scale h, heights also at the vertical exaggeration:
// x = x0 + (s - s0) * h, y = y0 + (e - datum) * h * VE.
struct PnLandStationElevationGraph {
  OxGePoint2d origin;
  double startStation = 0.0;
  double datumElevation = 0.0;
  double verticalExaggeration = 1.0;
  double horizontalScale = 1.0;
  bool rightToLeft = false;

  // The drawing point of a station and elevation.
  OxGePoint2d toDrawingPoint(double station, double elevation) const {
    const double dx = (station - startStation) * horizontalScale;
    return OxGePoint2d(rightToLeft ? origin.x - dx : origin.x + dx,
                       origin.y + (elevation - datumElevation) * horizontalScale * verticalExaggeration);
  }
  // The inverse; false for a graph of zero scale or exaggeration (the outputs untouched).
  bool toStationElevation(const OxGePoint2d& point, double& station, double& elevation) const {
    if (horizontalScale == 0.0 || verticalExaggeration == 0.0) return false;
    const double dx = (point.x - origin.x) / horizontalScale;
    station = startStation + (rightToLeft ? -dx : dx);
    elevation = datumElevation + (point.y - origin.y) / (horizontalScale * verticalExaggeration);
    return true;
  }
};

// One graph item of a split view: a station range drawn with a graph of its own.
struct PnLandGraphItem {
  double startStation = 0.0;
  double endStation = 0.0;
  double minElevation = 0.0;
  double maxElevation = 0.0;
  PnLandStationElevationGraph graph;

  bool holdsStation(double station) const { return station >= startStation && station <= endStation; }
};


// A profile view shows an alignment's stations against elevation over a station range and
// an elevation range. Its name, alignment, graph, ranges, graph items (a split view), style
// overrides, the profile-view parts it shows, its style and its band set are filed after
// the framework's record from kFieldsVersion on; what parts were told (the view-part
// record) lives in memory only.
class PnDbProfileView : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbProfileView)
public:
  static OxRxObject* create() { return new PnDbProfileView; }
  ~PnDbProfileView() override = default;

  static constexpr std::int16_t kFieldsVersion = 1215;
  static constexpr std::uint16_t kRecordVersion = 1;
  std::int16_t objectVersion() const override { return std::max(kFieldsVersion, evCurrentObjectVersion()); }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

  // The view's name (empty without read access); write access to set it.
  std::wstring getName() const;
  Oxad::ErrorStatus setName(const std::wstring& name);

  OxDbObjectId alignmentId() const { return m_alignmentId; }
  const PnLandStationElevationGraph& graph() const { return m_graph; }
  // The graph's origin at the view's drawing elevation.
  OxGePoint3d location() const { return OxGePoint3d(m_graph.origin.x, m_graph.origin.y, m_elevation); }
  double verticalExaggeration() const { return m_graph.verticalExaggeration; }
  double endStation() const { return m_endStation; }
  double topElevation() const { return m_topElevation; }
  bool isSplit() const { return !m_items.empty(); }
  const std::vector<PnLandGraphItem>& graphItems() const { return m_items; }
  // Points outside the ranges are refused by the conversions when set.
  bool rejectsOutside() const { return m_rejectOutside; }

  // Write access.
  Oxad::ErrorStatus setAlignment(const OxDbObjectId& alignmentId);
  // Sets the graph; the ranges run from its start station and datum over `length` stations
  // and `height` elevation units (zero keeps them open).
  Oxad::ErrorStatus setGraph(const PnLandStationElevationGraph& graph, double length = 0.0, double height = 0.0);
  Oxad::ErrorStatus setElevation(double z);
  Oxad::ErrorStatus setGraphItems(std::vector<PnLandGraphItem> items);
  Oxad::ErrorStatus setRejectOutside(bool reject);
  Oxad::ErrorStatus setStyleOverride(const OxDbObjectId& networkPartId, const PnLandPartStyleOverride& record);
  Oxad::ErrorStatus addPartId(const OxDbObjectId& profilePartId);
  Oxad::ErrorStatus removePartId(const OxDbObjectId& profilePartId);

  // --- Read access (eNotOpenForRead without it). --------------------------------------
  // The view point of a station and elevation; `inside` tells whether both lie in the
  // view's ranges. eInvalidInput outside them when the view rejects outside points.
  Oxad::ErrorStatus stationElevationToPoint(double station, double elevation, OxGePoint2d& point,
                                            bool* inside = nullptr) const;
  // The station and elevation of a view point; eInvalidInput for a graph that cannot be
  // inverted, or outside the ranges when the view rejects outside points.
  Oxad::ErrorStatus pointToStationElevation(const OxGePoint2d& point, double& station, double& elevation,
                                            bool& inside) const;
  // The station range (graph start to end station) and the elevation range (datum to top
  // elevation) the view shows.
  Oxad::ErrorStatus getStationRange(double& start, double& end) const;
  Oxad::ErrorStatus getElevationRange(double& low, double& high) const;
  // The rectangle of the graph in the drawing: from the start station at the datum to the
  // end station at the top elevation, at the view's drawing elevation. eInvalidExtents for
  // a view whose ranges are open or empty.
  Oxad::ErrorStatus getViewExtents(OxGeExtents3d& extents) const;
  // The override record for a network part; false when there is none.
  bool getStyleOverride(const OxDbObjectId& networkPartId, PnLandPartStyleOverride& record) const;
  // The ids of the profile-view parts the view shows.
  Oxad::ErrorStatus getPartIds(std::vector<OxDbObjectId>& ids) const;

  // --- The view's style and its band set (kept in memory). ----------------------------
  // Read access for the getters (null and empty without); write access to change.
  OxDbObjectId styleId() const;
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId);
  // The bands drawn under the graph, in order; each entry names its band style.
  std::vector<PnDbProfileBandStyleSetData> bandEntries() const;
  Oxad::ErrorStatus addBandEntry(const PnDbProfileBandStyleSetData& entry);

private:
  bool insideRanges(double station, double elevation) const;

  std::wstring m_name;
  OxDbObjectId m_alignmentId;
  PnLandStationElevationGraph m_graph;
  double m_elevation = 0.0;
  double m_endStation = 0.0;
  double m_topElevation = 0.0;
  bool m_openStations = true;
  bool m_openElevations = true;
  bool m_rejectOutside = false;
  std::vector<PnLandGraphItem> m_items;
  std::map<OxDbObjectId, PnLandPartStyleOverride> m_overrides;
  // The profile-view parts shown (their entries and counts unused).
  PnLandViewPartList m_parts;
  // The style and band set.
  OxDbObjectId m_styleId;
  std::vector<PnDbProfileBandStyleSetData> m_bandEntries;

public:
  // --- Notices to the parts it shows. -------------------------------------------------
  // The parts shown are the view's persistent reactors (addPartId, removePartId): a
  // change of the view tells them with the land change kind kChanged, erasing the view
  // tells them that it goes (kErased, description 0). Write access.
  Oxad::ErrorStatus reportChange();

protected:
  Oxad::ErrorStatus subErase(bool erasing) override;

public:
  // --- Network view parts joining the view. -------------------------------------------
  // W: the view's entry for a profile-view part, made when missing (null without write
  // access); handing the view a list of network view parts, each of which it then shows
  // (addPartId); telling the view that it changed.
  PnLandViewPartEntry* obtainPartEntry(const OxDbObjectId& profilePartId);
  // Read access: the entry without making one; null when there is none.
  const PnLandViewPartEntry* findPartEntry(const OxDbObjectId& profilePartId) const;
  Oxad::ErrorStatus attachNetworkParts(const std::vector<OxDbObjectId>& profilePartIds);
  Oxad::ErrorStatus notifyChanged();
  // The entries, the lists handed over and the change count (no access check: the
  // stand-in's record of what it was told).
  const PnLandViewPartList& viewPartRecord() const { return m_viewPartRecord; }

private:
  PnLandViewPartList m_viewPartRecord;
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
