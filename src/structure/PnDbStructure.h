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

class EvCurveSet;
class OxGeExtents3d;
class OxGePlane;
class OxGeVector3d;
class PnAttribute;
class PnFeatureAnchor;
class PnNetworkPartEditSet;
class PnNetworkPropertyFieldFilter;
class PnUserParamVec;
class PnDbGravityPressureConstraintBase;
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

protected:
  PnImpObj* newImplementation() const override;

private:
  bool m_moved = false;
};
