// PnDbStructure.h — the structure: a manhole, inlet, headwall or junction of a network.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ev/EvPlanOutline.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnEntityOperations.h"
#include "pnv/PnIntegerListT.h"

// Who enumerates the drawing's structures (PnDbStructure::visitAllStructures): reset once
// with the drawing, then one visit per structure.
class PnStructureVisitor {
public:
  virtual ~PnStructureVisitor() = default;
  virtual void reset(OxDbDatabase* db) = 0;
  virtual void visit(const EvRmCString& name, const OxDbObjectId& id) = 0;
};

class EvCurveSet;
class OxGeExtents3d;
class OxGePlane;
class OxGeVector3d;
class PnAttribute;
class PnFeatureAnchor;
class PnFeatureAnchorDefinition;
class PnNetworkPartEditSet;
class PnNetworkPropertyFieldFilter;
class PnUserParamVec;
class PnDbGravityPressureConstraintBase;
class PnAttributeTypeInfo;
class PnvFeatureWriter;
struct WinGuid;
class PnvLegacyFrameworkRecord;
struct PnAttributeRequest;
template <class T>
class PnTypedObjectHolder;

// Attributes by attribute id, values computed from connected pipes, bodies from the
// part definition. It checks access and forwards to PnImpStructure, which holds its
// data and files it (R: read access, W: write access; "none" forwarders reach the
// implementation without a check). Stored in drawings as "PN_STRUCTURE".
//
// Beyond the implementation the database object keeps only whether the structure moved
// since its reactor last saw it: the reactor then has the network re-sort its structures.
class PnDbStructure : public PnDbNetworkPart {
  PN_DECLARE_MEMBERS(PnDbStructure)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The property copy with undo recorded, and the sub-entity hand-over (PnEntityOperations).
  PN_SHARED_ENTITY_OPERATIONS()
  // The object event the structure's reactor posts for a modification.
  static constexpr int kModifiedEvent = -1;
  // The code of the land module's application event structures answer.
  static constexpr std::uint32_t kStructureClassContext = 0x0F00B43C;
  // Multi-valued attributes with rules of their own.
  static constexpr std::uint32_t kAllPipesAttr = 0x1905D124;          // NetworkStructureAllPipes
  static constexpr std::uint32_t kInflowPipesAttr = 0x1905D125;       // NetworkStructureInFlowPipes
  static constexpr std::uint32_t kOutflowPipesAttr = 0x1905D126;      // NetworkStructureOutFlowPipes
  static constexpr std::uint32_t kPressurePipesAttr = 0x1905D133;     // AllConnectedPressurePipes
  // StructureRimElevation, the one attribute the framework's marked-attribute query answers
  // true for.
  static constexpr std::uint32_t kRimElevationAttr = 0x0205B12D;
  // The network part's reference alignment.
  static constexpr std::uint32_t kReferenceAlignmentAttr = 0x1005C10D;
  // The part type of null structures (Struct_Null).
  static constexpr int kNullStructurePartType = 101;
  // The key of the part-configuration record that unites every record of its cache.
  static constexpr int kMergedRecordKey = -100;

  ~PnDbStructure() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
  // The framework's current object version, kept by the class.
  static std::int16_t classVersion() { return gCurrentVersion; }

  // Opens the id as a structure: `structure` null first; eNullObjectId for the null id;
  // eWrongObjectType, without opening, for an object of another class that is no proxy;
  // a proxy is opened, closed again and answers eWrongObjectType; else the open's status.
  static Oxad::ErrorStatus open(PnDbStructure*& structure, const OxDbObjectId& id, OxDb::OpenMode mode,
                                bool openErased = false);

  // The description text; write access, and only a different text is stored.
  Oxad::ErrorStatus setDescriptionText(const EvRmCString& text) { return setDescriptionTextOfPart(text); }
  // StructureDescription: R the implementation's text; W a different text is stored after
  // the change is recorded (the same text changes nothing).
  EvRmCString getDescription() const;
  Oxad::ErrorStatus setDescription(const EvRmCString& text);

  // --- Placement and stored values. --------------------------------------------------
  // The rim and sump elevations: read access (0 without it), write access to set them.
  // The rim is the location's z; setting it moves the structure there (setLocation).
  double getRimElevation() const override;
  double getSumpElevation() const override;
  Oxad::ErrorStatus setRimElevation(double elevation);
  Oxad::ErrorStatus setSumpElevation(double elevation);
  // The display body (getDisplayBody) in the structure's own coordinates.
  void getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const override;

  // --- The part body (PnDbStructureBodies.cpp; see PnImpStructure). -------------------------
  // R: the body of the part definition in the structure's own coordinates (origin at the
  // insertion point, unrotated): the definition's kept body, or when it keeps none (-315)
  // the first solid of its solid block; the status of the last of these, eOk without a
  // valid definition (the solid then untouched).
  void getDisplayBody(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const;
  // R: the placed body's extents; the framework's default extents when the structure
  // has none of its own.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;
  Oxad::ErrorStatus getTransformedBody(OxDb3dSolid& solid, double sx, double sy, double sz) const;  // R
  // R: the body scaled and placed (getTransformedBody).
  Oxad::ErrorStatus getScaledBodySolid(OxDb3dSolid& solid, double sx, double sy, double sz) const override;
  Oxad::ErrorStatus getSlicedBody(const OxGePlane& plane, OxDb3dSolid& solid) const;          // none
  Oxad::ErrorStatus getBoxSectionStatus(const OxGePlane& plane) const;                        // none
  Oxad::ErrorStatus getHiddenLineEdges(const OxGeVector3d& viewDirection, EvCurveSet& edges) const;  // none
  // The framework's per-attribute query: true for the rim elevation; any other id gets the
  // framework's default answer (not marked).
  bool isMarkedAttribute(std::uint32_t attributeId) const { return attributeId == kRimElevationAttr; }
  // The property displays' filter of structures (domain 2) in place of the holder's
  // previous one (deleted), filled from the attributes when they are given; the context
  // is not looked at. Always true.
  bool createPropertyFilter(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder, int context,
                            const std::map<std::uint32_t, PnAttribute>* attributes = nullptr) const;
  // The repair of old part bodies, run for records older than version 400: status
  // through the argument (see PnImpStructure::repairLegacyBodySolids).
  void repairLegacyBodySolids(Oxad::ErrorStatus& status) const;
  // Whether the location changed since the reactor last handled a modification.
  bool isMoved() const { return m_moved; }
  void setMoved(bool moved) { m_moved = moved; }
  // R: true for a part of type Struct_Null.
  bool isNullStructure() const;

  // --- Plan outlines. ----------------------------------------------------------------
  Oxad::ErrorStatus captureOutlines();                           // W
  std::unique_ptr<EvPlanOutline> copyFirstOutline() const;       // R (null without access)
  std::unique_ptr<EvPlanOutline> copySecondOutline() const;      // R
  std::uint32_t getOutlineCaptureMode() const;                   // R (2 without access)
  // The outline pass the structure's drawing is in: 0 its body, 1 its symbol, 2 drawing.
  int getCurvePass() const { return static_cast<int>(getOutlineCaptureMode()); }

  // --- Connected pipes (see PnImpStructure). All R; without read access the status is
  // eNotOpenForRead and the outputs stay as they were. --------------------------------
  Oxad::ErrorStatus getPipeFlowRelation(int slot, std::uint32_t& relation) const;
  bool isPipeInflow(int slot) const;
  bool isPipeOutflow(int slot) const;
  Oxad::ErrorStatus getConnectedPipeCount(std::uint32_t filter, int& count) const;
  Oxad::ErrorStatus getPipeCenterDepth(int slot, double& depth) const;
  EvRmCString getConnectedPipesText() const;
  OxGePoint3d getConnectedPipeEndPoint() const;
  Oxad::ErrorStatus addToNetwork() const;
  // None: the implementation is reached for writing without an access check.
  Oxad::ErrorStatus refreshConnectedParts();
  Oxad::ErrorStatus refreshProfileViewPart();
  // R: the structure's own profile-view part is drawn again (one update request) when a
  // part joined to the structure opens; the status of the connected-part query.
  void notifyProfilePart(Oxad::ErrorStatus& status) const;
  Oxad::ErrorStatus refreshSectionProjectionPart();
  // R: the section projection part of every joined part that has one is drawn again (one
  // update request each); `status` is that of the connected-part query, which ends the
  // pass when it fails.
  void refreshConnectedProjectionParts(Oxad::ErrorStatus& status) const;
  // The entries of a multi-valued attribute, in a new list that replaces `params`: the
  // count, or -1 with `params` untouched for an attribute without entries (bit 12 clear)
  // or a constraint that does not open.
  int getAttributeUserParams(std::uint32_t attributeId, std::unique_ptr<PnUserParamVec>& params) const;
  // The attribute bin's expansion of the per-connected-pipe lists (all, inflow and
  // outflow pipes) into one entry per connected pipe, in a new list that replaces
  // `params`: the number of entries. Other ids are not expanded: 0, `params` untouched.
  int expandAttribute(std::uint32_t attributeId, std::unique_ptr<PnUserParamVec>& params) const;

  // --- Sizes, footprint and body (see PnImpStructure). All R: without read access the
  // values are 0 (null) and the statuses eNotOpenForRead. ----------------------------
  double getHeight() const;
  double getLength() const;
  double getInnerLength() const;
  double getDiameterOrWidth() const;
  double getInnerDiameterOrWidth() const;
  std::uint32_t getBoundingShape() const;
  Oxad::ErrorStatus getDimensions(double& diameterOrWidth, double& length, double& height) const override;
  OxDbObjectId getPartBlockId() const;
  OxDbObjectId getPartBodyBlockId() const;
  Oxad::ErrorStatus getPartBodyExtents(OxGeExtents3d& extents) const;
  std::unique_ptr<EvCurveSet> createViewDefObject() const;
  void getDisplaySize(EvPlanOutline& outline) const;
  Oxad::ErrorStatus setPartBlockLayer(const OxDbObjectId& layerId);  // W

  // --- Values of the connected pipes (see PnImpStructure). --------------------------------
  bool getConnectedPipeValue(PnAttribute& value, int slot) const;  // no access check
  Oxad::ErrorStatus getPipeInnerDiameterOrWidth(int slot, double& width) const;           // R
  Oxad::ErrorStatus getConnectedPipeWallThickness(int slot, double& thickness) const;     // R
  Oxad::ErrorStatus getPipeOuterTopDepth(int slot, double& depth) const;                  // R
  Oxad::ErrorStatus getPipeOuterBottomDepth(int slot, double& depth) const;               // R
  Oxad::ErrorStatus getPipeInvertDepth(int slot, double& depth) const;                    // R
  Oxad::ErrorStatus getMinPipeOuterTopDepth(double& depth) const;                         // R
  Oxad::ErrorStatus getMaxPipeInvertDepth(double& depth) const;                           // R
  Oxad::ErrorStatus getMaxPipeOuterBottomDepth(double& depth) const;                      // R
  Oxad::ErrorStatus getShallowestPipe(OxDbObjectId& pipeId) const;                        // R
  double getTopClearanceElevation() const;                                                // R

  // --- Sump and surface-adjustment members (R / W; the setters only store). -------------
  double getSumpDepth() const;
  Oxad::ErrorStatus setSumpDepth(double depth);
  std::uint32_t getControlSumpBy() const;
  Oxad::ErrorStatus setControlSumpBy(std::uint32_t control);
  double getSurfaceAdjustmentValue() const;
  Oxad::ErrorStatus setSurfaceAdjustmentValue(double value);
  bool getAutomaticRimSurfaceAdjustment() const;
  Oxad::ErrorStatus setAutomaticRimSurfaceAdjustment(bool on);

  // --- Connection points and placement (see PnImpStructure). -------------------------
  bool getConnectionPoints(std::vector<OxGePoint3d>& points) const;                  // R
  bool getFirstConnectionPoint(OxGePoint3d& point) const;                            // R
  bool getNearestConnectionPoint(const OxGePoint3d& near, OxGePoint3d& point) const;  // R
  // R; the insertion point without read access too.
  OxGePoint3d getClosestConnectionPoint(const OxGePoint3d& near) const;
  Oxad::ErrorStatus snapConnectedPipeEnds(std::uint32_t mode);                       // W
  // W: the structure moves with its outlines; the gravity-pressure constraint is marked
  // changed. The pipe ends stay (updateConnectedPipeEnds moves them).
  Oxad::ErrorStatus setLocation(const OxGePoint3d& location);
  // W: turns the structure and then moves its connected pipe ends after it.
  Oxad::ErrorStatus setRotationAndUpdatePipes(double rotation);
  // W: the connected pipe ends follow the structure in plan, the parts recorded in the
  // edit set (see PnImpStructure); the second form uses a set of its own.
  Oxad::ErrorStatus updateConnectedPipeEnds(PnNetworkPartEditSet& edits);
  Oxad::ErrorStatus updateConnectedPipeEnds();
  // None: the full update after an edit. The pipe ends follow (into a set of their own),
  // then every connected pipe is opened for write, marked modified in `edits` and updated
  // in its network, and the network refreshes its interference data. The first failing
  // step's status, else the last pipe's open status.
  Oxad::ErrorStatus updateConnectedPipes(PnNetworkPartEditSet& edits);
  // W: the edit of the joined pipes (see PnImpStructure); `status` is the write check's
  // failure without write access.
  void editConnectedPipes(Oxad::ErrorStatus& status, PnNetworkPartEditSet& editSet);
  // W: moves and turns the structure; the outlines keep their size.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;

  // --- Outline, anchors and station (R; see PnImpStructure). ------------------------------
  bool getOutlineIntersection(const OxGePoint3d& point, OxGeVector3d& direction, double& distance,
                              double& farthest) const;
  OxGePoint3d getPointOnOutline(const OxGeVector3d& direction, double t) const;
  int isPointInFirstOutline(const OxGePoint3d& point) const;
  OxGePoint3d getAnchorPoint(std::uint32_t anchorId) const;
  Oxad::ErrorStatus getFeatureAnchor(double t, OxGeVector3d& direction, PnFeatureAnchor& anchor) const;
  // The plan label anchor a label builds on the structure: kind 0x6000, this structure, the
  // position clamped to 0..1 (0x02001026) and the direction, normalised unless it has no
  // length (0x09001055, normalised in place). eOk; eNotOpenForRead without read access.
  Oxad::ErrorStatus getFeatureAnchor(double t, OxGeVector3d& direction, PnFeatureAnchorDefinition& anchor) const;
  Oxad::ErrorStatus setAnchorFromPoint(const OxGePoint3d& point, PnFeatureAnchor& anchor) const;
  Oxad::ErrorStatus getPointAtAnchor(const PnFeatureAnchor& anchor, OxGePoint3d& point) const;
  // Sets `kind` to 0x6000 and answers true for a structure anchor kind; else 0 and false.
  static bool isStructureAnchorKind(std::uint32_t anchorKind, std::uint32_t& kind);
  // An attribute read for an anchor: through the structure's own attributes with the
  // default context when the anchor names another feature; a value measured at an anchor
  // (kind 0x20) with the anchor as context; any other value with the default context while
  // the anchor has a kind. The attribute get's answer; 0 for an anchor without kind.
  int getAttributeAtAnchor(PnAttribute& value, const PnFeatureAnchor& anchor) const;
  // R: the drawing's structure name template (setting 0x0405B10B of "PnPipe") expanded
  // against the structure's attributes into `text` (emptied first, and left empty when
  // there is no template or it does not expand); answers `text`.
  EvRmCString getDefaultName(EvRmCString& text) const;
  // The attribute ids of the fields of a structure kind's part-configuration records:
  // `partTypeKey` a part-type record (its fields of index 0), `shapeKey` a shape record
  // (every field, 0 for one without header); -100 names the union of the records of that
  // cache, 0 skips the record. Appended in field order; false when a named record is
  // missing (a missing shape record ends the listing at once).
  static bool getPartDataAttributeIds(std::vector<std::uint32_t>& ids, int partTypeKey, int shapeKey);
  // On the alignment given, else the structure's reference alignment (written back);
  // false when there is none or the alignment cannot answer.
  bool getStationOffset(double& station, double& offset, OxDbObjectId& alignmentId) const;

  // --- Resizing and disconnecting (W). ---------------------------------------------------
  // Asks the parts lists for the part size the structure now needs (see PnImpStructure).
  Oxad::ErrorStatus resizePart(bool resizeFlag, bool followUp) override;
  Oxad::ErrorStatus disconnectPart(const OxDbObjectId& partId);
  Oxad::ErrorStatus setControlSumpByAndResize(std::uint32_t control);
  Oxad::ErrorStatus setAutomaticRimSurfaceAdjustmentAndResize(bool on);
  Oxad::ErrorStatus setSurfaceAdjustmentValueAndResize(double value);
  Oxad::ErrorStatus setSumpDepthAndResize(double depth);
  Oxad::ErrorStatus setSumpElevationAndResize(double elevation);
  Oxad::ErrorStatus setRimElevationAndResize(double elevation);
  Oxad::ErrorStatus setLocationAndResize(const OxGePoint3d& location);

  // --- Gravity-pressure constraint. -------------------------------------------------------
  // Fills the holder with the constraint `id`, open in `mode`: eNullObjectId for the null
  // id, eWrongObjectType for another class or a proxy, else the host's open status.
  // `openOnLockedLayer` is the host's flag for entities on locked layers; a constraint is
  // no entity, so it changes nothing.
  static Oxad::ErrorStatus openGravityPressureConstraint(PnTypedObjectHolder<PnDbGravityPressureConstraintBase>& holder,
                                                         const OxDbObjectId& id, OxDb::OpenMode mode, bool openErased,
                                                         bool openOnLockedLayer);
  // R: the constraint opens and has a record.
  bool hasConstraintConnections() const;
  // R: one entry per constraint record, indices after the structure's slots; -1, the list
  // untouched, when the constraint does not open.
  int getConstraintUserParams(std::unique_ptr<PnUserParamVec>& params) const;

  // --- Labels and the land module's callbacks. ------------------------------------------------
  // Makes the structure writable (without undo when it is not yet) and makes its queued
  // plan labels; the number made.
  int createQueuedLabels();
  // The land module's application callback: for the structure class's context code it
  // finds the class's collection (attribute 0x0400101A "PnDbStructure") in the working
  // drawing and runs createApplicationEventObject on it. `record` starts with the code.
  static void onApplicationEvent(void* caller, const std::uint32_t* record);
  // Marks the collection (0x0D00B020 = 1, its update) and, for the class code, adds a
  // new named item of kind 4 under key 0x0800B200. eInvalidInput for the null id; the
  // status of the last open.
  static Oxad::ErrorStatus createApplicationEventObject(const OxDbObjectId& id, const std::uint32_t* record);
  // For the class code and the two view label style attributes: 0x0800B200, 0x0800B17A.
  static PnvUInt32List* getDependentAttributeIds(const std::uint32_t* record);

  // --- Host entity protocol. --------------------------------------------------------------
  // Erasing asks the gravity-pressure constraint to drop its records first.
  Oxad::ErrorStatus subErase(bool erasing) override;
  // The exchange form: the network part's, then the subclass marker "PnDbStructure".
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

  // --- Attribute vocabulary (PnDbStructureAttributeSchema.cpp). -------------------------------
  // The 91 names of the structure block and the connected-pipe lists, in the class's
  // order, then one type information for each (after the base module's own schema).
  static void registerAttributeNames();
  static void registerAttributeTypes();
  // Appends the 26 ids the structure's property display shows, in order.
  static void getExposedAttributeIds(PnvUInt32List& ids);
  // The land module's collector: fills `ids` with the structure class's ids in the
  // working drawing (its class record only when the drawing has one), both filters at "<All>".
  static void collectAllAttributeIds(PnvUInt32List* ids);
  // Appends the part-data ids the two structure filters admit: "<All>" (any case) the
  // usage-0 fields of the merged part-type and shape records, a name the fields of its
  // part type or shape (a name the vocabulary lacks as the merged record). False when a
  // filter names a vocabulary id of 0 (what was appended stays; the other filter still runs).
  static bool collectFilteredPartDataIds(const PnDbStructure& structure, std::vector<std::uint32_t>& ids,
                                         const std::map<std::uint32_t, PnAttribute>& filters);

  // --- Attribute bin (PnDbStructureAttributes.cpp, PnDbStructureAttributeLists.cpp). ------
  // The host's forms take the plain request (mode 0). Get needs read access and answers 1
  // when it answered; ids the structure does not answer, and sources that fail, go to the
  // inlet attributes, the gravity-pressure constraint (indices after the slots) or the
  // network part. Set needs write access; with the edit flag (mode 1 or 10 and a code) the
  // sizes and elevations go through the resizing setters. Refused ids answer 0.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int getAttribute(PnAttribute& attribute, const PnAttributeRequest& request) const;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  int setAttribute(const PnAttribute& attribute, const PnAttributeRequest& request);
  // The "<All>" list (R): the network part's ids, the structure's 44, the present inlet
  // ids of groups 2 and 4, the catchment ids, then for a part with a definition its
  // catalog fields, the inlet ids of group 1, the bench type last and the fields of its
  // part type and bounding shape.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  // The class's ids for a request: the drawing's class record when it has one; otherwise
  // for coded requests by their code (connected-pipe values, pressure pipes, the drawing's
  // fields, the exposed list, the lists of the module-wide id list).
  void getClassAttributeIds(std::vector<std::uint32_t>& ids, const PnAttributeRequest& request,
                            const std::map<std::uint32_t, PnAttribute>* filters) const;
  // The network part's type information with the structure's access rules applied (inlet
  // and bench sizes a part drives, rim and adjustment by the automatic adjustment, sump
  // depth and elevation by the sump control, catchment values driven by catchments).
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  // The change notification: a change of the outline capture setting beyond the point
  // tolerance captures the outlines again (write access).
  void onAttributeChanged(std::uint32_t id, const PnAttribute& oldValue, const PnAttribute& newValue);
  // The filter values of the structure's property display: its part type's and bounding
  // shape's display names (`values` emptied first); the first failing fetch's status.
  int getPropertyFilterAttributes(std::map<std::uint32_t, PnAttribute>& values) const;
  // The four connected-pipe list ids for the structure class's coded requests.
  void getContextListAttributeIds(std::vector<std::uint32_t>& ids, const PnAttributeRequest& request,
                                  const std::map<std::uint32_t, PnAttribute>* filters) const;
  // The command event: the network part's handling, then (not for "CLOSE" or "QUIT") -1
  // the update, 104 the connected parts refreshed, others the outlines and connected parts,
  // and for 101 on a junction the automatic rim adjustment and resize.
  void onCommandEvent(const std::wstring& commandName, std::int64_t eventCode);
  // The base services' numbered actions are command events of the active command.
  void doAttributeAction(int action) override;
  // Event codes of the command event.
  static constexpr int kSurfaceChangedEvent = 101;
  static constexpr int kLayerChangedEvent = 104;

  // --- Hydraulics, inlets, catchments and mappings (see PnImpStructure). ----------------------
  // R: catchments drain to the structure.
  bool hasCatchments() const;
  // The live catchments that drain to the structure, in the drawing's order; false when
  // there are none (the structure id or drawing missing included).
  static bool getCatchmentIds(const OxDbObjectId& structureId, std::vector<OxDbObjectId>& ids, OxDbDatabase* db);
  // The values of every structure of the drawing that catchments drain to, from one pass
  // over the catchments (what getCatchmentValues gives each); the number of structures.
  struct CatchmentValues {
    double area = 0.0;
    double timeOfConcentration = 0.0;
    double runoffCoefficient = 0.0;
  };
  static std::size_t getCatchmentValuesOfDrawing(OxDbDatabase* db, std::map<OxDbObjectId, CatchmentValues>& values);
  // The drawing's live structures (the working drawing for null); false when none.
  static bool getAllStructureIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
  // Resets the visitor with the drawing, then hands it each structure that opens.
  static bool visitAllStructures(PnStructureVisitor& visitor, OxDbDatabase* db = nullptr);
  // W: the drawing's part property mappings applied (see PnImpStructure); false without
  // write access.
  bool applyPartPropertyMappings(bool force);
  // The feature export: no access check; eNoFeatureWriter without a writer.
  Oxad::ErrorStatus writeFeature(PnvFeatureWriter* writer, void* unused = nullptr);

  // --- Framework hooks and module exports (PnDbStructureHooks.cpp). ---------------------------
  // R: the "PnPipeStructure" settings node of the structure's drawing (the working drawing
  // when it is in none), made when missing.
  OxDbObjectId getSettingsNode() const;
  static OxDbObjectId getSettingsNodeForDatabase(OxDbDatabase* db);
  // The structure's class id, made once per process from resource string 1173.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;
  // W: the style must open (eInvalidInput otherwise, the old style kept); a different style
  // queues the structure for an update first.
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId);
  // A changed structure style, layer (mode 1) or surface (mode 1) queues the structure
  // (reasons 0, 104, 101); anything else is the network part's.
  void handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                           const void* data) override;
  // A change without a description is handled as above, and so is a surface's whose data
  // changed (bit 0); other changes go to the network part's sorting.
  void handleRelatedObjectEx(const OxDbObject* related, int changeKind, std::uint32_t description) override;
  // After the network part's own clearing, the reference surface and alignment are cleared.
  void clearReferenceAttributes();
  // The framework's record of an old version, filled for the class: 510 from version 510
  // on; below it the four values those versions lacked are put in too (answer 1).
  static int setLegacyAttributeDefaults(PnvLegacyFrameworkRecord& record, std::int16_t version);
  static constexpr std::int16_t kLegacyDefaultsVersion = 510;
  // The property display's ids, after the base module's, and its custom ones.
  static void getPropertyIds(std::vector<std::uint32_t>& ids);
  static void getCustomPropertyIds(std::vector<std::uint32_t>& ids);
  // The category resource of a property id; false for ids the structure has none for.
  static bool getPropertyResourceId(std::uint32_t id, int& resourceId);
  // The listing lines: network, name, object, description, location and connected pipes
  // (the class line goes to the command line at once). R.
  EvRmCString& getListText(EvRmCString& text) const;
  // The host's listing: the entity's lines, then the structure's.
  void list() const override;
  // The ids an attribute may take among the drawing's class objects, as an id list; false
  // when the drawing has no class object.
  static bool getAttributeChoices(std::uint32_t attributeId, PnAttribute& value, OxDbDatabase* db, bool flag);
  static int getKindCode() { return 9; }
  int queryConnectedPipeAttribute(const PnAttribute&) const { return 0; }
  // The structure display's drawing callbacks by name (a later one replaces one of that name).
  using DrawCallback = void (*)(const PnDbStructure& structure, void* extensionData);
  static void registerStructureDrawCallback(const std::wstring& name, DrawCallback callback);
  static const std::map<std::wstring, DrawCallback>& drawCallbacks();

protected:
  PnImpObj* newImplementation() const override;

private:
  struct AttributeCall;
  int dispatchGet(PnAttribute& attribute, const AttributeCall& call) const;
  int dispatchSet(const PnAttribute& attribute, const AttributeCall& call);
  friend struct PnStructureAttributeRows;

  bool m_moved = false;
};
