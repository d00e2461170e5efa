// PnDbPipe.h — the pipe: a network part along a centreline between two structures.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ev/EvRequestRecord.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxGeCircArc2d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnEntityOperations.h"
#include "pipe/PnPipeProfileSegment.h"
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
class PnImpPipe;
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
  // Registers the class's attribute names (with their display names) and definitions.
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
  // The location kind of a label-anchor code: 1 centreline, 2 outer top, 3 inner top,
  // 4 outer bottom, 5 inner bottom, for the generic codes and those of both ends; false,
  // `kind` untouched, for any other code.
  static bool getAnchorKind(std::uint32_t anchorId, int& kind);
  // 0.0 for the start anchors, 1.0 for the end anchors; false, untouched, otherwise.
  static bool getAnchorParameter(std::int32_t anchorId, double& parameter);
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

  // --- Attributes of resizes (see PnDbPipeResizeAttributes.cpp). -------------------------
  // The crown and invert elevations at both ends (the end's elevation plus or minus half
  // the inner height) and the hold-on-resize choice; every other id as the network part
  // answers it. Setting an elevation moves the end so that it holds; read and write access.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;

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
  // getStartStationOffset and getEndStationOffset for one end.
  bool endStationOffset(bool atStart, double& station, double& offset, const OxDbObjectId& alignmentId) const;
  // The implementation without an access check.
  PnImpPipe* unchecked() const;
  void noteReference(std::unordered_set<OxDbObjectId>& into, const OxDbObject* object);

  std::unordered_set<OxDbObjectId> m_modifiedReferences;
  std::unordered_set<OxDbObjectId> m_erasedReferences;
};
