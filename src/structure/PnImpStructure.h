// PnImpStructure.h — the data and filing of a structure, and what it works out from its connected pipes.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ev/EvPlanOutline.h"
#include "frame/PnRuntimeClass.h"
#include "land/PnLandLegacyItem.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"
#include "parts/PnImpNetworkPart.h"
#include "structure/PnInletAttributes.h"

class EvCurveSet;
class OxDb3dSolid;
class OxGeExtents3d;
class OxGeMatrix3d;
class OxGePlane;
class OxGeVector3d;
class PnAttribute;
class PnConnectedPipeHolder;
class PnFeatureAnchor;
class PnFeatureAnchorDefinition;
class PnNetworkPartEditSet;
class PnUserParamVec;
class PnDataField;
class PnvFeatureWriter;

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields. Beside the network part's record it keeps the
// placement (insertion point, whose z is the rim, and rotation about Z), the two captured plan outlines,
// the sump values, the rule set, the junction values of the last analysis and, from
// drawings older than object version 515, the plan labels they kept inside the record
// until they are made into labels of their own.
//
// A structure keeps no list of pipes: everything it says about them is worked out from
// its connection slots when asked (slot k holds the pipe whose connector is joined to
// the structure's connector k; empty slots keep their numbers).
class PnImpStructure : public PnImpNetworkPart {
  PN_DECLARE_MEMBERS(PnImpStructure)
public:
  // Versions from which fields are in the record.
  static constexpr std::int16_t kFirstOutlineVersion = 324;
  static constexpr std::int16_t kSecondOutlineVersion = 337;
  static constexpr std::int16_t kStyleDroppedVersion = 341;
  static constexpr std::int16_t kLegacyBodyVersion = 400;
  static constexpr std::int16_t kSumpVersion = 447;
  static constexpr std::int16_t kLabelQueueDroppedVersion = 515;
  static constexpr std::int16_t kRuleSetVersion = 530;
  static constexpr std::int16_t kFirstLegacyValuesVersion = 710;
  static constexpr std::int16_t kLastLegacyValuesVersion = 738;
  static constexpr std::int16_t kJunctionVersion = 748;

  // Outline capture modes: normal drawing, and while the first or second outline is taken.
  static constexpr std::uint32_t kCapturingFirst = 0;
  static constexpr std::uint32_t kCapturingSecond = 1;
  static constexpr std::uint32_t kNormalDrawing = 2;

  // Flow relations of a connected pipe (FlowDirection vocabulary).
  static constexpr std::uint32_t kFlowUndefined = 0;
  static constexpr std::uint32_t kFlowIn = 1;
  static constexpr std::uint32_t kFlowOut = 2;
  static constexpr std::uint32_t kFlowBidirectional = 3;

  // A plan label an old record kept inside the structure: the direction of the ray from
  // the structure's centre it sits on, its position along the ray (0 the centre, 1 the
  // outline), and the land module's label properties.
  struct QueuedLabel {
    OxGeVector3d direction;
    double position = 0.0;
    std::unique_ptr<PnLandLegacyItem> properties;
  };

  PnImpStructure();
  ~PnImpStructure() override;

  // --- Placement. -----------------------------------------------------------------
  OxGePoint3d location() const override { return m_location; }
  // Moves the structure (and its outlines with it); the database object notes that it
  // moved, so its reactor updates the network.
  Oxad::ErrorStatus setLocation(const OxGePoint3d& location) override;
  double rotation() const override { return m_rotation; }
  Oxad::ErrorStatus setRotation(double rotation) override;
  // The rim is the insertion point's z: the setter moves the structure (and its outlines)
  // to the location with that z.
  double getRimElevation() const { return m_location.z; }
  Oxad::ErrorStatus setRimElevation(double elevation);
  // The sump: the stored sump elevation when the sump is controlled by elevation, else
  // the insertion point's z less the part's rim-to-sump height.
  double getSumpElevation() const;
  // Stores the elevation, but never above the deepest connected pipe invert.
  void setSumpElevation(double elevation);
  // The member as filed.
  double getStoredSumpElevation() const { return m_sumpElevation; }
  void setStoredSumpElevation(double elevation) { m_sumpElevation = elevation; }

  // --- Stored values. ----------------------------------------------------------------
  // The part data's bounding shape (PnBoundingShape; -100 for a name the vocabulary does
  // not hold), kept: a record without the field answers the last one found.
  std::uint32_t getBoundingShape() const;
  OxDbObjectId getRuleSetId() const override { return m_ruleSetId; }
  void setRuleSetId(const OxDbObjectId& id) override { m_ruleSetId = id; }
  // Only a style that opens is taken (eInvalidInput otherwise, the old style kept); the
  // null id is refused by the part (eNullObjectId).
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId) override;
  static constexpr std::uint32_t kSumpByElevation = 1;
  // StructureSumpElevation, StructureSumpDepth and StructureSurfaceAdjustmentValue, whose
  // read-only state follows the sump control and the rim adjustment.
  static constexpr std::uint32_t kSumpElevationAttr = 0x0205B132;
  static constexpr std::uint32_t kSumpDepthAttr = 0x0205B136;
  static constexpr std::uint32_t kSurfaceAdjustmentValueAttr = 0x0205B138;
  double getSurfaceAdjustmentValue() const { return m_surfaceAdjustment; }
  void setSurfaceAdjustmentValue(double value) { m_surfaceAdjustment = value; }
  bool getAutomaticRimSurfaceAdjustment() const { return m_automaticRimAdjustment; }
  void setAutomaticRimSurfaceAdjustment(bool on) { m_automaticRimAdjustment = on; }
  double getSumpDepth() const { return m_sumpDepth; }
  // Negative depths are stored as 0.
  void setSumpDepth(double depth) { m_sumpDepth = depth < 0.0 ? 0.0 : depth; }
  std::uint32_t getControlSumpBy() const { return m_sumpControl; }
  void setControlSumpBy(std::uint32_t control) { m_sumpControl = control; }
  double getHglJunction() const { return m_hglJunction; }
  double getEglJunction() const { return m_eglJunction; }
  double getKnownCapacity() const { return m_knownCapacity; }
  void setJunctionValues(double hgl, double egl, double knownCapacity);
  const std::map<OxDbObjectId, std::int32_t>& connectionPointMap() const { return m_connectionPoints; }
  // StructureDescription, the network part's description text. The setter stores only a
  // different text, after recording the change (description code 10, kind 2); it answers
  // the write check's failure, the text then kept.
  EvRmCString getDescription() const { return EvRmCString(description()); }
  Oxad::ErrorStatus setDescription(const EvRmCString& text);
  PnInletAttributes* inletAttributes() const { return m_inletAttributes.get(); }

  // --- Sizes from the part data, in drawing units (0 for a missing field). --------------
  double getHeight() const;
  double getLength() const;
  double getInnerLength() const;
  // The diameter fields for cylinders and spheres, the width fields otherwise.
  double getDiameterOrWidth() const;
  double getInnerDiameterOrWidth() const;
  // Height, diameter or width, and length (the diameter for cylinders and spheres):
  // eOk when all are positive, else 137; the values are written in any case.
  Oxad::ErrorStatus getDimensions(double& diameterOrWidth, double& length, double& height) const;
  // The part definition's body and solid blocks; null without a definition that opens.
  OxDbObjectId getPartBlockId() const;
  OxDbObjectId getPartBodyBlockId() const;
  // The body's extents in the part's own coordinates; the definition's status.
  Oxad::ErrorStatus getPartBodyExtents(OxGeExtents3d& extents) const;
  // A copy of the definition's plan outline shape; null without a definition.
  std::unique_ptr<EvCurveSet> createViewDefObject() const;
  // Puts every entity of the part definition's block on the layer.
  Oxad::ErrorStatus setPartBlockLayer(const OxDbObjectId& layerId);
  // Fills an empty outline with the plan footprint: a turned rectangle for a box with
  // width and length, else a circle of the diameter or width, else the body's extent,
  // else a circle of radius 0.5. An outline holding a ring is left as it is.
  void getDisplaySize(EvPlanOutline& outline) const;

  // --- Values of the pipes at the slots (see the attribute ids in the source). ---------
  // False for an empty slot, a pipe that does not open or an attribute without a value
  // here; a value whose kind does not fit the attribute is not stored (still true).
  bool getConnectedPipeValue(PnAttribute& value, int slot) const;
  Oxad::ErrorStatus getPipeInnerDiameterOrWidth(int slot, double& width) const;
  // The wall thickness of the pipe at the slot (0 with the open's status when none opens).
  Oxad::ErrorStatus getConnectedPipeWallThickness(int slot, double& thickness) const;
  // 1 when the pipe at the slot has a material (a shape name; always for the wall), stored
  // when the value's kind fits; 0 for an empty slot or a pipe that does not open.
  int getConnectedPipeMaterialValue(PnAttribute& value, int slot) const;
  int getConnectedPipeShapeValue(PnAttribute& value, int slot) const;
  int getConnectedPipeWallValue(PnAttribute& value, int slot) const;
  // Depths below the rim (the location's z): -108 for a pipe meeting the structure with
  // neither end (measured from 0); the open's status, the value left, otherwise.
  Oxad::ErrorStatus getPipeOuterTopDepth(int slot, double& depth) const;
  Oxad::ErrorStatus getPipeOuterBottomDepth(int slot, double& depth) const;
  Oxad::ErrorStatus getPipeInvertDepth(int slot, double& depth) const;
  // Extremes over the pipes: the caller's value stays when no pipe is taken; -113 for a
  // structure without pipes (the invert maximum excepted).
  Oxad::ErrorStatus getMinPipeOuterTopDepth(double& depth) const;
  Oxad::ErrorStatus getMaxPipeInvertDepth(double& depth) const;
  Oxad::ErrorStatus getMaxPipeOuterBottomDepth(double& depth) const;
  // The pipe of the smallest outer-top depth (a pipe named by the caller competes first;
  // ties keep the earlier); -113, the id left, without pipes.
  Oxad::ErrorStatus getShallowestPipe(OxDbObjectId& pipeId) const;
  // The highest pipe outer top plus the vertical pipe clearance; the sump plus the
  // clearance without pipes.
  double getTopClearanceElevation() const;

  // --- Plan outlines. -----------------------------------------------------------------
  const EvPlanOutline* firstOutline() const { return m_firstOutline.get(); }
  const EvPlanOutline* secondOutline() const { return m_secondOutline.get(); }
  void setOutlines(std::unique_ptr<EvPlanOutline> first, std::unique_ptr<EvPlanOutline> second);
  std::unique_ptr<EvPlanOutline> copyFirstOutline() const { return m_firstOutline ? m_firstOutline->copy() : nullptr; }
  std::unique_ptr<EvPlanOutline> copySecondOutline() const { return m_secondOutline ? m_secondOutline->copy() : nullptr; }
  std::uint32_t getOutlineCaptureMode() const { return m_captureMode; }
  // Has the land module draw the structure along +Z into two new outlines, with its
  // layer on and thawed while it does (put back as it was afterwards). The first failing
  // capture's status; eOutOfMemory when no outline can be made. The mode is normal again
  // on every way out.
  Oxad::ErrorStatus captureOutlines();

  // The outline ray tests and anchors use: the captured outlines the structure's style
  // shows in plan (empty while no style says so). Owned by the caller.
  std::unique_ptr<EvPlanOutline> getPlanOutline() const;
  // The ray from the insertion point through `point` against the plan outline: `distance`
  // to the point, `direction` (normalised) and `farthest` crossing; true when the point
  // lies inside (or is the insertion point: distance 0, nothing else written).
  bool getOutlineIntersection(const OxGePoint3d& point, OxGeVector3d& direction, double& distance,
                              double& farthest) const;
  // The point the fraction t (clamped to 0 … 1) of the way from the insertion point to
  // the outline along the direction; the insertion point for t 0, a zero direction or no
  // outline.
  OxGePoint3d getPointOnOutline(const OxGeVector3d& direction, double t) const;
  // 1 when the point lies in a ring of the first outline, else 0.
  int isPointInFirstOutline(const OxGePoint3d& point) const;

  // --- Anchors. A structure anchor holds the fraction of the way from the insertion point
  // to the outline and the direction. -------------------------------------------------
  static constexpr std::uint32_t kStructureAnchorKind = 0x6000;
  static constexpr std::uint32_t kAnchorFractionParam = 0x2001026;
  static constexpr std::uint32_t kAnchorDirectionParam = 0x9001055;
  // The structure name template among the drawing's "PnPipe" settings.
  static constexpr std::uint32_t kStructureNameTemplateSetting = 0x0405B10B;
  // The location moved by half the body's extent times the anchor point id's multipliers
  // (corners and side middles; (1, 1) for other ids).
  OxGePoint3d getAnchorPoint(std::uint32_t anchorId) const;
  // Fills the anchor: t clamped to 0 … 1 (not-a-number 0), the direction normalised in
  // place unless it is of zero length.
  void getFeatureAnchor(double t, OxGeVector3d& direction, PnFeatureAnchor& anchor) const;
  void getFeatureAnchor(double t, OxGeVector3d& direction, PnFeatureAnchorDefinition& anchor) const;
  // eInvalidInput for an anchor of another kind.
  Oxad::ErrorStatus setAnchorFromPoint(const OxGePoint3d& point, PnFeatureAnchor& anchor) const;
  Oxad::ErrorStatus getPointAtAnchor(const PnFeatureAnchor& anchor, OxGePoint3d& point) const;
  // The drawing's structure name template expanded against the structure's attributes;
  // empty without a template or when it does not expand.
  EvRmCString getDefaultName() const;
  // The insertion point's station and offset on the alignment: eNullObjectId for none,
  // the open's status, else the alignment's.
  Oxad::ErrorStatus getStationOffsetAt(const OxDbObjectId& alignmentId, double& station, double& offset) const;

  // --- Legacy plan labels. ------------------------------------------------------------
  const std::vector<QueuedLabel>& labelQueue() const { return m_labelQueue; }
  void queueLabel(QueuedLabel label) { m_labelQueue.push_back(std::move(label)); }
  // Releases every record's properties and empties the queue.
  void clearLabelQueue();
  // The count and records of an old record; the queue is emptied first. The count is
  // checked against the data left and reading stops at the first filer error (which the
  // filer's status reports); the answer is always eOk.
  Oxad::ErrorStatus readLegacyLabelQueue(OxDbDwgFiler* filer, std::int16_t version);
  // Makes a structure plan label for every queued record with a style, on the
  // structure's layer, placed as the record says; empties the queue. The number made (0
  // and the queue kept for a structure that is no feature).
  int createQueuedLabels();

  // --- Connected pipes (slots 1..getConnectionCount()). --------------------------------
  // Opens the pipe at the slot for read into the holder (kept when it already holds it):
  // eNullObjectId for a slot without a valid part or a structure without an id,
  // eNotThatKindOfClass / eWasProxy for a part that is no pipe. On success `endIndex` is
  // the pipe's slot joined to the structure (1 start, 2 end, 0 neither).
  Oxad::ErrorStatus openConnectedPipe(int slot, PnConnectedPipeHolder& holder, int& endIndex) const;
  // The pipe's flow relation at the structure (kFlow*; 0 whenever the status is not eOk).
  Oxad::ErrorStatus getPipeFlowRelation(int slot, std::uint32_t& relation) const;
  bool isPipeInflow(int slot) const;
  bool isPipeOutflow(int slot) const;
  // Filter 0 and 3 count every pipe, 1 those rising away from the structure, 2 those
  // falling away; the status of the last slot opened.
  Oxad::ErrorStatus getConnectedPipeCount(std::uint32_t filter, int& count) const;
  // The rim (location z) less the elevation of the pipe's end at the structure; -108
  // for a pipe meeting it with neither end (then measured from 0).
  Oxad::ErrorStatus getPipeCenterDepth(int slot, double& depth) const;
  // The names of the pipes that open, in slot order, joined by the resource separator.
  EvRmCString getConnectedPipesText() const;
  // The end of the pipe at the first joined slot that meets the structure; the location
  // when that part is no pipe or there is none.
  OxGePoint3d getConnectedPipeEndPoint() const;
  // Marks the connected parts (and the parts tied by the gravity-pressure constraint)
  // graphics-modified; when one cannot be opened for write the whole list is queued for
  // regeneration instead.
  Oxad::ErrorStatus refreshConnectedParts();
  // Sends the structure's own profile-view / section projection part an update request,
  // once per connected part that opens.
  Oxad::ErrorStatus refreshProfileViewPart();
  Oxad::ErrorStatus refreshSectionProjectionPart();
  void onPartDefIdChanged() override;
  // Adds the structure to its network's structure list; eNullObjectId when the network
  // does not open for write.
  Oxad::ErrorStatus addToNetwork();
  // The constraint in the extension dictionary under its key; null when there is none.
  OxDbObjectId getGravityPressureConstraintId() const;
  // The entries of a multi-valued attribute (see PnDbStructure::getAttributeUserParams).
  int getAttributeUserParams(std::uint32_t attributeId, std::unique_ptr<PnUserParamVec>& params) const;
  int getConstraintUserParams(std::unique_ptr<PnUserParamVec>& params) const;
  bool hasConstraintConnections() const;

  // --- The part body, placed by placementTransform() (PnImpStructureBodies.cpp). ------
  // The part definition's body, scaled about its centre by the factors when none of them
  // is exactly 1, then placed. eInvalidReferenceId, the solid untouched, for a structure
  // outside a drawing; else eOk (a structure without a definition places what it was given).
  Oxad::ErrorStatus getTransformedBody(OxDb3dSolid& solid, double sx, double sy, double sz) const;
  // The part body moved to the insertion point (not rotated) and cut by the plane to the
  // side its normal points to: the slice's status, eNothingToCut without a body.
  Oxad::ErrorStatus getSlicedBody(const OxGePlane& plane, OxDb3dSolid& solid) const;
  // Whether the plane cuts the box of the structure's extents centred on its insertion
  // point: eOk, eNothingToCut when it misses, or the box's or the section's failure.
  Oxad::ErrorStatus getBoxSectionStatus(const OxGePlane& plane) const;
  // The visible outline of the placed body seen along the direction, in colour 100:
  // the hidden-line service's status; eInvalidReferenceId when the definition or its
  // body cannot be had. Without a definition the service runs on an empty body.
  Oxad::ErrorStatus getHiddenLineEdges(const OxGeVector3d& viewDirection, EvCurveSet& edges) const;
  // Repairs the solids of the part definition's block that old records kept as separate
  // bodies: united again, with by-block linetype, colour and lineweight. eOk when one was
  // repaired; eKeyNotFound when none was or the block cannot be had; the module's union
  // failure at the first union that fails (the solids repaired before it stay repaired).
  Oxad::ErrorStatus repairLegacyBodySolids() const;
  // The part body's extents in the part's own coordinates, placed: eInvalidExtents
  // without a definition that opens, else the definition's status.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const;
  // The part definition's body in the part's own coordinates (the first solid of its
  // solid block when it keeps none): eOk without a definition that opens.
  Oxad::ErrorStatus getDisplayBody(OxDb3dSolid& solid) const;
  // --- Connection points (the part view definition's entries flagged 4, placed by the
  // structure's placement transform, in entry order). Plan distances decide "nearest";
  // of equal ones the earlier point wins. ----------------------------------------------
  static constexpr std::uint32_t kSnapToLocation = 0;
  static constexpr std::uint32_t kSnapToFirstPoint = 1;
  static constexpr std::uint32_t kSnapToNearestPoints = 2;
  // Replaces `points`; true when there is one. Empty without a part definition or view.
  bool getConnectionPoints(std::vector<OxGePoint3d>& points) const;
  // False, `point` untouched, without connection points.
  bool getFirstConnectionPoint(OxGePoint3d& point) const;
  bool getNearestConnectionPoint(const OxGePoint3d& near, OxGePoint3d& point) const;
  // The insertion point, unless a connection point lies nearer to `near` in plan.
  OxGePoint3d getClosestConnectionPoint(const OxGePoint3d& near) const;
  // Moves the plan position of every connected pipe end onto the location (0), the
  // first connection point (1) or, per pipe, the point nearest its far end (2); the
  // elevations stay. A loop pipe moves its start only. -316 for 1 and 2 without points,
  // -1 for another mode; pipes that do not open are skipped.
  Oxad::ErrorStatus snapConnectedPipeEnds(std::uint32_t mode);
  // Which end of the pipe meets the structure: 1 start, 2 end, 0 neither.
  int getPipeConnectionIndex(const OxDbObjectId& pipeId) const;
  // Renews the map from each connected pipe to the connection point its end lies on in
  // plan (pipes lying on none are left out); false when the parts or points are missing.
  bool rebuildPipeConnectionPointMap();
  // Moves the plan position of each connected pipe end after the structure: to its
  // mapped connection point, else the insertion point, its elevation kept. The connected
  // parts join the edit set and every pipe reached is marked modified there; the status
  // of listing the parts or adding them to the set. The second form uses a set of its own.
  Oxad::ErrorStatus updateConnectedPipeEnds(PnNetworkPartEditSet& edits);
  Oxad::ErrorStatus updateConnectedPipeEnds();
  // One edit through the pipes joined to the structure: their ends are brought onto it
  // (nearest connection points, else the location), every joined part joins `editSet`,
  // each joined pipe is flagged modified there and validates its rules, and the
  // network's interference data is refreshed. `status`: the failure of listing the joined
  // parts, else the open status of the last joined part (eNotThatKindOfClass for one
  // that is no pipe).
  void editConnectedPipes(Oxad::ErrorStatus& status, PnNetworkPartEditSet& editSet);
  // The transform's rotation and translation move the outlines (their size kept).
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform);

  // --- Resizing. ------------------------------------------------------------------------
  // Asks the parts lists to re-resolve the part size (see PnStructureSlots); eOk and
  // nothing else when the database object is no structure. eNotImplemented while no
  // parts lists fill the slot.
  Oxad::ErrorStatus resizePart(bool resizeFlag, bool followUp);
  // Setters that store and then ask for a new size (see the source for each).
  Oxad::ErrorStatus setControlSumpByAndResize(std::uint32_t control);
  Oxad::ErrorStatus setAutomaticRimSurfaceAdjustmentAndResize(bool on);
  Oxad::ErrorStatus setSurfaceAdjustmentValueAndResize(double value);
  Oxad::ErrorStatus setSumpDepthAndResize(double depth);
  Oxad::ErrorStatus setSumpElevationAndResize(double elevation);
  Oxad::ErrorStatus setRimElevationAndResize(double elevation);
  Oxad::ErrorStatus setLocationAndResize(const OxGePoint3d& location);
  // Removes the connection to the part: -109 when not connected, -110 when that fails.
  // A null structure left with fewer than two pipes is erased; otherwise a structure
  // still holding a pipe is resized (its status not reported).
  Oxad::ErrorStatus disconnectPart(const OxDbObjectId& partId);
  Oxad::ErrorStatus disconnectFrom(const OxDbObjectId& partId) override { return disconnectPart(partId); }
  // Erasing separates every connector and leaves the network's structure list.
  Oxad::ErrorStatus onErase(bool erasing) override;

  // --- Inlet and hydraulic attributes (PnImpStructureInlets.cpp; see PnInletAttributes). --
  bool isInletAttribute(std::uint32_t id) const { return PnInletAttributes::isInletAttribute(id); }
  Oxad::ErrorStatus getInletAttribute(PnAttribute& value) const;
  Oxad::ErrorStatus setInletAttribute(const PnAttribute& value);
  void appendInletAttributeIds(std::vector<std::uint32_t>& ids, std::uint32_t mask) const;
  // The first field of the part data (the part's own record, then its definition's)
  // whose code, or whose context name, is `name` (compared without case); null for none.
  const PnDataField* findPartDataFieldNamed(const EvRmCString& name) const;
  // The bench: the part's (a non-empty StructBenchType field, for junctions named by one
  // of the bench-type names) or else the bin's StructureBenchType, 0 when absent; a part
  // that carries a bench refuses the setter (eAttributeRefused, also when storing fails).
  bool hasPartBenchType() const;
  bool getPartBenchType(std::int32_t& benchType) const;
  std::int32_t getBenchType() const;
  Oxad::ErrorStatus setBenchType(std::int32_t benchType);
  // The value the framework stores for the structure under the attribute's id (its
  // attribute bin); false when there is none or the structure has no bin.
  bool getStoredAttribute(PnAttribute& value) const;

  // --- Hydraulic junction values from the connected pipes' records (PnImpStructureHydraulics.cpp).
  // The grade lines: the highest outflow pipe's junction value (a structure with a single
  // pipe takes its downstream value unless the pipe leaves it); the value found is kept in
  // the member, which answers when no pipe contributes.
  double getHGLJunction();
  double getEGLJunction();
  // The highest outflow pipe's capacity (the member without one); eOk.
  Oxad::ErrorStatus getKnownCapacity(double& capacity);
  // The bypass target's name, else the first outflow pipe's record text (eOk); an empty
  // text and eAttributeNotPresent without either.
  Oxad::ErrorStatus getBypassTargetName(EvRmCString& name) const;
  // The member takes the value and the contributing pipes' records it (a pipe that holds
  // it already is left alone); eOk.
  Oxad::ErrorStatus setHGLJunction(double value);
  Oxad::ErrorStatus setEGLJunction(double value);
  Oxad::ErrorStatus setKnownCapacity(double value);

  // --- Catchments draining to the structure (PnImpStructureCatchments.cpp). -----------
  bool hasCatchments() const;
  // Area sum, the largest time of concentration (at least 0) and the area-weighted runoff
  // coefficient (0 for an area sum of 0); false, the outputs untouched, without catchments.
  bool getCatchmentValues(double& area, double& timeOfConcentration, double& runoffCoefficient) const;
  bool getCatchmentArea(double& area) const;
  bool getCatchmentTimeOfConcentration(double& time) const;
  bool getCatchmentRunoffCoefficient(double& coefficient) const;

  // --- Part property mappings (PnImpStructurePropertyMappings.cpp). ---------------------
  // Applies the drawing's mappings of the structure's catalog and part family through the
  // structure's attribute bin: the mapped inlet type first, then each mapped field whose
  // value is above 0, by default only where the attribute is unset (absent or 0), with
  // `force` everywhere. True when anything was written; false for a geometry-engine part,
  // without mappings or without an entry for the family.
  bool applyPartPropertyMappings(bool force);

  // --- Feature export (PnImpStructureFeature.cpp). --------------------------------------
  // Describes the structure to the feature writer: name, location, elevations, one
  // connection per pipe, the body of its kind and the sump-control property set.
  // eNoFeatureWriter without a writer, else eOk.
  Oxad::ErrorStatus writeFeature(PnvFeatureWriter* writer);

  // --- Framework operations. -------------------------------------------------------------
  // The base copy, then every member a copy keeps (the queue and the map stay empty).
  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  // The record: the network part's, the placement, then the structure's fields as the
  // version gates them. Below 341 the style id is written and below 515 an empty label
  // queue, which is what those readers expect.
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  // Every field is read before anything changes: a damaged record leaves the values as
  // they were. A drawing file read attaches one structure reactor.
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The exchange form: the part's, then the subclass marker "PnImpStructure".
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

private:
  OxDbObjectId structureId() const;
  void registerForLabelCreation(std::int16_t version) const;

  OxGePoint3d m_location;
  double m_rotation = 0.0;

  mutable std::uint32_t m_boundingShape = 0;
  // The default plan outline of the structure's sizes as the drawing stood when it was
  // made: every plan draw of the structure and of each pipe end it masks reads it.
  struct DisplaySizeCache;
  mutable std::shared_ptr<const DisplaySizeCache> m_displaySize;
  OxDbObjectId m_ruleSetId;
  std::unique_ptr<EvPlanOutline> m_firstOutline;
  std::unique_ptr<EvPlanOutline> m_secondOutline;
  std::uint32_t m_captureMode = kNormalDrawing;
  double m_surfaceAdjustment = 0.0;
  bool m_automaticRimAdjustment = true;
  double m_sumpDepth = 0.0;
  double m_sumpElevation = 0.0;
  std::uint32_t m_sumpControl = 0;
  std::vector<QueuedLabel> m_labelQueue;
  std::map<OxDbObjectId, std::int32_t> m_connectionPoints;
  std::unique_ptr<PnInletAttributes> m_inletAttributes;
  double m_hglJunction = 0.0;
  double m_eglJunction = 0.0;
  double m_knownCapacity = 0.0;
};
