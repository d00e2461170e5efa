// PnImpPipe.h — the data and filing of a pipe: its centreline, stored values and hydraulic record.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ev/EvRequestRecord.h"
#include "ox/OxDb.h"
#include "ev/EvRmCString.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "parts/PnImpNetworkPart.h"
#include "pipe/PnPipeBaseHelper.h"
#include "siblings/PnFiPipeHydraulics.h"

class PnLandXmlElement;
class EvProfile;
class OxDb3dSolid;
class OxDbCurve;
class OxDbEntity;
class OxDbFullSubentPath;
class OxDbPolyline;
class OxGeExtents3d;
class OxGeMatrix3d;
class OxGePolyline3d;
class OxDbAuditInfo;
class PnLandLegacyItem;
struct PnPipeEndConnectionRequest;
class PnLandPlanPath;

// The implementation half of the split: the network part's data, then the pipe's own:
// the centreline holder (its last base), the stored values its attributes read (entity
// before and after, flow-direction method, hold on resize, catalog description, rule set,
// cover caches), the hydraulic record of the file interpreter with the six legacy
// hydraulic values that mirror it in old records, and the label items of records older
// than version 512 until they are converted. It files all of it after the network part's
// record, each field from the version that added it.
class PnImpPipe : public PnImpNetworkPart, public PnPipeBaseHelper {
  PN_DECLARE_MEMBERS(PnImpPipe)
public:
  // Versions from which fields are in the record.
  static constexpr std::int16_t kFlowDirectionMethodVersion = 339;
  static constexpr std::int16_t kCoverVersion = 355;
  static constexpr std::int16_t kHoldOnResizeVersion = 447;
  // Records below this version carry the legacy label items.
  static constexpr std::int16_t kLegacyItemsEndVersion = 512;
  // Records in this range carry the six legacy hydraulic values.
  static constexpr std::int16_t kFirstLegacyHydraulicsVersion = 710;
  static constexpr std::int16_t kLastLegacyHydraulicsVersion = 738;
  static constexpr std::int16_t kHydraulicRecordVersion = 717;

  // The default flow-direction method: decided by the end elevations.
  static constexpr std::uint32_t kFlowByElevations = 3;
  // The framework request a pipe answers (getRequestValue).
  static constexpr std::int32_t kAnsweredRequestType = 42;
  // Section elevation kinds: the centreline (getPointAtParam adds no offset there), the
  // outer and inner top, the outer and inner bottom.
  static constexpr int kCentrelineSection = 1;
  static constexpr int kOuterTopSection = 2;
  static constexpr int kInnerTopSection = 3;
  static constexpr int kOuterBottomSection = 4;
  static constexpr int kInnerBottomSection = 5;
  // Flow directions.
  static constexpr int kFlowNone = 0;
  static constexpr int kFlowStartToEnd = 1;
  static constexpr int kFlowEndToStart = 2;
  // Crossing kinds of a section line.
  static constexpr int kNoCrossing = 1;
  static constexpr int kCrossesCentreline = 2;
  static constexpr int kCrossesAlong = 3;
  // How many points getSamplePoints spreads along the plan arc.
  static constexpr int kArcSamples = 32;

  // Where the legacy hydraulic values are in their list (the third and sixth are only filed).
  enum LegacyHydraulic : std::size_t { kLegacyHglUp = 0, kLegacyHglDown = 1, kLegacyEglUp = 3, kLegacyEglDown = 4 };
  using LegacyHydraulics = std::array<double, 6>;
  using LegacyItem = std::pair<double, std::unique_ptr<PnLandLegacyItem>>;

  PnImpPipe();
  ~PnImpPipe() override;

  // --- Framework operations. ---------------------------------------------------------
  // The network part's copy, then every pipe value of a pipe source (the legacy items are
  // the source's own and stay with it).
  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  // The record after the network part's, each field from its version (a record below 512
  // gets an empty legacy item list). Reading stops at the first filer error and leaves the
  // pipe's own values as they were; a complete record replaces them, the ends placed
  // start first so the profile fits both elevations. A record below 512 registers the
  // pipe with the drawing record of the network services for the conversion of its items;
  // a pipe read from a drawing file gets its pipe reactor.
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // The network part's exchange form and the marker "PnImpPipe"; the exchange file on disk
  // is refused as by every network part.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;

  // --- The centreline holder's hooks. ---------------------------------------------------
  // Clamped to [0, 1]: the point at t on the 3D segment, or on the plan arc with the
  // elevation graded between the ends; for a section kind other than the centreline the
  // section offset is added along the upward perpendicular of the direction at t (the one
  // in the pipe's vertical plane), so tops lie above and bottoms below, when both can be
  // had. eOk.
  Oxad::ErrorStatus getPointAtParam(double t, OxGePoint3d& point, int sectionKind, const OxGeVector3d& cutDirection,
                                    OxGeVector3d* offset) const override;
  void onGeometryChanged() override {}
  // The elevation offset of a section kind along a cut direction: |outer first| for the
  // outer top, |inner first| for the inner top, -|outer second| and -|inner second| for the
  // bottoms (see getSectionOffsets), 0 for the centreline, any other kind and a pipe
  // without a part definition. eOk.
  virtual Oxad::ErrorStatus getSectionElevationOffset(int sectionKind, const OxGeVector3d& cutDirection,
                                                      double& offset) const;
  // The unit 3D direction at a normalised parameter (clamped): the chord for a straight
  // pipe; for a curved one (entity type 258) the plan tangent with the rise per unit of
  // arc length. eOk.
  virtual Oxad::ErrorStatus getDirectionAt(double t, OxGeVector3d& direction) const;

  // Moves, rotates, scales or mirrors the centreline; a mirroring turns the bulge. eOk.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform);

  // --- Overrides of the network part. --------------------------------------------------------
  // Only a pipe style (or a proxy) that opens is taken: eInvalidInput otherwise, the old
  // style kept.
  Oxad::ErrorStatus setStyleId(const OxDbObjectId& styleId) override;
  OxDbObjectId getRuleSetId() const override { return m_ruleSetId; }
  void setRuleSetId(const OxDbObjectId& ruleSetId) override { m_ruleSetId = ruleSetId; }


  // --- Measures (PnImpPipeMeasures.cpp). ---------------------------------------------------------
  // Plan length L: the chord for a straight pipe, the plan arc's length for a curved one. eOk.
  Oxad::ErrorStatus getPlanLength(double& length) const;
  // The 3D distance between the ends, or the length of the helix over the plan arc. eOk.
  Oxad::ErrorStatus get3dLength(double& length) const;
  // 0 for a straight pipe. eOk.
  Oxad::ErrorStatus getArcRadius(double& radius) const;
  // eInvalidInput, `center` untouched, for a straight pipe.
  Oxad::ErrorStatus getArcCenter(OxGePoint2d& center) const;
  // 0 none, 1 start to end, 2 end to start: the method's own value for methods 0 to 2,
  // else by the end elevations (0 for level ends).
  int getFlowDirection() const;
  // The fall along the flow direction over L (start to end when there is none). True;
  // the output untouched for a zero plan length.
  bool getSlope(double& slope) const;
  bool getStartToEndSlope(double& slope) const;
  bool getEndToStartSlope(double& slope) const;
  // The plan angle of the direction at the start or the end. True.
  bool getStartDirection(double& angle) const;
  bool getEndDirection(double& angle) const;
  // The centreline point above or below a plan point of the centreline (the ends within
  // 1e-8 of their plan positions exactly); eInvalidInput, `point` untouched, off it.
  Oxad::ErrorStatus getPointAtPlanPoint(const OxGePoint2d& planPoint, OxGePoint3d& point) const;
  // The normalised parameter of a centreline point; eInvalidInput off the centreline.
  Oxad::ErrorStatus getParamAtPoint(const OxGePoint3d& point, double& param) const;
  // The centreline point nearest in plan, with the elevation graded between the ends. True.
  bool getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest) const;
  // The pipe's own answers to the centreline holder's two closest-point queries. They take
  // the chord or the plan arc graded linearly between the end elevations (profile breaks
  // are not looked at; the holder's exact profile-path answers stay reachable as
  // PnPipeBaseHelper::getClosestPointTo). A straight pipe asks the host line, with
  // `extend`. A curved pipe halves the arc's range in 3D until the distance settles
  // (relative 1e-5), or, seen along `direction`, keeps the best of 100 steps of 1 % of the
  // range; a curved pipe ignores `extend`, and a zero direction is the 3D query. eOk, or
  // the host line's status.
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend) const override;
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction, OxGePoint3d& closest,
                                      bool extend) const override;
  // The box of the plan centreline at z 0 (replacing the extents). eOk.
  Oxad::ErrorStatus getPlanExtents(OxGeExtents3d& extents) const;
  // Extends the extents by that box with z from the lower to the higher end elevation
  // (the network part's contract: callers gather several parts into one box).
  void getPipeExtents(OxGeExtents3d& extents) const;
  // A new host entity for an edge subentity: the 3D line between the ends, or the plan arc
  // at z 0 (none when it cannot be made); none for another subentity type.
  std::unique_ptr<OxDbCurve> getSubentityCurve(const OxDbFullSubentPath& path) const;
  // Appends the centreline points above those plan points that lie on the plan centreline.
  void appendLifted(const std::vector<OxGePoint3d>& planPoints, std::vector<OxGePoint3d>& points) const;
  // The plan centreline as a host entity at z 0: a line, or the arc of getArc.
  std::unique_ptr<OxDbCurve> makePlanEntity() const;
  // The host intersection of the plan centreline with the entity (a curved pipe always
  // on both operands): eInvalidInput for a null entity, else its status.
  Oxad::ErrorStatus intersectWith(const OxDbEntity* entity, OxDb::Intersect type,
                                  std::vector<OxGePoint3d>& points) const;
  // The plan intersections lifted onto the centreline and appended: the status of the
  // intersection.
  Oxad::ErrorStatus intersectWith3d(const OxDbEntity* entity, OxDb::Intersect type,
                                    std::vector<OxGePoint3d>& points) const;
  Oxad::ErrorStatus intersectWithPolyline(const OxDbPolyline& polyline, std::vector<OxGePoint3d>& points) const;
  // The first crossing of the plan line through the point along the direction, lifted
  // onto the centreline: eInvalidInput when there is none.
  Oxad::ErrorStatus intersectWithRay(const OxGePoint2d& origin, const OxGeVector2d& direction,
                                     OxGePoint3d& point) const;
  // 32 points of the plan arc, the radius grown by the section offset of the kind along
  // Z, with the elevation stepping by a thirty-second of the rise from the start. eOk.
  Oxad::ErrorStatus getSamplePoints(OxGePolyline3d& polyline, int sectionKind) const;

  // --- Sizes and cross-sections (PnImpPipeSizes.cpp). ---------------------------------------------
  // Worked out from the part data in drawing units each time; a missing or unusable value
  // gives 0 (and no profile).
  double getWallThickness() const;
  // The code of the last string shape field read (0 until one is read; -100 for a name the
  // vocabulary does not know); reading it refreshes the cache.
  std::int32_t getCrossSectionShape() const;
  double getInnerHeight() const;
  double getInnerDiameterOrWidth() const;
  // 0 without a positive wall thickness.
  double getOuterHeight() const;
  double getOuterDiameterOrWidth() const;
  double getHalfInnerHeight() const { return 0.5 * getInnerHeight(); }
  // New profiles the caller owns: the part definition's cross-section, or null; the same
  // grown by the wall (a copy for a zero wall), or null; both rings in one profile, empty
  // without a cross-section.
  std::unique_ptr<EvProfile> getCrossSectionProfile() const;
  std::unique_ptr<EvProfile> getOuterCrossSectionProfile() const;
  std::unique_ptr<EvProfile> getWallCrossSectionProfile() const;

  // --- Section offsets, plan outlines, crossings (PnImpPipeSections.cpp). --------------------------
  // How far the inner and outer walls reach from the centreline on both sides across a cut
  // along `direction` (first sides not negative, second not positive for axis cuts):
  // eNothingToChooseFrom, the outputs untouched, without a part definition.
  Oxad::ErrorStatus getSectionOffsets(const OxGeVector3d& direction, double& innerFirst, double& innerSecond,
                                      double& outerFirst, double& outerSecond) const;
  // The footprint in plan between the inner (outer) walls: a new profile, or null.
  std::unique_ptr<EvProfile> getInnerWallPlanOutline(const OxGeVector3d& direction) const;
  std::unique_ptr<EvProfile> getOuterWallPlanOutline(const OxGeVector3d& direction) const;
  // Where a section line crosses the pipe: kind 2 across the centreline (those points), 3
  // along the pipe through both caps (its plan middle), 1 when nothing was appended. The
  // points, lifted onto the centreline, are appended; the status of the last
  // intersection.
  Oxad::ErrorStatus getCrossingPoints(const OxDbPolyline& polyline, std::vector<OxGePoint3d>& points,
                                      int& kind) const;

  // --- Bearing and stations (PnImpPipeStations.cpp). ----------------------------------------------
  // The plan angle from the start to the end point (0 when they meet in plan).
  double getBearing() const;
  // Station and signed offset (positive to the right) of the point along a two-vertex
  // reference line: eInvalidInput for another vertex count or a zero-length line. A point
  // beyond an end moves onto the pipe across that end and gets no station, the flag set.
  Oxad::ErrorStatus getStationOffsetToLine(const OxDbPolyline& line, OxGePoint3d& point, double& station,
                                           double& offset, bool* outOfRange) const;
  // Both ends (start first): eInvalidInput when either fails.
  Oxad::ErrorStatus getEndStationOffsetsToLine(const OxDbPolyline& line, OxGePoint3d& start, OxGePoint3d& end,
                                               double& startStation, double& endStation, double& startOffset,
                                               double& endOffset, bool* startOutOfRange, bool* endOutOfRange) const;
  // The station and offset of a point along an alignment (eNullObjectId or
  // eWrongObjectType when the id does not open as one; eInvalidInput for a null id). A
  // point beyond the alignment takes the nearer end's station (the start's when equally
  // far), moves onto the pipe across that end, gets its plan distance from the end as the
  // offset and sets the flag; eInvalidInput when the alignment gives neither end.
  Oxad::ErrorStatus getStationOffsetOnAlignment(const OxDbObjectId& alignmentId, OxGePoint3d& point, double& station,
                                                double& offset, bool* outOfRange) const;
  // Both ends (start first) along the alignment: eInvalidInput when either fails.
  Oxad::ErrorStatus getStationOffsets(const OxDbObjectId& alignmentId, OxGePoint3d& start, OxGePoint3d& end,
                                      double& startStation, double& endStation, double& startOffset, double& endOffset,
                                      bool* startOutOfRange, bool* endOutOfRange) const;
  // The station and signed offset of a point along a land baseline, by the baseline's
  // limited and unlimited projections; a point beyond the baseline's ends moves onto the
  // pipe across the end and sets the flag. eInvalidInput for a null id; the open's or a
  // projection's status when they fail.
  virtual Oxad::ErrorStatus getStationOffsetToBaseline(const OxDbObjectId& baselineId, OxGePoint3d& point,
                                                       double& station, double& offset, bool* outOfRange) const;
  // Both ends (start first): eInvalidInput when either fails.
  virtual Oxad::ErrorStatus getEndStationOffsetsToBaseline(const OxDbObjectId& baselineId, OxGePoint3d& start,
                                                           OxGePoint3d& end, double& startStation, double& endStation,
                                                           double& startOffset, double& endOffset,
                                                           bool* startOutOfRange, bool* endOutOfRange) const;
  // The crossings with a path object's plan path (getCrossingPoints): eInvalidInput for
  // none, else the status of getting the path or of the crossings.
  Oxad::ErrorStatus getCrossingPointsOfPath(const PnLandPlanPath* path, std::vector<OxGePoint3d>& points,
                                            int& kind) const;
  // Appends the points where the plan centreline meets the alignment, lifted onto the
  // centreline, in the alignment's order: eInvalidInput when it does not open, else the
  // status of the intersection. The second argument is passed by callers and unused.
  Oxad::ErrorStatus getAlignmentCrossings(const OxDbObjectId& alignmentId, int unused,
                                          std::vector<OxGePoint3d>& points) const;

  // --- Audit and slopes holding one end (PnImpPipeAudit.cpp). ----------------------------------------
  // The network part's audit, then the profile: an invalid one is reported as one error
  // (eFixedAllErrors after refitting it when fixing, else eLeftErrorsUnfixed); otherwise
  // the part's status.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // The end's elevation becomes start + slope·L (the start stays), or the start's becomes
  // end + slope·L (the end stays). True.
  bool setSlopeHoldStart(const double* slope);
  bool setSlopeHoldEnd(const double* slope);

  // --- Bodies (PnImpPipeBodies.cpp). -------------------------------------------------------------
  // The outer cross-section swept along the centreline into the solid: along the chord,
  // the level arc through its middle, or the graded plan arc (along the chord when that
  // sweep fails). The profile is scaled by (sx, sy) only when no factor is exactly 1. A
  // failed sweep leaves the unit cube centred on the start point. Always eOk. The body
  // is kept per scale factors until the centreline or the cross-section changes, and
  // handed out as a copy that no change of the caller's reaches.
  Oxad::ErrorStatus buildSweptBody(OxDb3dSolid& solid, double sx, double sy, double sz) const;
  // The swept body at scale 1; its status (eOk) stored through `status` when given.
  Oxad::ErrorStatus* getDisplayBody(Oxad::ErrorStatus* status, OxDb3dSolid& solid) const;
  // The solid becomes the box of the pipe's extents, centred on them: the status of the
  // box (which refuses a zero span) or of the move.
  Oxad::ErrorStatus fitEntityToExtents(OxDb3dSolid& solid) const;
  // Moves the end (1 start, 2 end) onto the structure joined there: mode 0 its centre
  // line, 1 the inside of its wall, others the outside of its body, moved back by the
  // extension. eInvalidInput without a connection there (or for bad input), eNoResult
  // without a part or a crossing, the open's status for a part that is no structure;
  // the pipe is unchanged on every failure.
  Oxad::ErrorStatus trimEndAtStructure(int end, int trimMode, double extension);
  // The middle of the path the trimming and the true length cross with bodies: the plan
  // arc's middle at the mean of the end elevations for a curved pipe (entity type 258),
  // the origin for any other.
  OxGePoint3d getPathMiddlePoint() const;

  // --- Cover and true length (PnImpPipeCover.cpp). ---------------------------------------------
  // The reference surface's elevation above the end less the outer top there; 0 without
  // a surface.
  virtual double getStartCover() const;
  virtual double getEndCover() const;
  // The least (greatest) cover at the surface's points along the plan centreline, into
  // the cache; 0 without a surface.
  virtual void updateMinimumCover();
  virtual void updateMaximumCover();
  // Appends the centreline points where the cover exceeds (aboveMaximum) or falls below
  // the limit, the violation as a negative difference and the point's parameter (-1 when
  // it has none): true when any was appended; false without a surface.
  bool getCoverViolations(bool aboveMaximum, double limit, std::vector<OxGePoint3d>& points,
                          std::vector<double>& differences, std::vector<double>& parameters) const;
  // The length between the walls of the end structures (null structures and ends
  // without a crossing count from the pipe's end), plus each crossed wall along the
  // slope. eOk.
  Oxad::ErrorStatus get3dTrueLength(double& length) const;
  // The 3D true length over sqrt(1 + s^2); eNoResult, the length 0, when that is not positive.
  Oxad::ErrorStatus get2dTrueLength(double& length) const;

  // --- Stored values. --------------------------------------------------------------------------
  bool answerTrue() const { return true; }
  // The pipe's description text (the framework's description).
  EvRmCString getDescription() const { return EvRmCString(description()); }
  void setDescription(const EvRmCString& text) { PnImpGeo::setDescription(text); }
  const EvRmCString& getCatalogDescription() const { return m_catalogDescription; }
  void setCatalogDescription(const EvRmCString& text) { m_catalogDescription = text; }
  std::uint32_t getFlowDirectionMethod() const { return m_flowDirectionMethod; }
  // A different method is stored and raises the owning network's update flag.
  void setFlowDirectionMethod(std::uint32_t method);
  std::uint32_t getHoldOnResize() const { return m_holdOnResize; }
  void setHoldOnResize(std::uint32_t hold) { m_holdOnResize = hold; }
  std::int32_t getEntityBefore() const { return m_entityBefore; }
  void setEntityBefore(std::int32_t value) { m_entityBefore = value; }
  std::int32_t getEntityAfter() const { return m_entityAfter; }
  void setEntityAfter(std::int32_t value) { m_entityAfter = value; }
  bool getReservedFlag() const { return m_reservedFlag; }
  void setReservedFlag(bool flag) { m_reservedFlag = flag; }
  double getMinimumCoverCache() const { return m_minimumCover; }
  double getMaximumCoverCache() const { return m_maximumCover; }
  void setCoverCaches(double minimum, double maximum) {
    m_minimumCover = minimum;
    m_maximumCover = maximum;
  }
  // The value when the request is of kind 1 or 10, flagged, of type 42; else 0.
  std::int64_t getRequestValue(const EvRequestRecord& request) const;

  // --- LandXML export (PnImpPipeLandXml.cpp). -----------------------------------------------
  // Fills the pipe element: name, description, slope, 3D length, the plan middle of a
  // curved pipe, the pipe flow of the hydraulic record, the structures at both ends (a
  // free end, or one whose structure does not open, gets a dummy null structure added to
  // `structures`) and the cross-section shape. eInvalidInput without an element, and for a
  // shape LandXML has no element for (arched, undefined), checked before anything is added.
  Oxad::ErrorStatus fillLandXmlPipe(PnLandXmlElement* pipeElement, PnLandXmlElement& structures) const;
  // The numbers the next dummy null structures of the process take (start, end).
  static std::pair<std::uint32_t, std::uint32_t> nextNullStructureNumbers();

  // --- Hydraulic record. ----------------------------------------------------------------------
  // The whole record: the interpreter's copy and its status.
  Oxad::ErrorStatus getHydraulicRecord(PnFiPipeHydraulics& record) const { return hydraulics().copyTo(record); }
  // Replaces the whole record and clears the owning network's update flag; the copy's
  // status (a network that does not open leaves the flag as it is).
  Oxad::ErrorStatus setHydraulicRecord(const PnFiPipeHydraulics& record);
  // Single values. The grade-line getters also copy the value read into its legacy
  // mirror, and their setters store it there first, whatever follows. A setter changes the
  // record only for a value that differs, and then raises the network's update flag. eOk.
  double getFlowRate() const { return hydraulics().getDouble(PnFiPipeHydraulics::kFlowRate); }
  Oxad::ErrorStatus setFlowRate(double value);
  double getJunctionLossCoefficient() const {
    return hydraulics().getDouble(PnFiPipeHydraulics::kJunctionLossCoefficient);
  }
  Oxad::ErrorStatus setJunctionLossCoefficient(double value);
  double getHglDown();
  Oxad::ErrorStatus setHglDown(double value);
  double getHglUp();
  Oxad::ErrorStatus setHglUp(double value);
  double getEglDown();
  Oxad::ErrorStatus setEglDown(double value);
  double getEglUp();
  Oxad::ErrorStatus setEglUp(double value);
  const LegacyHydraulics& getLegacyHydraulicValues() const { return m_legacyHydraulics; }
  void setLegacyHydraulicValues(const LegacyHydraulics& values) { m_legacyHydraulics = values; }
  // The drawing's return period, kept once per drawing in the analysis settings of its
  // network catalog definition (made when missing) in the drawing of the owning network:
  // 0 when there is none to be had.
  std::int32_t getReturnPeriod() const;
  // Stores a different period there and raises the network's update flag: eInvalidInput
  // when the catalog definition cannot be had; the status of a failed upgrade to write
  // (other than eWasOpenForWrite, which means it is open for write already); else eOk.
  Oxad::ErrorStatus setReturnPeriod(std::int32_t period);
  // Makes a pipe plan label for every legacy item with a style, on the pipe's layer and
  // placed as the item says, and deletes every item; the number of labels made (0 for a
  // pipe that is no feature).
  int convertLegacyItems();
  // Sets the owning network's update flag: eInvalidInput when the network does not open
  // for write, else the network's answer (eOk).
  Oxad::ErrorStatus setNetworkUpdateFlag(bool flag) const;
  // Lists the pipe in its owning network's pipe list (where an id is listed once):
  // eNullObjectId, nothing changed, when the network does not open for write or the pipe
  // has no id; else the network's answer (eLockedReferenceCopy for a locked reference copy).
  Oxad::ErrorStatus addToNetwork() const;

  // --- End connections (PnImpPipeConnections.cpp). End 1 is the start (slot 1), any
  // other the end (slot 2). ------------------------------------------------------------
  // Joins the end to a structure, snapping it in plan to the structure's closest
  // connection point (its elevation kept), then resizes the structure when asked. 600 for
  // a null id; 3 when the slot is joined and may not be replaced, or joined to that part
  // already; the structure's open status; else the join's (or the resize's) status.
  Oxad::ErrorStatus connectToPart(int end, const OxDbObjectId& partId, bool replace, bool resize);
  // Leaves the structure, which is then resized when it still has pipes: -109 when not
  // joined to it, 3 when it does not open for write.
  Oxad::ErrorStatus disconnectFrom(const OxDbObjectId& partId) override;
  // Moves the end; moved in plan out of its structure's outline it leaves the structure
  // (a null structure left with fewer than two pipes is erased); the structure is
  // resized when the elevation changed or it lost the pipe. The unjoin's failure, else eOk.
  Oxad::ErrorStatus moveEndOf(int end, const OxGePoint3d& point);
  Oxad::ErrorStatus moveStartPoint(const OxGePoint3d& point) { return moveEndOf(1, point); }
  Oxad::ErrorStatus moveEndPoint(const OxGePoint3d& point) { return moveEndOf(2, point); }
  // Joins the end to the other pipe's end (1 start, 2 end): to the structure there, or to
  // a new structure the network makes at that end (at the point when `connectAtPoint`;
  // the family id `structurePartId`, from the network's parts list's null structure with
  // `creationFlag`), its id in `newStructureId`, joined to both ends. The end moves in
  // plan onto the structure at its own elevation, and the structure is resized. 8 when the
  // other pipe does not open as a pipe, 3 for a joined end without `replace`; else the
  // status of the last join, creation or resize.
  Oxad::ErrorStatus connectToPipeEnd(int end, const OxDbObjectId& otherPipeId, int otherEnd,
                                     const std::wstring& structureName, const std::wstring& structurePartId,
                                     OxDbObjectId& newStructureId, bool creationFlag, bool connectAtPoint, bool replace);
  // Applies a request to the end (see PnPipeEndConnectionRequest): joins the part
  // (replacing, resizing) or the other pipe's end, or moves the end and leaves a
  // structure whose outline the point is outside of (eOk). Joining at a point joins the
  // structure the network finds or makes there (replacing, resizing).
  Oxad::ErrorStatus setEndConnection(int end, const PnPipeEndConnectionRequest& request,
                                     const std::wstring& structureName);
  // Erasing separates the connectors, resizes the structures left with pipes and leaves
  // the network's pipe list.
  Oxad::ErrorStatus onErase(bool erasing) override;
  // Between the plan positions of the structures at the ends (the pipe's own ends where
  // there are none), at the pipe's end elevations; a curved pipe answers its own length.
  Oxad::ErrorStatus getLengthCenterToCenter(double& length, bool in3d) const;
  Oxad::ErrorStatus get2dLengthCenterToCenter(double& length) const { return getLengthCenterToCenter(length, false); }
  Oxad::ErrorStatus get3dLengthCenterToCenter(double& length) const { return getLengthCenterToCenter(length, true); }
  // Whether the point lies in the first plan outline of the structure joined at the end.
  bool isPointInEndStructure(const OxGePoint3d& point, int end) const;

  // --- Legacy items (records older than version 512). -----------------------------------------
  std::size_t getLegacyItemCount() const { return m_legacyItems.size(); }
  const PnLandLegacyItem* getLegacyItem(std::size_t index) const;
  double getLegacyItemParameter(std::size_t index) const;

private:
  OxGePoint3d endPoint(int end) const;
  void moveEnd(int end, const OxGePoint3d& point);
  // A size field of the part data in drawing units; none when it is missing, has no header
  // or is no real, and 0 when the drawing's unit factor for it is 0.
  std::optional<double> sizeInDrawingUnits(int contextId) const;
  // An inner size field's context: the diameter for a circular shape, else the height or
  // the width; 0 for an undefined shape.
  int innerSizeContext(bool height) const;
  std::unique_ptr<EvProfile> wallPlanOutline(const OxGeVector3d& direction, bool outer) const;
  // Stores one double field of the record as the single-value setters do.
  Oxad::ErrorStatus setRecordValue(std::size_t offset, double value);
  double readGradeLine(std::size_t offset, LegacyHydraulic mirror);
  Oxad::ErrorStatus setGradeLine(std::size_t offset, LegacyHydraulic mirror, double value);
  void registerForLegacyConversion(std::int16_t version) const;
  // The plan centreline points the cover operations sample, and the surface points
  // found along them; false without a reference surface.
  bool surfacePointsAlongPipe(std::vector<OxGePoint3d>& points) const;
  // The cover at each surface point whose plan position lies on the centreline, with
  // that centreline point; false without a reference surface.
  bool coversAlongPipe(std::vector<std::pair<OxGePoint3d, double>>& covers) const;
  double coverAt(const OxGePoint3d& point) const;
  void updateCoverCache(bool maximum);
  // The hydraulic record: a shared record of zeros while the pipe has none of its own.
  const PnFiPipeHydraulics& hydraulics() const;
  // Keeps a copy of `record`, or none for a record of zeros.
  void setHydraulics(const PnFiPipeHydraulics& record);

  std::int32_t m_entityBefore = 1;
  std::int32_t m_entityAfter = 1;
  // Until an analysis writes its results, a pipe's record is all zeros: the 1.8 KB are
  // kept only once a value is set.
  std::unique_ptr<PnFiPipeHydraulics> m_hydraulics;
  EvRmCString m_catalogDescription;
  // The last shape read from the part data (sizes are read on demand, so a const read updates it).
  mutable std::int32_t m_crossSectionShape = 0;
  std::uint32_t m_flowDirectionMethod = kFlowByElevations;
  std::uint32_t m_holdOnResize = 0;
  OxDbHardPointerId m_ruleSetId;
  bool m_reservedFlag = false;
  std::vector<LegacyItem> m_legacyItems;
  double m_minimumCover = 0.0;
  double m_maximumCover = 0.0;
  LegacyHydraulics m_legacyHydraulics{};
  // The swept bodies built last: valid for the centreline and cross-section of the key.
  struct SweptBodyCache;
  mutable std::shared_ptr<SweptBodyCache> m_sweptBodies;
  // The extents of the inner and outer cross-sections (the outer one is a modeler offset)
  // as the drawing stood when they were taken: plan, model and section drawing read them
  // for every pipe at every draw; any change of the drawing (the pipe's size, its
  // definition, the units) makes them be taken again.
  struct SectionExtents;
  const SectionExtents& sectionExtents() const;
  mutable std::shared_ptr<const SectionExtents> m_sectionExtents;
};
