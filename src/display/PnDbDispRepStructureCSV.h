// PnDbDispRepStructureCSV.h — the view-relative section display of structures.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "display/PnDispRepFiling.h"
#include "ev/EvPlanOutline.h"
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGeExtents3d.h"

class OxDb3dSolid;
class OxDbDatabase;
class OxDbEntity;
class OxGePoint3d;
class PnDbStructure;
class PnDbStructureStyle;
class PnDispRepTDataStructureCSV;

// Draws structures cut by a section view's vertical plane, in section coordinates under
// the view's section transform: the part outline, the symbol block or the turned body
// solid by the style's section view option, the hatch of the outline and the inner
// sections of the connected pipes that do not draw their own cut. The pipe display of
// section views asks it for the placement and outline of the structures at a pipe's
// ends, to mask the pipe. Stored in drawings as "PN_DISP_REP_STRUCTURE_CSV".
//
// Working caches (never filed), valid while the drawing does not change: the extents of
// each body block as a turned reference shows them, the size of each symbol block, and
// the hidden-line outline of each part definition's body seen along each direction, so
// drawing a view again computes no hidden lines.
class PnDbDispRepStructureCSV : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepStructureCSV)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kOldestVersion = 127;
  // Section view options (StructureStyleSectionViewOptionsEx).
  enum ViewOption : int { kPartOutline = 0, kSymbol = 1, kSolid = 2, kPartOutlineDefault = 3 };
  // Display components in the section view.
  enum Component : int { kPicture = 0, kHatch = 1, kConnectedPipes = 3 };
  // The pipe style boolean that hides a null structure among its pipes.
  static constexpr std::uint32_t kHideNullStructureOption = 0x03045148;

  PnDbDispRepStructureCSV();
  ~PnDbDispRepStructureCSV() override;

  std::unique_ptr<EvDispRepTData> createData() const override;
  // 3 for no structure (entity cleared), 2 for a null structure hidden by a pipe's style,
  // a stream that draws no section view or a hidden network, else 0.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // False without structure or openable style; true otherwise, also when nothing is cut.
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // The representation kind of view-relative drawings.
  static constexpr int kRepresentationKind = 5;
  int representationKind() const { return kRepresentationKind; }
  // True for no entity; false when the section view drawn hides it.
  static bool isVisibleInView(const EvStreamOxad& stream, const OxDbEntity* entity);

  // --- Section geometry. ---------------------------------------------------------------
  // Whether the section rectangle (the vertical plane over the record's plan section
  // segment, elevations -100000 to 100000) meets the diagonal of the body box of the
  // record's structure: the point met and its section x.
  bool getSectionPlacement(const PnDispRepTDataStructureCSV& record, OxGePoint3d& point, double& sectionX);
  // The outline the structure shows in the section, placed in section coordinates; 0, or
  // 3 when none could be built or placed (an unplaced outline may still be handed out).
  int buildSectionOutline(const PnDispRepTDataStructureCSV& record, const PnDbStructure* structure,
                          PnDbStructureStyle* style, EvStreamOxad* stream, std::unique_ptr<EvPlanOutline>& outline);
  // The symbol block, its scale and (for insertion at the sump) the insertion point; 3
  // without style, draw context or structure.
  int computeSymbolScale(PnDispRepTDataStructureCSV& record);
  // The body solid turned into section coordinates (plan y becomes depth), its top at the
  // record's insertion point, centred on it across and in depth.
  void buildSectionSolid(int& status, const PnDispRepTDataStructureCSV& record, OxDb3dSolid& solid);

  // --- Draw steps. ---------------------------------------------------------------------
  int drawSectionSymbol(PnDispRepTDataStructureCSV& record);
  int drawSectionHatch(PnDispRepTDataStructureCSV& record);
  void drawConnectedPipes(PnDispRepTDataStructureCSV& record);

  // How many hidden-line outlines the caches computed (for tests of their reuse).
  int hiddenLineOutlineCount() const { return m_hiddenLineOutlines; }

  PN_DECLARE_DISP_REP_FILING()

private:
  bool bodyBlockExtents(const OxDbObjectId& blockId, double rotation, OxGeExtents3d& extents);
  void symbolBlockSize(const OxDbObjectId& blockId, double& width, double& height);
  // The hidden-line outline of the turned solid, relative to its reference point.
  std::unique_ptr<EvPlanOutline> solidOutline(const PnDispRepTDataStructureCSV& record);
  void checkCaches(const OxDbDatabase* db);

  const OxDbDatabase* m_cacheDb = nullptr;
  std::uint64_t m_cacheGeneration = 0;
  std::uint64_t m_cacheContent = 0;
  std::map<std::pair<OxDbObjectId, double>, OxGeExtents3d> m_blockExtents;
  std::map<OxDbObjectId, std::pair<double, double>> m_symbolSizes;
  std::map<std::pair<OxDbObjectId, double>, std::unique_ptr<EvPlanOutline>> m_solidOutlines;
  int m_hiddenLineOutlines = 0;
};
