// PnImpGraphProfileNetworkPart.h — the data and filing of a profile-view part.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ev/EvPlanOutline.h"
#include "frame/PnRuntimeClass.h"
#include "land/PnLandLegacyItem.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "profileview/PnImpGraphProfileNetworkPartBase.h"

class PnDbProfileView;

// The implementation half of the split: what ties the part to the profile views that
// show it. Placements (where a structure was drawn in each view) travel with in-memory
// copies only; drawing files keep the network part id. Records older than
// kLegacyLabelsDroppedVersion also carry per-view label records, kept here until they
// are turned into label objects.
class PnImpGraphProfileNetworkPart : public PnImpGraphProfileNetworkPartBase {
  PN_DECLARE_MEMBERS(PnImpGraphProfileNetworkPart)
public:
  static constexpr std::int16_t kLegacyLabelsDroppedVersion = 516;

  struct Placement {
    OxGePoint3d point;                      // the structure's reference point in the view
    std::unique_ptr<EvPlanOutline> outline;  // the drawn outline, in view coordinates; may be absent
  };
  struct LegacyPipeLabel {
    double position = 0.5;
    std::unique_ptr<PnLandLegacyItem> record;
  };
  struct LegacyStructureLabel {
    OxGeVector3d direction;
    double parameter = 0.0;
    std::unique_ptr<PnLandLegacyItem> record;
  };
  // Pipe ends in a view: the first has the smaller station.
  struct PipeEnds {
    OxGePoint3d first;
    OxGePoint3d second;
    bool swapped = false;
  };
  // What a structure label at a point learns of the placement outline.
  struct LabelPosition {
    bool inside = false;
    OxGeVector3d direction;
    double distance = 0.0;
    double reach = 0.0;
    OxGePoint3d placementPoint;
  };

  PnImpGraphProfileNetworkPart() = default;
  ~PnImpGraphProfileNetworkPart() override;

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus copyFrom(const PnImpObj* other) override;

  // --- Placements and markers. -------------------------------------------------------
  void setPlacement(const OxDbObjectId& viewId, const OxGePoint3d& point, std::unique_ptr<EvPlanOutline> outline);
  void removePlacement(const OxDbObjectId& viewId) { m_placements.erase(viewId); }
  const std::map<OxDbObjectId, Placement>& placements() const { return m_placements; }
  // The point and a copy of the outline (null when the placement has none); false when
  // the view has no placement.
  bool getPlacement(const OxDbObjectId& viewId, OxGePoint3d& point, std::unique_ptr<EvPlanOutline>& outline) const;
  std::uint32_t registerMarkerView(const OxDbObjectId& viewId);
  bool getViewForMarker(std::uint64_t marker, OxDbObjectId& viewId) const;
  // Starts the markers of a new drawing: the next one is 4.
  void resetMarkers();

  const std::map<OxDbObjectId, std::vector<LegacyPipeLabel>>& legacyPipeLabels() const { return m_legacyPipeLabels; }
  const std::map<OxDbObjectId, std::vector<LegacyStructureLabel>>& legacyStructureLabels() const {
    return m_legacyStructureLabels;
  }
  void clearLegacyLabels();

  // --- View geometry (the objects are opened for read and closed again). ---------------
  bool isPipe() const;
  bool isStructure() const;
  // eInvalidInput for a view that does not open; else the status of opening the part as
  // a pipe or of its station query. A split view converts through the graph item holding
  // `splitStation` when given.
  Oxad::ErrorStatus getPipeEndPointsInView(const OxDbObjectId& viewId, PipeEnds& ends,
                                           const double* splitParameter = nullptr) const;
  // The point at the parameter (0 at the pipe's start) for an anchor code; the offset of
  // a section kind is drawn at the view's vertical exaggeration.
  Oxad::ErrorStatus getPointOnPipeInView(const OxDbObjectId& viewId, double parameter, std::uint32_t code,
                                         OxGePoint3d& point, OxGeVector3d& direction, OxGeVector3d& offset) const;
  bool getClosestPointOnPipeInView(const OxDbObjectId& viewId, const OxGePoint3d& given, OxGePoint3d& point) const;
  bool isPointOnPipeInView(const OxDbObjectId& viewId, const OxGePoint3d& given, double& parameter) const;
  Oxad::ErrorStatus getStructureStationOffset(const OxDbObjectId& viewId, double& station, double& offset) const;
  Oxad::ErrorStatus getStructureInsertionPointInView(const OxDbObjectId& viewId, OxGePoint3d& point) const;
  Oxad::ErrorStatus getStructureSumpPointInView(const OxDbObjectId& viewId, OxGePoint3d& point) const;
  Oxad::ErrorStatus getStructureLabelPosition(const OxDbObjectId& viewId, const OxGePoint2d& given,
                                              LabelPosition& position) const;

private:
  void clearPlacements() { m_placements.clear(); }
  Oxad::ErrorStatus readLegacyLabelBlock(OxDbDwgFiler* filer, std::int16_t version);
  void registerForMigration(std::int16_t version) const;
  Oxad::ErrorStatus structurePointInView(const OxDbObjectId& viewId, bool sump, OxGePoint3d& point) const;

  std::map<OxDbObjectId, Placement> m_placements;
  std::unordered_map<std::uint64_t, OxDbObjectId> m_markerViews;
  std::uint32_t m_lastMarker = 0;
  std::map<OxDbObjectId, std::vector<LegacyPipeLabel>> m_legacyPipeLabels;
  std::map<OxDbObjectId, std::vector<LegacyStructureLabel>> m_legacyStructureLabels;
};
