// PnImpSectionPipeNetwork.h — the data and filing of a section pipe network.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ev/EvPlanOutline.h"
#include "frame/PnRuntimeClass.h"
#include "land/PnImpSection.h"
#include "profileview/PnViewOutlineCache.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector2d.h"
#include "ox/OxGeVector3d.h"
#include "sectionview/PnSectionLegacyLabel.h"
#include "sectionview/PnSectionMarker.h"
#include "sectionview/PnSectionPartCut.h"
#include "sectionview/PnSectionStructureOutline.h"

class EvReferenceCollector;
class EvStreamOxad;
class OxDb3dSolid;
class OxDbAuditInfo;
class OxDbBlockReference;
class OxDbObject;
class PnDbPipe;
class PnDbSampleLine;
class PnDbSectionView;
class PnDbStructure;
class PnDbStructureStyle;

// The implementation half of the split: the cut records of the parts the sample line cuts,
// the markers handed out by the last drawing pass, the outlines the structure drawing keeps
// for labels and, between reading an old drawing and the upgrade after opening, its label
// data. Made by class; files its data through vexOutFields and vexInFields.
class PnImpSectionPipeNetwork : public PnImpSection {
  PN_DECLARE_MEMBERS(PnImpSectionPipeNetwork)
public:
  // Legacy labels: section view → part → cut index → labels.
  using LegacyLabelMap =
      std::map<OxDbObjectId, std::map<OxDbObjectId, std::map<std::uint32_t, std::vector<PnSectionLegacyLabel>>>>;
  using PartCutMap = std::map<OxDbObjectId, std::unique_ptr<PnSectionPartCut>>;
  using MarkerMap = std::unordered_map<std::int64_t, std::unique_ptr<PnSectionMarker>>;
  // Keyed by (section view id, structure id).
  using StructureOutlineCache =
      std::map<std::pair<OxDbObjectId, OxDbObjectId>, std::unique_ptr<PnSectionStructureOutline>>;

  // Where one cut point of a part shows in one section view (getCutOutline).
  struct CutOutline {
    bool placed = false;      // the outlines are in view coordinates
    std::uint32_t kind = 0;   // PnSectionPartCut::kPipe or kStructure
    bool outerValid = false;  // pipe: the outer wall; structure: the body outline
    EvPlanOutline outer;
    bool innerValid = false;  // pipe: the inner wall
    EvPlanOutline inner;
    OxGePoint3d cutPosition;
    OxGePoint3d viewPosition;  // x, y from the view's conversion, z of the view's location
    OxGePoint3d top;           // the outer outline's extremes on the vertical through viewPosition
    OxGePoint3d middle;
    OxGePoint3d bottom;
    double station = 0.0;
    OxGeVector3d direction;
  };
  // What a label at a point learns of its part's cut outline (getPartLabelGeometry).
  struct LabelGeometry {
    bool inside = false;
    OxGeVector3d direction;        // normalised, z 0
    double labelDistance = 0.0;    // centre to the label point
    double outlineDistance = 0.0;  // centre to the outline along the direction
    OxGePoint3d centre;            // the middle point of the outline
  };

  ~PnImpSectionPipeNetwork() override = default;

  // Markers: a new object hands out 1, 2, 3 …; after clearMarkers the first is 4.
  std::int64_t addMarker(const OxDbObjectId& partId, std::uint32_t cutIndex, const OxDbObjectId& sectionViewId);
  void clearMarkers();
  const PnSectionMarker* marker(std::int64_t marker) const;
  const MarkerMap& markers() const { return m_markers; }

  const PartCutMap& partCuts() const { return m_partCuts; }
  PartCutMap& partCuts() { return m_partCuts; }
  std::uint16_t legacyVersion() const { return m_legacyVersion; }
  void setLegacyVersion(std::uint16_t version) { m_legacyVersion = version; }
  LegacyLabelMap& legacyPipeLabels() { return m_legacyPipeLabels; }
  LegacyLabelMap& legacyStructureLabels() { return m_legacyStructureLabels; }
  StructureOutlineCache& structureOutlineCache() { return m_structureOutlineCache; }
  const StructureOutlineCache& structureOutlineCache() const { return m_structureOutlineCache; }

  // The cut computation: replaces every record from the source network's parts, pipes
  // first; refreshes the true sections of the parts cut. Always eOk.
  Oxad::ErrorStatus recomputeCuts(const PnDbSampleLine* sampleLine);
  // One part's record, for all its points (pointIndex −1) or the one point asked; `cut`
  // stays null when the part is not cut.
  Oxad::ErrorStatus computePartCut(const PnDbSampleLine* sampleLine, const OxDbObjectId& partId,
                                   std::unique_ptr<PnSectionPartCut>& cut, int pointIndex) const;
  // The ids that received a record in the last recompute, in the network's order.
  const std::vector<OxDbObjectId>& cutIds() const { return m_cutIds; }
  std::uint32_t getCutPointCount(const OxDbObjectId& partId) const;
  Oxad::ErrorStatus getCutPoint(std::uint32_t pointIndex, const OxDbObjectId& partId, std::uint32_t& partKind,
                                OxGePoint3d& position, double& station, OxGeVector3d& direction) const;
  // (offset across the section, elevation, 0) of the part where the sample line meets it.
  bool getPartSectionPosition(const OxDbObjectId& partId, OxGePoint3d& position, OxGeExtents3d& extents) const;
  bool getPipeSectionPosition(const PnDbPipe& pipe, OxGePoint3d& position, OxGeExtents3d& extents) const;
  bool getStructureSectionPosition(const PnDbStructure& structure, OxGePoint3d& position,
                                   OxGeExtents3d& extents) const;

  // Cut outline and label geometry.
  Oxad::ErrorStatus getCutOutline(std::uint32_t cutIndex, const OxDbObjectId& partId,
                                  const OxDbObjectId& sectionViewId, CutOutline& result) const;
  Oxad::ErrorStatus getPartLabelGeometry(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                         const OxDbObjectId& sectionViewId, const OxGePoint2d& labelPoint,
                                         LabelGeometry& result) const;
  Oxad::ErrorStatus getPartAnchorPoint(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                       const OxDbObjectId& sectionViewId, const OxGeVector2d& direction,
                                       double ratio, OxGePoint3d& point) const;

  // The true-section object of this section (the object attribute link), null when unset.
  OxDbObjectId getTrueSectionId() const;
  // A new true-section object for this section; the null id until true sections are built.
  Oxad::ErrorStatus createTrueSection(OxDbObjectId& id);
  // After a recompute that cut parts: the true sections of the parts cut, in a
  // true-section object made on first need.
  void refreshTrueSectionsOfCuts();

  // --- Filing. ------------------------------------------------------------------------
  // Record versions: a legacy part list from kLegacyPartListFirst to kLegacyPartListLast
  // (two doubles per entry from kLegacyPartValuesFirst), cut records from kCutRecordsFirst,
  // a legacy label block up to kLegacyLabelsLast, the mode set on reading below
  // kModeKeptFrom.
  static constexpr std::int16_t kLegacyPartListFirst = 334;
  static constexpr std::int16_t kLegacyPartValuesFirst = 359;
  static constexpr std::int16_t kLegacyPartListLast = 419;
  static constexpr std::int16_t kCutRecordsFirst = 419;
  static constexpr std::int16_t kLegacyLabelsLast = 516;
  static constexpr std::int16_t kModeKeptFrom = 524;

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  // Exchange files are refused (eNotImplemented out, eBadDxfSequence in); other exchange
  // filers get the base's fields and the subclass marker.
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus writeCutRecords(OxDbDwgFiler* filer, std::int16_t version) const;
  Oxad::ErrorStatus readCutRecords(OxDbDwgFiler* filer, std::int16_t version);
  Oxad::ErrorStatus readLegacyLabels(OxDbDwgFiler* filer, std::int16_t version);
  // The legacy labels made section labels (structures first), the maps emptied: the count.
  int upgradeLegacyLabels();

  // --- Upkeep. -------------------------------------------------------------------------
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  void collectReferences(EvReferenceCollector& collector) const;
  Oxad::ErrorStatus getElevationRange(double& low, double& high) const;
  // The style ids of the cut parts, each once, in first-seen order.
  std::vector<OxDbObjectId> cutPartStyleIds() const;

  // --- Drawing into the section views of the sample line. -------------------------------
  // Every cut part into every view that shows the network, each cut point under a new
  // marker; false without a stream, when the sample line does not open or has no views.
  bool drawInSectionViews(EvStreamOxad* draw);
  // The part's true-section entities, each cut position under a new marker.
  void drawSlicedPart(EvStreamOxad* draw, const OxDbObjectId& partId, const OxDbObjectId& sectionViewId,
                      const OxDbObject* style);
  bool drawCutPipe(EvStreamOxad* draw, const OxDbObjectId& sectionViewId, const OxDbObjectId& pipeId,
                   const OxDbObjectId& styleId);
  // Masks of the cut structures joined to a pipe that runs along the section; false only
  // for a null pipe.
  // What a cut pipe's hatch fills for the style's option: 0 the inner outline, 1 the
  // outer, any other the wall between them (`wall` receives both outlines' loops); null
  // when the outline the option needs is not valid.
  static const EvPlanOutline* crossingHatchOutline(std::int32_t option, const CutOutline& cut, EvPlanOutline& wall);
  bool pushStructureMasks(EvStreamOxad* draw, const OxDbObjectId& sectionViewId, const PnDbPipe* pipe, int& count);
  void drawCutStructure(EvStreamOxad* draw, const OxDbObjectId& sectionViewId, const OxDbObjectId& structureId,
                        const OxDbObjectId& styleId);
  // Whether the view shows this network: its layer displayed and its list of sections
  // not naming the network as hidden.
  bool viewShowsNetwork(const OxDbObjectId& sectionViewId) const;
  // What the structure body helpers are given: where and how a cut structure is drawn.
  struct Placement {
    EvStreamOxad* draw = nullptr;
    const PnDbStructure* structure = nullptr;
    const PnDbStructureStyle* style = nullptr;
    const PnDbSectionView* view = nullptr;
    OxGePoint3d viewPosition;
    double verticalFactor = 1.0;
    double station = 0.0;
    OxGeVector3d direction;
  };
  // The structure style's section symbol block as a reference sized and placed for the
  // view (the view position moves to the sump when the style inserts there); with
  // `outlineWanted` on entry, the block's outline placed likewise (`outlineWanted` then
  // tells whether it was made). `made` false without a block.
  static void makeStructureSymbolBlock(Placement& placement, OxDbObjectId& blockId, OxGeVector3d& scale,
                                       std::unique_ptr<OxDbBlockReference>& reference, bool& made,
                                       EvPlanOutline& outline, bool& outlineWanted);
  // The structure's body as a transient solid placed in the view: seen across the cut
  // point's direction (from the side its station gives), heights stretched by the
  // vertical factor, moved to the view position; `made` false when the body cannot be
  // turned or stretched. With `outlineWanted` on entry, the outline of the solid's
  // hidden-line edges seen down the view, in view coordinates (`outlineWanted` then tells
  // whether it was made). The turned body and its outline are kept per (structure,
  // rotation, direction, factor) until the drawing changes.
  void makeStructureSectionSolid(const Placement& placement, OxDb3dSolid& solid, bool& made, EvPlanOutline& outline,
                                 bool& outlineWanted);
  // How many section-solid outlines were computed (a hidden-line pass each).
  std::uint64_t sectionSolidOutlineBuildCount() const { return m_sectionSolidOutlines.builds(); }

private:
  Oxad::ErrorStatus readLegacyPartList(OxDbDwgFiler* filer, std::int16_t version);
  void registerForUpgrade(std::int16_t version);
  // The part's stored record, or (with none stored) a record of that one point computed
  // into `temporary` from the sample line; `index` is then 0. `record` stays null when the
  // part is not cut; the status is the sample line open's or the computation's.
  Oxad::ErrorStatus findCutRecord(const OxDbObjectId& partId, std::uint32_t pointIndex,
                                  std::unique_ptr<PnSectionPartCut>& temporary, const PnSectionPartCut*& record,
                                  std::uint32_t& index) const;

  MarkerMap m_markers;
  std::uint32_t m_nextMarker = 0;
  std::uint16_t m_legacyVersion = 0;
  PartCutMap m_partCuts;
  LegacyLabelMap m_legacyPipeLabels;
  LegacyLabelMap m_legacyStructureLabels;
  StructureOutlineCache m_structureOutlineCache;
  std::vector<OxDbObjectId> m_cutIds;
  PnViewOutlineCache m_sectionSolidOutlines;
};
