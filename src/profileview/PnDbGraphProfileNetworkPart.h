// PnDbGraphProfileNetworkPart.h — the profile-view part of a pipe or structure.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "parts/PnEntityOperations.h"
#include "pnv/PnAttributeBinBase.h"
#include "profileview/PnDbGraphProfileNetworkPartBase.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"

// Keeps per-view placements and label anchors of its part and answers where the part
// lies in a profile view. It checks read access and forwards to
// PnImpGraphProfileNetworkPart, which holds its data and files it (R: read access; the
// geometry queries open the view and the network part for read). Stored in drawings as
// "PN_GRAPH_PROFILE_NETWORK_PART".
class PnFeatureAnchorDefinition;
class PnNetworkPropertyFieldFilter;
class PnUserParamVec;
class PnvObjectNameList;
struct WinGuid;

class PnDbGraphProfileNetworkPart : public PnDbGraphProfileNetworkPartBase, public PnAttributeBinBase {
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
  // R: the style the part was drawn with under the marker: the network part's own style,
  // or the style of the view's override for it when the marker is known and the override
  // is in use. eNotOpenForRead without read access, else eOk.
  Oxad::ErrorStatus getStyleIdForMarker(std::uint64_t marker, OxDbObjectId& styleId) const;
  // The class whose attributes the part shows: the pipe's for a pipe, else the structure's.
  OxRxClass* getAttributeClass() const;

  // --- Label anchors (R; see PnImpGraphProfileNetworkPart). ----------------------------
  using AnchorPosition = Imp::AnchorPosition;
  Oxad::ErrorStatus getPipeAnchorDefinition(std::uint32_t code, double parameter, const OxDbObjectId& viewId,
                                            PnFeatureAnchorDefinition& definition) const;
  Oxad::ErrorStatus getStructureAnchorDefinition(double parameter, OxGeVector3d& direction, const OxDbObjectId& viewId,
                                                 PnFeatureAnchorDefinition& definition) const;
  Oxad::ErrorStatus getCrossingPipeAnchorDefinition(std::uint32_t code, std::int32_t index, const OxDbObjectId& viewId,
                                                    PnFeatureAnchorDefinition& definition) const;
  // True for the three profile anchor kinds, copied out; otherwise false and 0 out.
  static bool isProfileAnchorKind(std::uint32_t kind, std::uint32_t& out);
  void getAnchorPosition(const PnFeatureAnchorDefinition& definition, AnchorPosition& position) const;
  void getPipeAnchorPosition(std::uint32_t code, const PnFeatureAnchorDefinition& definition,
                             AnchorPosition& position) const;
  void getStructurePlacementInView(const PnFeatureAnchorDefinition& definition, std::uint32_t whichEnd,
                                   AnchorPosition& position) const;
  void setAnchorFromPoint(const OxGePoint3d& point, PnFeatureAnchorDefinition& definition) const;
  void getCrossingPoints(const OxDbObjectId& viewId, std::vector<OxGePoint3d>& crossings) const;
  // An attribute a label of the anchor prints: the crossing values of a crossing-pipe
  // anchor of this part (answered true even when the crossing does not exist, the value
  // then unset); for an anchor of another owner, or any other id, this part's own value.
  bool getAnchorAttribute(PnAttribute& attribute, const PnFeatureAnchorDefinition& definition) const;

  // --- Attribute bin: the part answers for its network part. -------------------------
  static constexpr std::uint32_t kNetworkPartReferenceId = 0x0F05D129;
  static constexpr std::uint32_t kProfilePartContextCode = 0x0F00B603;
  static constexpr std::uint32_t kPipeLabelContextCode = 0x0F00B43B;
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // The ids a label of a context may print: the class record's list once the drawing
  // holds one (getClassAttributeIds makes it); else context kind byte 0 the common name; kind 1
  // or 10 with the profile-part context code the six crossing values, 0x0428012C and the
  // pipe's label ids without value-object ids; nothing for other contexts.
  void getAttributeIds(std::vector<std::uint32_t>& ids, std::uint8_t contextKind, std::uint32_t contextCode) const;

  // The ids a name template of the part may use: the framework's, then the counter text.
  void listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const override;
  // The property display's filter for a label context of the profile-part class (kind 1
  // or 10, code kProfilePartContextCode): a new pipe-domain filter replaces the holder's
  // (the old one deleted), true. Other contexts have none: false, the holder untouched.
  bool getFieldFilter(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder, std::uint8_t contextKind,
                      std::uint32_t contextCode) const;
  // A structure's per-connected-pipe attributes expanded into one entry per pipe (the
  // structure's expansion); 0 for a pipe or a network part that does not open.
  int expandAttribute(std::uint32_t attributeId, std::unique_ptr<PnUserParamVec>& params) const;
  // The end of a command that changed the part's values: the part is written once with
  // undo recorded (when it can be made writable) and asked to be drawn again.
  void commandEnded();

  // Turns the label items of an old record into label objects (see
  // PnImpGraphProfileNetworkPart::convertLegacyLabels): the number made. Needs the object
  // open; the change is the drawing's migration, so it records no undo.
  int convertLegacyLabels();

  // --- Framework and host slots. ---------------------------------------------------------
  static constexpr int kClassIdResource = 1157;
  // The key of the drawing settings of graph-region entities (profile-view parts among them).
  static constexpr const wchar_t* kGraphRegionSettingsKey = L"PnGraphRegionEntity";
  // The COM class id: the GUID text of resource kClassIdResource, converted once.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;
  // The part breaks into nothing of its own: the framework's explode only when the
  // implementation says it may be exploded, else success with nothing made.
  Oxad::ErrorStatus explode(std::vector<OxDbEntity*>& entities) const override;
  // Whether a request may draw the part (see PnImpGraphProfileNetworkPart::isEditableHere);
  // false without read access.
  bool isEditableHere(std::int32_t viewport, std::uint8_t flags) const;
  // Relation notices: the part keeps no list of its own, its id goes to the base services.
  void relatedObjectAdded(const OxDbObjectId& related) override;
  void relatedObjectRemoved(const OxDbObjectId& related) override;
  // The settings node of graph-region entities in the part's drawing (or the working
  // drawing when it is in none); false, `nodeId` null, when the drawing has none.
  bool getSettings(OxDbObjectId& nodeId) const;
  static bool getGraphRegionSetting(OxDbObjectId& nodeId, OxDbDatabase* db = nullptr);
  // The attribute ids the base module records for the class in the drawing (its record
  // made when missing), as an id list under kClassAttributeIdList; nothing without a
  // drawing. True when the record was answered.
  static constexpr std::uint32_t kClassAttributeIdList = 0x0B00201A;
  static bool getClassAttributeIds(PnAttribute& record, OxDbDatabase* db = nullptr);
  // The ids a class record of the drawing lists for the class, registered at start-up.
  static void registerClassRecordIds();

  // --- Life in the drawing. ------------------------------------------------------------
  // Copied only by the host's explode, insert and insert-as-copy; every other deep clone
  // succeeds with no clone.
  Oxad::ErrorStatus deepClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                              bool isPrimary = true) const override;
  // Block-written only by the block-write commands and the external-reference bind and
  // insert; otherwise success with no clone.
  Oxad::ErrorStatus wblockClone(OxDbObject* owner, OxDbObject*& clone, OxDbIdMapping& map,
                                bool isPrimary = true) const override;
  // Follows the profile views it is shown in (a view that shows it is listed with the
  // network part, a view that goes away is dropped) and draws again when an alignment
  // or a network part it depends on changes.
  void handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                           const void* data) override;
  // What it follows it hears through related-object notices alone: a view showing
  // thousands of parts opens and closes without telling each one.
  bool takesObjectNotices() const override { return false; }
  // No object snaps (eNoResult), no grip points; moving grips is refused (eNotImplemented).
  Oxad::ErrorStatus getOsnapPoints(std::vector<OxGePoint3d>& points) const;
  Oxad::ErrorStatus getGripPoints(std::vector<OxGePoint3d>& points) const;
  Oxad::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const OxGeVector3d& offset);

  // --- The class's objects in a drawing. ---------------------------------------------
  // Every live object of the class in the drawing (null: the working drawing); true when
  // there is one.
  static bool getAllIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
  // The list reset for the drawing, then (id, name) of every part of getAllIds whose name
  // its attribute bin answers; the result of getAllIds.
  static bool getAllNamedIds(PnvObjectNameList& list, OxDbDatabase* db = nullptr);
  // The elevation range of the network parts of the given profile-view parts.
  static Oxad::ErrorStatus getElevationRange(const std::vector<OxDbObjectId>& partIds, double& low, double& high);
  // Opens the part for write and asks for it to be drawn again: the open status.
  static Oxad::ErrorStatus openAndNotify(const OxDbObjectId& partId);

protected:
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }

private:
  // A change of a view that shows this part: the network part lists the view (once), or
  // the part is drawn again when it lists it already.
  void followChangedView(const PnDbProfileView& view);
};
