// PnDbPipe.h — the pipe: a network part along a centreline between two structures.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "ev/EvRequestRecord.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxGeCircArc2d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnEntityOperations.h"
#include "pipe/PnPipeProfileSegment.h"
#include "pnv/PnIntegerListT.h"
#include "pnv/PnvClassRecords.h"
#include "win/WinGuid.h"

class EvProfile;
class OxDbBody;
class OxGePlane;
struct PnPipeEndConnectionRequest;
class OxDbArc;
class OxDbPolyline;
class OxGeExtents3d;
class PnLandPlanPath;
class OxDbCurve;
class OxDbFullSubentPath;
class OxGePolyline3d;
class PnFiPipeHydraulics;
class PnAttribute;
class PnFeatureAnchor;
class PnFeatureAnchorDefinition;
class PnImpPipe;
class PnvLegacyFrameworkRecord;
struct PnAttributeRequest;
struct PnvAnchorPosition;
struct PnvObjectPath;
class PnNetworkPropertyFieldFilter;
class PnPipeVisitor;

// Sizes come from its part definition; geometry, flow and results from its
// implementation. It checks access and forwards to PnImpPipe, which holds its data and
// files it (R: read access, W: write access; "none" forwarders reach the implementation
// without a check). Stored in drawings as "PN_PIPE".
//
// Beyond the implementation the database object keeps only the ids of the objects it
// refers to that reported a modification or their erasure while it lived: the first such
// report after the pipe was loaded or made tells the base services (object event 0).
class PnDbPipe : public PnDbNetworkPart {
  PN_DECLARE_MEMBERS(PnDbPipe)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The property copy with undo recorded, and the sub-entity hand-over (PnEntityOperations).
  PN_SHARED_ENTITY_OPERATIONS()
  // Object events the pipe posts to the base services.
  static constexpr int kReferencedObjectEvent = 0;
  static constexpr int kTransformEvent = 105;
  // The framework's kind value of pipes (the part base answers 0).
  static constexpr int kFrameworkKind = 8;
  // The resource string holding the pipe's class id as text.
  static constexpr int kClassIdResource = 1164;

  ~PnDbPipe() override = default;
  // The class's attribute schema, run once by its attribute initializer: the names, then
  // the type information, then the class's block for the drawings' class records.
  static void registerAttributeSchema();
  // The framework's current object version, kept by the class.
  static std::int16_t getFrameworkClassValue() { return gCurrentVersion; }

  // --- Opening and collecting (static). -----------------------------------------------
  // Opens the id as a pipe: `pipe` null first; eNullObjectId for the null id;
  // eWrongObjectType, without opening, for an object of another class that is no proxy; a
  // proxy is opened, closed again and answers eWrongObjectType; else the open's status.
  static Oxad::ErrorStatus openPipe(PnDbPipe*& pipe, const OxDbObjectId& id, OxDb::OpenMode mode,
                                    bool openErased = false);
  // The same through the transaction manager of the id's database (eInvalidInput without
  // one); an object that is no pipe stays with the transaction.
  static Oxad::ErrorStatus openPipeInTransaction(PnDbPipe*& pipe, const OxDbObjectId& id, OxDb::OpenMode mode,
                                                 bool openErased = false);
  // Appends the ids of the drawing's pipes (the working drawing for null) from the
  // database's class index, then removes every id of the array that is erased or names
  // no object. True when the array is not empty.
  static bool collectPipeIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db = nullptr);
  // Tells the visitor about the drawing, then about each pipe that opens (its name and
  // id); the answer of collectPipeIds.
  static bool visitPipes(PnPipeVisitor& visitor, OxDbDatabase* db = nullptr);
  // The pipes' node "PnPipe" of the drawing's command-settings tree (the working drawing
  // for null), as the settings-node lookup finds it without making it; the null id when
  // the drawing has none. Also handed out through `id`.
  static OxDbObjectId getPipeSettingsId(OxDbObjectId& id, OxDbDatabase* db = nullptr);
  // The same for the pipe's own drawing.
  OxDbObjectId getPipeSettingsId() const;

  // --- Centreline (see PnPipeBaseHelper). ------------------------------------------------
  // R; the point untouched without read access (eNotOpenForRead).
  Oxad::ErrorStatus getStartPoint(OxGePoint3d& point) const override;
  Oxad::ErrorStatus getEndPoint(OxGePoint3d& point) const override;
  // R; false unless the entity type is curved.
  bool getBulge(double& bulge) const override;
  void getCircArc2d(OxGeCircArc2d& arc) const;  // R
  Oxad::ErrorStatus getDbArc(OxDbArc& arc) const;  // R
  std::uint32_t getEntityType() const;  // R; 0 without read access
  Oxad::ErrorStatus setEntityType(std::uint32_t type);  // W
  // The profile segments: R (0 and false without read access).
  int numSegments() const;
  bool getSegment(int index, PnPipeProfileSegment& segment) const;
  // W, notify: moving one end, and the centreline setters (eInvalidInput on input no
  // centreline follows from, the pipe unchanged).
  Oxad::ErrorStatus setStartPoint(const OxGePoint3d& point);
  Oxad::ErrorStatus setEndPoint(const OxGePoint3d& point);
  // W (the framework's access for writing), without a change notification.
  Oxad::ErrorStatus setStartElevation(double elevation);
  Oxad::ErrorStatus setEndElevation(double elevation);
  Oxad::ErrorStatus setLinePt1Pt2(const OxGePoint3d& start, const OxGePoint3d& end);
  Oxad::ErrorStatus setCurvePt1Pt2Dir(const OxGePoint3d& start, const OxGePoint3d& end,
                                      const OxGeVector2d& endDirection);
  Oxad::ErrorStatus setCurvePt1Pt2RadiusGt180(const OxGePoint3d& start, const OxGePoint3d& end, double r,
                                              bool greaterThan180);
  Oxad::ErrorStatus setCurvePt1DirPt2(const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                      const OxGePoint3d& end);
  Oxad::ErrorStatus setCurvePt1Pt2Bulge(const OxGePoint3d& start, const OxGePoint3d& end, double bulge);
  Oxad::ErrorStatus setCurveThreePts(const OxGePoint3d& start, const OxGePoint3d& middle, const OxGePoint3d& end);
  Oxad::ErrorStatus setCurvePt1CenterPt2(const OxGePoint3d& start, const OxGePoint2d& center, const OxGePoint3d& end,
                                         bool clockwise);
  // R; the point at a normalised parameter (see PnImpPipe::getPointAtParam).
  Oxad::ErrorStatus getPointAtParam(double t, OxGePoint3d& point, int sectionKind, const OxGeVector3d& cutDirection,
                                    OxGeVector3d* offset = nullptr) const;

  // --- End connections (W; see PnImpPipe). The lengths and the point test are R. ---------
  Oxad::ErrorStatus connectToPart(int end, const OxDbObjectId& partId, bool replace, bool resize = true);
  Oxad::ErrorStatus moveStartPoint(const OxGePoint3d& point);
  Oxad::ErrorStatus setStartConnection(const PnPipeEndConnectionRequest& request, std::wstring structureName);
  Oxad::ErrorStatus setEndConnection(const PnPipeEndConnectionRequest& request, std::wstring structureName);
  Oxad::ErrorStatus connectToPipeEnd(int end, const OxDbObjectId& otherPipeId, int otherEnd, std::wstring structureName,
                                     std::wstring structurePartId, OxDbObjectId& newStructureId, bool creationFlag,
                                     bool connectAtPoint, bool replace);
  Oxad::ErrorStatus moveEndPoint(const OxGePoint3d& point);
  Oxad::ErrorStatus get2dLengthCenterToCenter(double& length) const;
  Oxad::ErrorStatus get3dLengthCenterToCenter(double& length) const;
  bool isPointInEndStructure(const OxGePoint3d& point, int end) const;

  // --- Measures, sizes, sections and stations (see PnImpPipe; PnDbPipeMeasures.cpp). -----
  // R; without read access the outputs stay and the status is eNotOpenForRead (0, false
  // or null for the plain answers).
  Oxad::ErrorStatus getPlanLength(double& length) const;
  Oxad::ErrorStatus get3dLength(double& length) const;
  Oxad::ErrorStatus getArcRadius(double& radius) const;
  Oxad::ErrorStatus getArcCenter(OxGePoint2d& center) const;
  int getFlowDirection() const;  // kFlowNone, kFlowStartToEnd or kFlowEndToStart
  bool getStartDirection(double& angle) const;
  bool getEndDirection(double& angle) const;
  Oxad::ErrorStatus getDirectionAt(double t, OxGeVector3d& direction) const;
  Oxad::ErrorStatus getPointAtPlanPoint(const OxGePoint2d& planPoint, OxGePoint3d& point) const;
  Oxad::ErrorStatus getParamAtPoint(const OxGePoint3d& point, double& param) const;
  Oxad::ErrorStatus getPlanExtents(OxGeExtents3d& extents) const;
  Oxad::ErrorStatus getSamplePoints(OxGePolyline3d& polyline, int sectionKind) const;
  double getWallThickness() const;
  std::int32_t getCrossSectionShape() const;
  double getInnerHeight() const;
  double getOuterHeight() const;
  double getInnerDiameterOrWidth() const;
  double getHalfInnerHeight() const;
  std::unique_ptr<EvProfile> getCrossSectionProfile() const;
  std::unique_ptr<EvProfile> getOuterCrossSectionProfile() const;
  std::unique_ptr<EvProfile> getWallCrossSectionProfile() const;
  Oxad::ErrorStatus getSectionOffsets(const OxGeVector3d& direction, double& innerFirst, double& innerSecond,
                                      double& outerFirst, double& outerSecond) const;
  Oxad::ErrorStatus getSectionElevationOffset(int sectionKind, const OxGeVector3d& cutDirection, double& offset) const;
  std::unique_ptr<EvProfile> getInnerWallPlanOutline(const OxGeVector3d& direction) const;
  std::unique_ptr<EvProfile> getOuterWallPlanOutline(const OxGeVector3d& direction) const;
  Oxad::ErrorStatus getCrossingPoints(const OxDbPolyline& polyline, std::vector<OxGePoint3d>& points, int& kind) const;
  double getBearing() const;  // none
  Oxad::ErrorStatus getStationOffsetToLine(const OxDbPolyline& line, OxGePoint3d& point, double& station,
                                           double& offset, bool* outOfRange = nullptr) const;
  Oxad::ErrorStatus getEndStationOffsetsToLine(const OxDbPolyline& line, OxGePoint3d& start, OxGePoint3d& end,
                                               double& startStation, double& endStation, double& startOffset,
                                               double& endOffset, bool* startOutOfRange = nullptr,
                                               bool* endOutOfRange = nullptr) const;
  Oxad::ErrorStatus getStationOffsetOnAlignment(const OxDbObjectId& alignmentId, OxGePoint3d& point, double& station,
                                                double& offset, bool* outOfRange = nullptr) const;
  Oxad::ErrorStatus getStationOffsets(const OxDbObjectId& alignmentId, OxGePoint3d& start, OxGePoint3d& end,
                                      double& startStation, double& endStation, double& startOffset, double& endOffset,
                                      bool* startOutOfRange = nullptr, bool* endOutOfRange = nullptr) const;
  Oxad::ErrorStatus getAlignmentCrossings(const OxDbObjectId& alignmentId, int unused,
                                          std::vector<OxGePoint3d>& points) const;
  // R: the pipe's ends (written to `start` and `end`) placed on a sample line: each
  // end's offset along the line (the station of its nearest point) and its plan distance
  // from the line; the flags (when given) tell whether the end lies beyond the line's
  // ends. eInvalidInput when the id opens as no sample line or the line has fewer than
  // two points (the outputs then untouched).
  Oxad::ErrorStatus getSampleLineEndPositions(const OxDbObjectId& sampleLineId, OxGePoint3d& start, OxGePoint3d& end,
                                              double& startOffset, double& endOffset, double& startDistance,
                                              double& endDistance, bool* startBeyond = nullptr,
                                              bool* endBeyond = nullptr) const;
  // R: along a land baseline (see PnImpPipe).
  virtual Oxad::ErrorStatus getStationOffsetToBaseline(const OxDbObjectId& baselineId, OxGePoint3d& point,
                                                       double& station, double& offset,
                                                       bool* outOfRange = nullptr) const;
  virtual Oxad::ErrorStatus getEndStationOffsetsToBaseline(const OxDbObjectId& baselineId, OxGePoint3d& start,
                                                           OxGePoint3d& end, double& startStation, double& endStation,
                                                           double& startOffset, double& endOffset,
                                                           bool* startOutOfRange = nullptr,
                                                           bool* endOutOfRange = nullptr) const;
  // R: a new host entity of an edge subentity (see PnImpPipe); none without read access.
  std::unique_ptr<OxDbCurve> getSubentityCurve(const OxDbFullSubentPath& path) const;
  // R: the crossings with a path object's plan path.
  Oxad::ErrorStatus getCrossingPointsOfPath(const PnLandPlanPath* path, std::vector<OxGePoint3d>& points,
                                            int& kind) const;
  // No access check: the end's station and offset along the alignment, the pipe's
  // reference alignment for a null id; true only when it lies on the alignment's range.
  bool getStartStationOffset(double& station, double& offset, const OxDbObjectId& alignmentId) const;
  bool getEndStationOffset(double& station, double& offset, const OxDbObjectId& alignmentId) const;
  // W: the slope setters that keep one end.
  Oxad::ErrorStatus setSlopeHoldStart(double slope);
  Oxad::ErrorStatus setSlopeHoldEnd(double slope);

  // --- Stored values. ------------------------------------------------------------------
  EvRmCString getDescription() const { return getDescriptionText(); }  // R
  Oxad::ErrorStatus setDescription(const EvRmCString& text);   // W
  // The description text as the attribute code sets it: write access, and only a
  // different text is stored (the change described to the framework).
  Oxad::ErrorStatus setDescriptionText(const EvRmCString& text) { return setDescriptionTextOfPart(text); }
  EvRmCString getCatalogDescription() const;                         // R
  Oxad::ErrorStatus setCatalogDescription(const EvRmCString& text);  // W
  // None: a different method raises the owning network's update flag.
  std::uint32_t getFlowDirectionMethod() const;
  void setFlowDirectionMethod(std::uint32_t method);
  // None.
  std::uint32_t getHoldOnResize() const;
  void setHoldOnResize(std::uint32_t hold);
  std::int32_t getEntityBefore() const;
  void setEntityBefore(std::int32_t value);
  std::int32_t getEntityAfter() const;
  void setEntityAfter(std::int32_t value);

  // --- Hydraulics. ----------------------------------------------------------------------
  // R (the implementation fetched for writing); eNotOpenForRead, `record` untouched.
  Oxad::ErrorStatus getHydraulicRecord(PnFiPipeHydraulics& record) const;
  // The framework's write check for every attribute, then the record replaced (the
  // network's update flag cleared), the part data refreshed from the part definition and
  // the record's Manning coefficient written to the part data field of context 406
  // through the pipe's attribute bin. The write check's status, else the copy's.
  Oxad::ErrorStatus setHydraulicRecord(const PnFiPipeHydraulics& record);
  // W; eInvalidInput when the network does not open for write.
  Oxad::ErrorStatus setNetworkUpdateFlag(bool flag);
  // None: the pipe joins its owning network's pipe list (see PnImpPipe::addToNetwork),
  // the status in `status`.
  void addToNetwork(Oxad::ErrorStatus& status) const;

  // --- Framework queries. ------------------------------------------------------------------
  std::int64_t getRequestValue(const EvRequestRecord& request) const;  // none
  static int getFrameworkKindValue() { return kFrameworkKind; }
  bool answerTrue() const;  // R: true; false without read access
  static int answerZero() { return 0; }

  // --- Notifications from the objects the pipe refers to. -------------------------------------
  // Remembers the object (once per object); the first report of any object posts event 0
  // for the pipe. An erase report with `erasing` false is ignored.
  void onReferencedObjectModified(const OxDbObject* object);
  void onReferencedObjectErased(const OxDbObject* object, bool erasing);
  // The host's notifications as a persistent reactor of those objects.
  void modified(const OxDbObject* object) override { onReferencedObjectModified(object); }
  void erased(const OxDbObject* object, bool erasing) override { onReferencedObjectErased(object, erasing); }
  std::size_t modifiedReferenceCount() const { return m_modifiedReferences.size(); }
  std::size_t erasedReferenceCount() const { return m_erasedReferences.size(); }

  // --- Attribute vocabulary (PnDbPipeAttributeSchema.cpp). ----------------------------------
  // The 80 names of the pipe block with their display names, in the class's order, then
  // one type information for each (after the base module's own schema).
  static void registerAttributeNames();
  static void registerAttributeTypes();
  // Appends the ids the pipe's property display shows, in order (56 of them).
  static void getExposedAttributeIds(PnvUInt32List& ids);
  // A new list (the caller's) of the label-anchor ids a label context offers: the pipe
  // class and the network's profile label style, section-view parts, profile-view parts;
  // empty for any other code or none.
  static PnvUInt32List* getContextAttributeIds(const std::uint32_t* contextCode);
  // The pipe class's ids for a context code from the class record of the drawing (the
  // working drawing for null; the record made when missing) into `value`, an id list of
  // id PnPipeAttributeId::kAttributeIdList; false, `value` untouched, without a drawing.
  static bool getAttributeIdList(const std::uint32_t& contextCode, PnAttribute& value, OxDbDatabase* db = nullptr,
                                 const PnvAttributeFilterMap* filters = nullptr);
  // The land module's collector: fills `ids` with the pipe class's ids in the working
  // drawing (its class record only when the drawing has one), both pipe filters at "<All>".
  static void collectAllAttributeIds(PnvUInt32List* ids);
  // The land module's class-context handler: the drawing's collection of the class a code
  // names (pipes, section-view parts, profile-view parts) gets its default item; other
  // codes are passed over.
  static void handleClassContextEvent(void* caller, const std::uint32_t* contextCode);

  // --- Attribute bin (PnDbPipeAttributes.cpp, PnDbPipeAttributeLists.cpp). ---------------
  // The host's forms take the plain request (mode 0); the request forms take a label's.
  // Get needs read access and answers 1 when it answered; a requester that reads the pipe
  // reversed has start and end exchanged; ids the pipe does not answer, and the sources
  // that fail, go to the network part. Set needs write access; refused ids answer 0.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int getAttribute(PnAttribute& attribute, const PnAttributeRequest& request) const;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  int setAttribute(const PnAttribute& attribute, const PnAttributeRequest& request);
  // The "<All>" list (R): the network part's ids, the pipe's 62, the part data's catalog
  // type, subtype, description and size name fields it holds, then the configured fields
  // of its part type (hidden ones left out) and of its cross-section shape.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  // The framework's extended list: the base's ids, then 62 (the pipe's values and three
  // part-data fields: material, shape and wall thickness).
  void appendAttributeIds(std::vector<std::uint32_t>& ids, std::uint32_t contextCode,
                          std::uint32_t flags) const override;
  // The pipe class's ids for a request: the drawing's class record when it has one;
  // otherwise the catalog fields the filters select, then by the request's mode and code
  // the name and description, the label-anchor ids or the fields of drawings' pipes.
  void getClassAttributeIds(std::vector<std::uint32_t>& ids, const PnAttributeRequest& request,
                            const PnvAttributeFilterMap* filters) const;
  // The network part's type information; the stations' gets the pipe's reference
  // alignment to show them along.
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  // The name template's fields: the inherited ones, then the network name, the counter
  // text and the size name.
  void listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const override;
  // The filter values of the pipe's property display: its part type's display name and an
  // empty shape (`values` emptied first); the part configuration's status.
  int getPropertyFilterAttributes(PnvAttributeFilterMap& values) const;
  // The numbered actions of the command that ends (the command event): the network part's
  // first; then -1 (the pipe was modified) runs the part's update in a transaction of its
  // drawing (the active one, or one started and ended for it), and 105 (the pipe is about to
  // be moved) separates each end that no longer lies inside its structure's outline.
  void doAttributeAction(int action) override;
  static constexpr int kModifiedAction = -1;
  static constexpr int kTransformAction = 105;

  // --- Naming (see PnDbPipeNaming.cpp). -------------------------------------------------------
  // PipeNameTemplate: the pipe's network's template, else the drawing's pipe-network
  // settings', else resource 2400 with the next-counter field. False only without a text.
  bool getNameTemplate(std::wstring& text) const;
  // R: a new name for the pipe: the template expanded under the settings key "PnPipe";
  // for a pipe of a drawing that bears a name, made unique among the drawing's pipes by
  // the base module's naming service (flags 1280). Empty when the template does not
  // expand or without read access.
  virtual std::wstring generateName() const;

  // --- Host entity protocol. --------------------------------------------------------------
  // Nothing (eOk) when the base module's transform check says so; otherwise event 105 for
  // a pipe in a database, then W and the implementation's transform.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  // The pipe's class id, made once per process from resource string 1164: the
  // conversion's status (eOk with the id); eOk with the cached id afterwards.
  Oxad::ErrorStatus subGetClassID(WinGuid& classId) const;

  // The pipe's geometry for the part model: R, the rise from start to end over the plan
  // length (the output untouched for a zero plan length); a body of the inner diameter
  // and the wall along the chord; see PnDbNetworkPartBase.
  bool getSlope(double& slope) const override;
  // R: the fall along the flow direction over the plan length (PnImpPipe::getSlope).
  bool getSlopeAlongFlow(double& slope) const;
  // The pipe's display body (getDisplayBody).
  void getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const override;

  // --- Bodies, trimming, cover and true length (PnDbPipeBodies.cpp). -------------------
  // R: the swept body of the outer cross-section (PnImpPipe::buildSweptBody) at scale 1;
  // its status (eOk, or the read check's) through `status`, which is answered.
  virtual Oxad::ErrorStatus* getDisplayBody(Oxad::ErrorStatus* status, OxDb3dSolid& solid) const;
  // R: the swept body with the scale factors.
  Oxad::ErrorStatus getSweptBodyDefinition(OxDb3dSolid& solid, double sx, double sy, double sz) const;
  // R: the box of the pipe's extents (PnImpPipe::fitEntityToExtents).
  Oxad::ErrorStatus fitEntityToExtents(OxDb3dSolid& solid) const override;
  // R: the swept body with its cross-section scaled (getSweptBodyDefinition).
  Oxad::ErrorStatus getScaledBodySolid(OxDb3dSolid& solid, double sx, double sy, double sz) const override;
  // --- Defaults, metadata and listing (PnDbPipeAttributeDefaults.cpp). ------------------
  // A new pipe's values: the network part's, then straight, "Catalog Item", one object
  // before and after, bearing 0 and no reference surface or alignment.
  Oxad::ErrorStatus initAttributes() override;
  // The base module's record of an old framework version, filled for the class; below
  // version 510 it also takes the four framework values those versions lacked.
  static void fillLegacyRecordDefaults(PnvLegacyFrameworkRecord& record, std::int16_t version);
  static constexpr std::int16_t kLegacyDefaultsVersion = 510;
  // Appends the 13 ids that identify a pipe in lists and tables.
  static void getKeyAttributeIds(std::vector<std::uint32_t>& ids);
  // The inner size and the reference names are marked; other ids as the base module says.
  static bool isMarkedAttribute(std::uint32_t id);
  // Resource 3105 for the two sizes and the reference names; false for other ids.
  static bool getAttributeResourceId(std::uint32_t id, int& resourceId);
  static constexpr int kSizeAndReferenceResource = 3105;
  // The pipe's listing lines (the text emptied first): network, name, object, description,
  // ends, centre and radius of a curved pipe, lengths, slope and the joined structures;
  // the class line goes to the command line instead. R.
  void listProperties(std::wstring& text) const;
  // The host's listing: the entity's lines, then the pipe's.
  void list() const override;
  // Appends the ids of the configured catalog fields of a pipe part type (record id
  // `partType`, hidden fields left out) and of a cross-section shape (`shape`, every field,
  // 0 for one without a header); 0 asks for none. False when a record is not cached (the
  // other still appended).
  static bool appendPartDataAttributeIds(std::vector<std::uint32_t>& ids, int partType, int shape);
  // A point into a point value (status eOk); any other value is left and the status is
  // kNotThatKindOfValue.
  static void setPointAttributeValue(PnAttribute& value, int& status, const OxGePoint3d& point);
  static constexpr int kNotThatKindOfValue = 1000002;

  // --- Label anchors (PnDbPipeAnchors.cpp). ------------------------------------------------
  // The anchor codes: ten on the pipe (five at each end) and the five generic ones.
  static constexpr std::uint32_t kGenericAnchor = 0x0800B174;
  static constexpr std::uint32_t kStartAnchor = 0x0800B630;
  static constexpr std::uint32_t kEndAnchor = 0x0800B635;
  static constexpr std::uint32_t kAnchorType = 0x5000;
  static constexpr std::uint32_t kAnchorReverseFlag = 0x0301781D;
  // The location kind of a label-anchor code: 1 centreline, 2 outer top, 3 inner top,
  // 4 outer bottom, 5 inner bottom, for the generic codes and those of both ends; false,
  // `kind` untouched, for any other code.
  static bool getAnchorKind(std::uint32_t anchorId, int& kind);
  // 0.0 for the start anchors, 1.0 for the end anchors; false, untouched, otherwise.
  static bool getAnchorParameter(std::int32_t anchorId, double& parameter);
  // False for the ten pipe anchors, true for every other id.
  static bool isNonPipeAnchorId(std::int32_t anchorId);
  // The anchors that share a meaning over a set of anchors: their end group when all lie
  // at one end, else their generic code when all have one kind, else the generic
  // centreline (also for an empty set; a set of one is that id).
  static std::uint32_t getAnchorGroup(const std::set<std::uint32_t>& anchorIds);
  // R: the anchor description of a code at a parameter: type 0x5000, this pipe, the point
  // code and the parameter. eOk.
  Oxad::ErrorStatus getAnchorInfo(std::uint32_t anchorId, double parameter, PnFeatureAnchor& description) const;
  // R: a feature anchor of the code on the label's path, evaluated with the cut direction
  // (a pipe anchor at its fixed parameter); the evaluation's status.
  Oxad::ErrorStatus getAnchorDefinition(const PnvObjectPath& feature, const OxGeVector3d& cutDirection,
                                        std::uint32_t anchorId, PnvAnchorPosition& result) const;
  // R: the point of the pipe's 3D path closest to a point (seen along a direction);
  // eNotOpenForRead, else the centreline holder's status.
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend) const;
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction, OxGePoint3d& closest,
                                      bool extend) const;
  // R: where an anchor description lies (its code fixes the parameter of a pipe anchor),
  // cut along the z axis.
  Oxad::ErrorStatus getAnchorPositionById(const PnFeatureAnchor& description, PnvAnchorPosition& position) const;
  // R: the anchor of a location kind at the definition's parameter (0.5 without one,
  // clamped to the pipe): its point, direction, centre and flow points. 3 for an anchor
  // that is no pipe anchor (type other than 0x5000), the point's status when it fails;
  // the record untouched then.
  Oxad::ErrorStatus getAnchorPosition(int kind, const PnFeatureAnchorDefinition& definition,
                                      PnvAnchorPosition& position, const OxGeVector3d& cutDirection) const;
  // R: a label dragged to a point: the parameter of the pipe's closest point (0..1) into
  // the anchor, which is placed there; an anchor of another type stays as it is.
  void updateAnchorParameter(const OxGePoint3d& point, PnFeatureAnchorDefinition& definition) const;
  void updateAnchorParameterFromView(const OxGePoint3d& point, PnFeatureAnchorDefinition& definition,
                                     const OxGeVector3d& viewDirection) const;
  // R: a value a label of the anchor reads: start and end exchanged when the anchor says
  // so; another object's anchor reads the pipe's own value; a value measured at the anchor
  // is evaluated there.
  int getAttributeForAnchor(PnAttribute& attribute, const PnFeatureAnchorDefinition& definition) const;
  // The start/end twin of an id (`out` untouched for an id without one).
  static void swapStartEndAttributeId(std::uint32_t id, std::uint32_t& out);
  // `out` 0, then the type when it is the pipe's anchor type (true).
  static bool getSupportedAnchorType(std::uint32_t type, std::uint32_t& out);

  // The property displays' filter of pipes (domain 1) in place of the holder's previous
  // one (deleted), filled from the attributes when they are given; the context is not
  // looked at. Always true.
  bool createPropertyFilter(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder, int context,
                            const std::map<std::uint32_t, PnAttribute>* attributes = nullptr) const;
  // W: moves an end onto the structure joined there (PnImpPipe::trimEndAtStructure).
  Oxad::ErrorStatus trimEndAtStructure(int end, int trimMode, double extension);
  // R: the true lengths between the walls of the end structures.
  Oxad::ErrorStatus get3dTrueLength(double& length) const;
  Oxad::ErrorStatus get2dTrueLength(double& length) const;
  // R (0 without access): the covers at the ends.
  double getStartCover() const;
  double getEndCover() const;
  // The cover violations above the maximum (below the minimum), appended; false
  // without access or a surface.
  bool getMaximumCoverViolations(double limit, std::vector<OxGePoint3d>& points, std::vector<double>& differences,
                                 std::vector<double>& parameters) const;
  bool getMinimumCoverViolations(double limit, std::vector<OxGePoint3d>& points, std::vector<double>& differences,
                                 std::vector<double>& parameters) const;
  // R: the part definition's body sliced or sectioned in the part's own coordinates.
  Oxad::ErrorStatus getSlicedPartBody(const OxGePlane& plane, OxDb3dSolid& solid) const;
  Oxad::ErrorStatus getPartBodySection(const OxGePlane& plane, std::unique_ptr<OxDbBody>& region) const;
  // R: the pipe's outer diameter or width (PnImpPipe's sizes: 0 without a shape or a
  // positive wall).
  double getOuterDiameterOrWidth() const override;
  // R: the extents are extended by getPlanExtents' box with z from the lower to the
  // higher end elevation.
  Oxad::ErrorStatus getPipeExtents(OxGeExtents3d& extents) const override;
  // R: the crossings of the plan centreline, segment or arc, with a land alignment, lifted
  // onto the centreline, in order from the start; eNotImplemented for another entity.
  Oxad::ErrorStatus intersectWithInPlan(const OxDbEntity* entity, int mode,
                                        std::vector<OxGePoint3d>& points) const override;

  // --- Flow and legacy labels. ---------------------------------------------------------------
  // Flow directions getFlowDirection answers: none, start to end, end to start.
  static constexpr int kFlowNone = 0;
  static constexpr int kFlowStartToEnd = 1;
  static constexpr int kFlowEndToStart = 2;
  // Turns the label items an old record carried into pipe plan labels (the pipe made
  // writable first when it is not); the number of labels made.
  int convertLegacyItems();
  // The class-context fillers: the land module's collection gets one default item (named
  // from resource 2141 or the drawing's template), with the pipe class's values, or the
  // profile-view (`profile`) or section-view part class's. eInvalidInput for a null id,
  // else the status of the last opening of the collection.
  static Oxad::ErrorStatus fillPipeCollection(const OxDbObjectId& collectionId, const void* request);
  static Oxad::ErrorStatus fillViewPartCollection(const OxDbObjectId& collectionId, const void* request, bool profile);
  // A change of the pipe's style (reason kStyleChanged) asks the connected structures
  // and their profile-view parts to update; then the network part's handling.
  static constexpr int kStyleChanged = 1;
  void handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                           const void* data) override;

  // The exchange form: the network part's, then the subclass marker "PnDbPipe".
  // Erasing separates the pipe from its structures and its network (see PnImpPipe).
  Oxad::ErrorStatus subErase(bool erasing) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

protected:
  PnImpObj* newImplementation() const override;

private:
  struct AttributeCall;
  int dispatchGet(PnAttribute& attribute, const AttributeCall& call) const;
  int dispatchSet(const PnAttribute& attribute, const AttributeCall& call);
  friend struct PnPipeAttributeRows;
  // getStartStationOffset and getEndStationOffset for one end.
  bool endStationOffset(bool atStart, double& station, double& offset, const OxDbObjectId& alignmentId) const;
  // The implementation without an access check.
  PnImpPipe* unchecked() const;
  void noteReference(std::unordered_set<OxDbObjectId>& into, const OxDbObject* object);

  std::unordered_set<OxDbObjectId> m_modifiedReferences;
  std::unordered_set<OxDbObjectId> m_erasedReferences;
};

// The generic anchor code of an anchor id: the code of its kind for the outer and inner
// anchors of both ends and the generic codes themselves; the generic centreline for every
// other id (the centreline anchors of the ends among them).
std::uint32_t remapPipeAnchorAttributeId(std::uint32_t anchorId);

// A text into a text or side value (status 0); any other value is left and the status is
// PnDbPipe::kNotThatKindOfValue. Answers the status.
int& setStringAttributeValue(PnAttribute& value, int& status, const std::wstring& text);
