// PnDbGraphProfileNetworkPart.h — the profile-view part of a pipe or structure.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "parts/PnEntityOperations.h"
#include "profileview/PnDbGraphProfileNetworkPartBase.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"

// Keeps per-view placements and label anchors of its part and answers where the part
// lies in a profile view. It checks read access and forwards to
// PnImpGraphProfileNetworkPart, which holds its data and files it (R: read access; the
// geometry queries open the view and the network part for read). Stored in drawings as
// "PN_GRAPH_PROFILE_NETWORK_PART".
class PnDbGraphProfileNetworkPart : public PnDbGraphProfileNetworkPartBase {
  PN_DECLARE_MEMBERS(PnDbGraphProfileNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  using Imp = PnImpGraphProfileNetworkPart;

  // The property copy with undo recorded, and the sub-entity hand-over (PnEntityOperations).
  PN_SHARED_ENTITY_OPERATIONS()
  ~PnDbGraphProfileNetworkPart() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

  // Appends the network part id of each input id that opens for read as a profile-view
  // part (others are passed over); answers the input count.
  static int getNetworkPartIds(const std::vector<OxDbObjectId>& partIds, std::vector<OxDbObjectId>& networkPartIds);

  // R: whether the network part opens as a pipe or as a structure.
  bool isPipe() const;
  bool isStructure() const;

  // --- View geometry (R; see PnImpGraphProfileNetworkPart). -------------------------------
  Oxad::ErrorStatus getPipeEndPointsInView(const OxDbObjectId& viewId, OxGePoint3d& first, OxGePoint3d& second,
                                           bool& swapped) const;
  Oxad::ErrorStatus getPointOnPipeInView(const OxDbObjectId& viewId, double parameter, std::uint32_t code,
                                         OxGePoint3d& point, OxGeVector3d& direction, OxGeVector3d& offset) const;
  bool getClosestPointOnPipeInView(const OxDbObjectId& viewId, const OxGePoint3d& given, OxGePoint3d& point) const;
  bool isPointOnPipeInView(const OxDbObjectId& viewId, const OxGePoint3d& given, double& parameter) const;
  Oxad::ErrorStatus getStructureStationOffset(const OxDbObjectId& viewId, double& station, double& offset) const;
  Oxad::ErrorStatus getStructureInsertionPointInView(const OxDbObjectId& viewId, OxGePoint3d& point) const;
  Oxad::ErrorStatus getStructureSumpPointInView(const OxDbObjectId& viewId, OxGePoint3d& point) const;
  Oxad::ErrorStatus getStructureLabelPosition(const OxDbObjectId& viewId, const OxGePoint2d& given, bool& inside,
                                              OxGeVector3d& direction, double& distance, double& reach,
                                              OxGePoint3d& placementPoint) const;

  // --- Placements and markers. -------------------------------------------------------
  // W: where the structure was drawn in a view (the drawing keeps these).
  Oxad::ErrorStatus setPlacement(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                 std::unique_ptr<EvPlanOutline> outline);
  // R: the marker table changes, the part's data does not (markers are never filed).
  std::uint32_t registerMarkerView(const OxDbObjectId& viewId) const;
  bool getViewForMarker(std::uint64_t marker, OxDbObjectId& viewId) const;

protected:
  PnImpObj* newImplementation() const override;
};
