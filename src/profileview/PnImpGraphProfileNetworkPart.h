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
#include "profileview/PnViewPartPlacements.h"

class PnDbProfileView;
class PnFeatureAnchorDefinition;

// The implementation half of the split: what ties the part to the profile views that
// show it. Placements (where a structure was drawn in each view) travel with in-memory
// copies only; drawing files keep the network part id. Records older than
// kLegacyLabelsDroppedVersion also carry per-view label records, kept here until they
// are turned into label objects.
class PnImpGraphProfileNetworkPart : public PnImpGraphProfileNetworkPartBase {
  PN_DECLARE_MEMBERS(PnImpGraphProfileNetworkPart)
public:
  static constexpr std::int16_t kLegacyLabelsDroppedVersion = 516;

  using Placement = PnViewPartPlacement;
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

  // Where a label anchor lies in a view (flags: kPlacedInView, kExtraPointsSet).
  struct AnchorPosition {
    static constexpr std::uint32_t kExtraPointsSet = 1;
    static constexpr std::uint32_t kPlacedInView = 2;
    bool valid = false;
    OxGePoint3d point;
    OxGeVector3d direction;
    std::uint32_t flags = 0;
    OxGePoint3d firstExtra;
    OxGePoint3d secondExtra;
  };
  // The anchor kinds of profile labels and the ids of their values.
  static constexpr std::uint32_t kPipeAnchor = 0x7000;
  static constexpr std::uint32_t kStructureAnchor = 0x7001;
  static constexpr std::uint32_t kCrossingPipeAnchor = 0x7002;
  static constexpr std::uint32_t kLocationCodeId = 0x0D00B038;
  static constexpr std::uint32_t kParameterId = 0x02001026;
  static constexpr std::uint32_t kDirectionId = 0x09001055;
  static constexpr std::uint32_t kCrossingIndexId = 0x01001025;
  static constexpr std::uint32_t kViewId = 0x1A001063;

  PnImpGraphProfileNetworkPart() = default;
  ~PnImpGraphProfileNetworkPart() override;

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus copyFrom(const PnImpObj* other) override;
  // A part whose network part is gone, or is shown in no profile view, is erased when
  // fixing; a listed view that is no profile view is reported and, when fixing, dropped
  // from the network part's list. eFixedAllErrors / eLeftErrorsUnfixed when something
  // was found, else the base's status.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // The part is drawn only for the working drawing's model space (see
  // PnImpEnt::isEditableInWorkingModelSpace): not in paper layouts, other drawings or
  // external references, nor for requests without a real viewport or with flags.
  bool isEditableHere(std::int32_t viewport, std::uint8_t flags) const override {
    return isEditableInWorkingModelSpace(viewport, flags);
  }

  // --- Placements and markers. -------------------------------------------------------
  void setPlacement(const OxDbObjectId& viewId, const OxGePoint3d& point, std::unique_ptr<EvPlanOutline> outline);
  void removePlacement(const OxDbObjectId& viewId) { m_placements.erase(viewId); }
  const PnViewPartPlacementMap& placements() const { return m_placements; }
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
  // Makes a label object of every kept label item that names a label style (through the
  // labels subsystem's creators), then empties both tables; answers the number made.
  // Without the creators nothing is made and the tables are kept.
  int convertLegacyLabels();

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

  // --- Label anchors (the definitions' owner is this part). ----------------------------
  void getPipeAnchorDefinition(std::uint32_t code, double parameter, const OxDbObjectId& viewId,
                               PnFeatureAnchorDefinition& definition) const;
  // The parameter is clamped to [0, 1]; the direction is normalised in place unless it is
  // of zero length.
  void getStructureAnchorDefinition(double parameter, OxGeVector3d& direction, const OxDbObjectId& viewId,
                                    PnFeatureAnchorDefinition& definition) const;
  void getCrossingPipeAnchorDefinition(std::uint32_t code, std::int32_t index, const OxDbObjectId& viewId,
                                       PnFeatureAnchorDefinition& definition) const;
  void getAnchorPosition(const PnFeatureAnchorDefinition& definition, AnchorPosition& position) const;
  void getPipeAnchorPosition(std::uint32_t code, const PnFeatureAnchorDefinition& definition,
                             AnchorPosition& position) const;
  void getStructurePlacementInView(const PnFeatureAnchorDefinition& definition, std::uint32_t whichEnd,
                                   AnchorPosition& position) const;
  void setAnchorFromPoint(const OxGePoint3d& point, PnFeatureAnchorDefinition& definition) const;
  // Where the pipe crosses the view's alignment in plan inside the view: view x and y,
  // the pipe's elevation there as z. Crossings along the alignment are none. The list of
  // a view is kept until the pipe, the view or its alignment changes.
  void getCrossingPoints(const OxDbObjectId& viewId, std::vector<OxGePoint3d>& crossings) const;
  // How many crossing lists were computed (not taken from the kept ones).
  std::uint64_t crossingListsComputed() const { return m_crossingListsComputed; }
  // The value of a crossing attribute (station, or an elevation of the pipe's section)
  // of the crossing `index` in the view; false when there is no such crossing.
  bool getCrossingValue(std::uint32_t attributeId, std::int32_t index, const OxDbObjectId& viewId,
                        double& value) const;

private:
  // What a kept crossing list was computed from: the pipe's plan geometry and ends, the
  // view's alignment, graph and ranges, and the alignment's geometry revision.
  struct CrossingKey {
    std::vector<double> values;
    OxDbObjectId alignmentId;
    std::uint64_t alignmentRevision = 0;
    bool operator==(const CrossingKey&) const = default;
  };
  struct KeptCrossings {
    CrossingKey key;
    std::vector<OxGePoint3d> crossings;
  };
  bool crossingKey(const OxDbObjectId& viewId, CrossingKey& key) const;
  void computeCrossingPoints(const OxDbObjectId& viewId, std::vector<OxGePoint3d>& crossings) const;
  // The pipe's flow ends drawn in the view, moved by the anchor's offset, as the
  // position's extra points (flag kExtraPointsSet); nothing when either end is unknown.
  void addFlowEndPoints(const PnDbProfileView& view, const OxGeVector3d& offset, AnchorPosition& position) const;
  Oxad::ErrorStatus structureAnchorPoint(double parameter, const OxGeVector3d& direction, const OxDbObjectId& viewId,
                                         OxGePoint3d& point) const;
  OxDbObjectId selfId() const;
  void clearPlacements() { m_placements.clear(); }
  Oxad::ErrorStatus readLegacyLabelBlock(OxDbDwgFiler* filer, std::int16_t version);
  void registerForMigration(std::int16_t version) const;
  Oxad::ErrorStatus structurePointInView(const OxDbObjectId& viewId, bool sump, OxGePoint3d& point) const;

  PnViewPartPlacementMap m_placements;
  std::unordered_map<std::uint64_t, OxDbObjectId> m_markerViews;
  std::uint32_t m_lastMarker = 0;
  std::map<OxDbObjectId, std::vector<LegacyPipeLabel>> m_legacyPipeLabels;
  std::map<OxDbObjectId, std::vector<LegacyStructureLabel>> m_legacyStructureLabels;
  mutable std::map<OxDbObjectId, KeptCrossings> m_keptCrossings;
  mutable std::uint64_t m_crossingListsComputed = 0;
};
