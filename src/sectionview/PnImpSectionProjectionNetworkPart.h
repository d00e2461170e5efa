// PnImpSectionProjectionNetworkPart.h — the data, filing and geometry queries of a section projection part.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "ev/EvPlanOutline.h"
#include "ev/EvRequestRecord.h"
#include "ev/PnImpEnt.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "profileview/PnViewOutlineCache.h"
#include "profileview/PnViewPartPlacements.h"

class EvReferenceCollector;
class OxDb3dSolid;
class OxGeLineSeg2d;
class PnDbPipe;
class PnDbSampleLine;
class PnDbStructureStyle;
struct PnLandSectionGraphItem;
struct PnPipeProjectionRecord;
struct PnStructureProjectionRecord;
class EvStreamOxad;
class PnDbSectionView;

// The implementation half of the split: the shown network part, the per-view placement
// of a structure (filled by the regeneration, read by the hit test) and the junction flag
// of a pipe (set at every regeneration, never filed). Drawing files keep only the network
// part id; in-memory copies also carry the placements.
class PnImpSectionProjectionNetworkPart : public PnImpEnt {
  PN_DECLARE_MEMBERS(PnImpSectionProjectionNetworkPart)
public:
  using Placement = PnViewPartPlacement;
  // The pipe anchor kinds of section views and the wall each one marks.
  static constexpr std::uint32_t kCentrelineAnchor = 0x0800B174;
  static constexpr std::uint32_t kOuterTopAnchor = 0x0800B175;
  static constexpr std::uint32_t kInnerTopAnchor = 0x0800B176;
  static constexpr std::uint32_t kOuterBottomAnchor = 0x0800B177;
  static constexpr std::uint32_t kInnerBottomAnchor = 0x0800B178;
  // The request type whose value the object hands back.
  static constexpr std::int32_t kAnsweredRequestType = 42;

  PnImpSectionProjectionNetworkPart() = default;
  ~PnImpSectionProjectionNetworkPart() override;

  OxDbObjectId getNetworkPartId() const { return m_networkPartId; }
  void setNetworkPartId(const OxDbObjectId& id) { m_networkPartId = id; }
  bool junctionFlag() const { return m_junction; }
  void setJunctionFlag(bool junction) { m_junction = junction; }

  // --- Placements. ----------------------------------------------------------------------
  // A view's placement is replaced; removing or clearing deletes the outlines.
  void setPlacement(const OxDbObjectId& viewId, const OxGePoint3d& point, std::unique_ptr<EvPlanOutline> outline);
  void removePlacement(const OxDbObjectId& viewId) { m_placements.erase(viewId); }
  void clearPlacements() { m_placements.clear(); }
  const PnViewPartPlacementMap& placements() const { return m_placements; }
  // For a structure: the placement point and a copy of its outline (null when it has
  // none); false for a pipe or a view without placement.
  bool getCachedPlacement(const OxDbObjectId& viewId, OxGePoint3d& point,
                          std::unique_ptr<EvPlanOutline>& outline) const;

  // --- Filing. --------------------------------------------------------------------------
  // The framework's fields, the network part id (hard), and for the copy filer only the
  // placements: a count, then per view its id (soft), point and outline. Reading clears
  // the map first, keeps a repeated view's first entry and stops at the first filer
  // error.
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // Not to or from exchange files (eNotImplemented writing, eBadDxfSequence reading);
  // other exchange filers get the base fields and the subclass marker.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus copyFrom(const PnImpObj* other) override;
  // An exchange file read is refused: the filer's error is set; eBadDxfSequence.
  static Oxad::ErrorStatus refuseExchangeFile(OxDbDxfFiler* filer);

  // A part whose network part reference is bad is erased when fixing; a part whose
  // network part lists no view is erased, fixing or not (eOk both); a listed view that is
  // no section view is reported and, when fixing, dropped. eFixedAllErrors or
  // eLeftErrorsUnfixed when something was found, else the base's status (or the last
  // failed check's).
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // When erasing (not unerasing): the network part, opened for write, drops all its views.
  void onErase(bool erasing);

  // --- What the database object forwards. ---------------------------------------------
  // The shown part's description on the command line, between newlines.
  void listPart() const;
  OxDbObjectId getNetworkId() const;
  void collectReferences(EvReferenceCollector& collector) const;
  // The projection of the shown part drawn into every view its network part lists, in
  // list order: views that do not open, whose layer is off or frozen or whose range
  // query fails are passed over; the others are drawn inside their extents clip. eOk.
  // The drawing writes only the junction flag and the structure placements.
  Oxad::ErrorStatus regenerate(EvStreamOxad& stream, bool fill) const;
  // Editable only in the working drawing's model space (the framework's rule).
  bool isEditableHere(std::int32_t viewport, std::uint8_t flags) const override {
    return isEditableInWorkingModelSpace(viewport, flags);
  }
  // No object snap points: eNoResult.
  Oxad::ErrorStatus getOsnapPoints() const { return Oxad::eNoResult; }
  // The request's value for a label request (kind 1 or 10) with its value flag set and
  // of the answered type; otherwise 0.
  std::int64_t getRequestMarker(const EvRequestRecord& request) const;

  // --- Geometry queries (views, sample lines and the part opened for read). ------------
  bool isPipe() const;
  bool isStructure() const;
  // A structure's location projected onto the view's sample line: the point on the line,
  // the offset along it and the line's direction there. eInvalidInput for a pipe, or when
  // the view or its sample line does not open; else the projection's status.
  Oxad::ErrorStatus projectPartLocation(const OxDbObjectId& viewId, OxGePoint3d& point, double& offset,
                                        OxGeVector3d& direction) const;
  // The pipe's ends in the view's coordinates (at the view's elevation), from the offsets
  // of its ends along the sample line and their elevations. eInvalidInput when the view
  // or the pipe does not open or a conversion fails (outputs untouched); else the sample
  // line query's status.
  Oxad::ErrorStatus getPipeProjectionSegment(const OxDbObjectId& viewId, OxGePoint3d& start, OxGePoint3d& end,
                                             bool* startBeyond = nullptr, bool* endBeyond = nullptr) const;
  // The same through the view's graph item holding the offset at `parameter` (the first
  // one on a shared boundary); start and end untouched when no item holds it.
  Oxad::ErrorStatus getPipeProjectionSegmentInGraph(double parameter, const OxDbObjectId& viewId, OxGePoint3d& start,
                                                    OxGePoint3d& end, bool* startBeyond = nullptr,
                                                    bool* endBeyond = nullptr) const;
  bool isPointOnPipeProjection(const OxDbObjectId& viewId, const OxGePoint3d& point, double& parameter) const;
  void getClosestPointOnPipeProjection(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                       OxGePoint3d& closest) const;
  // A pipe label anchor's point at `parameter` of the projected segment, the segment's
  // unit direction and the shift applied for a wall kind (the pipe's elevation offset of
  // that wall times the view's vertical factor, along the segment's upward normal).
  Oxad::ErrorStatus getPipeAnchorPoint(const OxDbObjectId& viewId, double parameter, std::uint32_t kind,
                                       OxGePoint3d& point, OxGeVector3d& direction, OxGeVector3d& offset) const;
  // x and y of a structure's location (or its sump) in the view; z stays the caller's.
  Oxad::ErrorStatus getStructureViewPoint(const OxDbObjectId& viewId, OxGePoint3d& point) const;
  Oxad::ErrorStatus getStructureSumpViewPoint(const OxDbObjectId& viewId, OxGePoint3d& point) const;
  // Where a point lies against the structure's cached outline in the view: inside, the
  // direction from the cached point C to it, their distance and how far the outline
  // reaches from C that way. eInvalidInput (nothing written) without a placement.
  Oxad::ErrorStatus hitTestStructureOutline(const OxDbObjectId& viewId, const OxGePoint3d& point, bool& inside,
                                            OxGeVector3d& direction, double& distance, double& reach,
                                            OxGePoint3d& cachedPoint) const;

  // The section view's vertical factor: its style's attribute 0x02016001, 1.0 when the
  // style or the value is missing or the value is not positive.
  static double verticalFactor(const PnDbSectionView& view);

  // --- Drawing (regeneration). ------------------------------------------------------------
  // Pipe style components in section views.
  enum PipeComponent : int {
    kCentreline = 0, kInnerWalls = 1, kOuterWalls = 2, kEndLines = 3, kPipeWallHatch = 4,
    kCrossingInner = 6, kCrossingOuter = 7, kCrossingHatch = 8
  };
  // Structure style components in section views.
  enum StructureComponent : int { kStructureBody = 0, kStructureHatch = 1, kConnectedPipes = 3 };

  // A pipe in one view: per graph item its sizes, lines, structure masks, crossings,
  // lines and hatch. eInvalidInput when the pipe, view, sample line or style does not open.
  Oxad::ErrorStatus drawPipeProjection(EvStreamOxad& draw, const OxDbObjectId& pipeId, const OxDbObjectId& viewId,
                                       bool fill) const;
  // Wall and end-line offsets from the part definition and the style's section sizes,
  // the hatch options and the junction flag. eInvalidInput without stream, pipe or style.
  Oxad::ErrorStatus readPipeSectionSizes(PnPipeProjectionRecord& record) const;
  // The item's lines, each clipped to the item's rectangle; points kept when the sample
  // line cannot place the pipe. eInvalidInput when an object of the record is missing.
  Oxad::ErrorStatus computePipeProjectionLines(PnPipeProjectionRecord& record) const;
  // Clips hiding the outlines of connected structures projected into the view whose
  // style masks (view option 2 never does); their number.
  void pushStructureMasks(const PnPipeProjectionRecord& record, int& count) const;
  // The view's projection part of each network part it shows, by network part: built
  // from the view's attached ids, kept by the view until the drawing changes.
  using ProjectedParts = std::map<OxDbObjectId, OxDbObjectId>;
  static void collectProjectedParts(const std::vector<OxDbObjectId>& attached, ProjectedParts& parts);
  static const ProjectedParts& projectedPartsOf(const PnDbSectionView& view);
  // The pipe's cross-sections where it crosses the sample line, stretched by 1 / sin of
  // the crossing angle across and the vertical factor up, inside the item's rectangle.
  void drawPipeCrossings(const PnPipeProjectionRecord& record, bool& crossed) const;
  static void crossingStretch(double angle, double verticalFactor, double& across, double& up);
  // The pipe's plan direction at a point of its centreline (a curved pipe's tangent there);
  // false when the point is not on the pipe or the direction has no plan length.
  static bool crossingDirection(const PnDbPipe& pipe, const OxGePoint3d& crossing, OxGeVector3d& direction);
  Oxad::ErrorStatus drawPipeProjectionHatch(const PnPipeProjectionRecord& record) const;
  // Centreline, walls and end lines; at null structures joining pipes, with the junction
  // flag on, the end lines are joined to the other pipes' walls.
  void drawPipeProjectionLines(const PnPipeProjectionRecord& record) const;
  void drawPlainEndLine(const PnPipeProjectionRecord& record, int end) const;
  // Another pipe's outer wall ends in the record's graph item (top and bottom at each
  // end, half its outer size at the vertical factor from its centreline).
  Oxad::ErrorStatus getPipeOuterWallEnds(const PnPipeProjectionRecord& record, const OxDbObjectId& pipeId,
                                         OxGePoint2d& startTop, OxGePoint2d& startBottom, OxGePoint2d& endTop,
                                         OxGePoint2d& endBottom) const;
  // The joining segment at this pipe's end k (1, 2) against the other pipe's end e: A and
  // B this pipe's start and end lines, C and D the other's, each from top to bottom.
  static bool joinEndLines(int k, int e, const OxGeLineSeg2d& a, const OxGeLineSeg2d& b, const OxGeLineSeg2d& c,
                           const OxGeLineSeg2d& d, OxGeLineSeg2d& segment);

  // A structure in one view: per graph item its outline (or block or solid), hatch and
  // the sections of connected pipes not projected there; its placement kept.
  void drawStructureProjection(EvStreamOxad& draw, const OxDbObjectId& structureId, const OxDbObjectId& viewId,
                               bool fill) const;
  // A new outline of the structure in the item's view coordinates: eOk with it placed,
  // eInvalidInput (no outline) otherwise.
  Oxad::ErrorStatus makeStructureProjectionOutline(const OxDbObjectId& structureId, const PnDbStructureStyle& style,
                                                   const PnDbSampleLine& sampleLine, const PnDbSectionView& view,
                                                   const PnLandSectionGraphItem& item, double verticalFactor,
                                                   bool reverse, std::unique_ptr<EvPlanOutline>& outline,
                                                   EvStreamOxad* draw) const;
  // The symbol block, its scale by the style's size option (heights also at the record's
  // vertical factor) and, for insertion at the sump, its view position.
  static void computeSymbolBlockPlacement(PnStructureProjectionRecord& record);
  // The structure's body as drawn in the view: turned by its rotation and across the
  // section (the record's direction, reversed with its flag), heights at the record's
  // vertical factor about its top centre (with `scale`), that centre moved onto the
  // record's view position (z 0). The body's status when it cannot be built or scaled,
  // eInvalidInput without a structure or for an empty body.
  static Oxad::ErrorStatus makeStructureProjectionSolid(const PnStructureProjectionRecord& record, OxDb3dSolid& solid,
                                                        bool scale);
  // The outline hatched with the style's section hatch, its pattern from the outline's centre.
  static void drawStructureProjectionHatch(const PnStructureProjectionRecord& record, const EvPlanOutline& outline);
  // The inner sections of connected pipes that are not projected into the view, at the
  // structure's view x with their top at their crown.
  void drawConnectedPipeSections(const PnStructureProjectionRecord& record) const;
  // The style the view draws the shown part with: the part's own, or the view's override
  // for this projection part when set.
  OxDbObjectId effectiveStyleId(const PnDbSectionView& view, const OxDbObjectId& ownStyleId) const;
  // The factor projected parts are drawn at: the view style's, 1.0 without a view style
  // or for a negative factor (0 stays 0).
  static double projectionVerticalFactor(const PnDbSectionView& view);

private:
  // The view's conversion of a (lead, offset, elevation) triple into view x and y; false
  // when the view cannot convert it.
  static bool viewPoint(const PnDbSectionView& view, double offset, double elevation, OxGePoint3d& point);
  Oxad::ErrorStatus structurePointInView(const OxDbObjectId& viewId, bool sump, OxGePoint3d& point) const;
  // The sample line offsets and elevations of the pipe's ends for the view.
  struct PipeEnds {
    double startOffset = 0.0;
    double endOffset = 0.0;
    double startElevation = 0.0;
    double endElevation = 0.0;
  };
  Oxad::ErrorStatus pipeEnds(const PnDbSectionView& view, PipeEnds& ends, bool* startBeyond, bool* endBeyond) const;
  // The projected segment through the view's own conversion (no parameter) or through the
  // graph item holding the offset at the parameter.
  Oxad::ErrorStatus projectionSegment(const OxDbObjectId& viewId, const double* parameter, OxGePoint3d& start,
                                      OxGePoint3d& end, bool* startBeyond, bool* endBeyond) const;

  // A body's hidden-line outline across the section, stretched by the factor and not yet
  // placed, kept per (structure, rotation, sight angle, factor) while the drawing is
  // unchanged: hidden lines cost far more than moving a copy.
  using SolidOutlineKey = PnViewOutlineCache::Key;
  // The kept outline of the key, emptied first when the drawing changed; null when none.
  const EvPlanOutline* keptSolidOutline(const SolidOutlineKey& key) const;

public:
  // How often a body's hidden-line outline was computed (for tests of its reuse).
  int solidOutlineBuildCount() const { return static_cast<int>(m_solidOutlines.builds()); }

private:
  // Written while drawing (the object is open for read then).
  mutable PnViewPartPlacementMap m_placements;
  mutable PnViewOutlineCache m_solidOutlines;
  OxDbObjectId m_networkPartId;
  mutable bool m_junction = false;
};
