// PnDbDispRepPipeCSV.h — the view-relative section display of pipes.
#pragma once
#include <cstdint>
#include <memory>

#include "display/PnDispRepFiling.h"
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"

class OxDbEntity;
class PnDbDispRepStructureCSV;
class PnDispRepTDataPipeCSV;

// Draws pipes cut by a section view's vertical plane, in section coordinates under the
// view's section transform: where the section line crosses a pipe, its inner and outer
// cross-sections stretched by the obliquity of the cut, with the crossing hatch; where
// the pipe lies along the line, its inner and outer wall rectangles, masked by the
// section outlines of the structures at its ends. Stored in drawings as
// "PN_DISP_REP_PIPE_CSV".
class PnDbDispRepPipeCSV : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepPipeCSV)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kOldestVersion = 127;
  // Display components in the section view, and the hatch properties of the crossing hatch.
  enum Component : int { kBodyHatch = 4, kInnerCut = 6, kOuterCut = 7, kCrossingHatch = 8 };
  static constexpr int kBodyHatchProperties = 0;
  static constexpr int kCrossingHatchProperties = 1;
  static constexpr int kRepresentationKind = 5;

  PnDbDispRepPipeCSV();
  ~PnDbDispRepPipeCSV() override;

  std::unique_ptr<EvDispRepTData> createData() const override;
  // 3 for no pipe (entity cleared), 2 for a stream that draws no section view or a
  // hidden network, else 0. The style is opened by draw.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  // False without pipe or openable style; true otherwise, also when nothing is cut.
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int representationKind() const { return kRepresentationKind; }
  // True for no entity; false when the section view drawn hides it.
  static bool isVisibleInView(const EvStreamOxad& stream, const OxDbEntity* entity);

  // --- Draw steps. ---------------------------------------------------------------------
  // 3 without draw context, pipe or style, else 0: the wall offsets and end-line
  // extents of the walls along the line (the part's section offsets, or the style's
  // section sizes at the pipe's drawing scale and the view size, as plan walls take
  // theirs) and the body hatch's options.
  int computeSectionSizes(PnDispRepTDataPipeCSV& record) const;
  // Pushes one clip mask per end structure that masks a pipe along the section line; 0,
  // or 3 without draw context or pipe. `count` is the number pushed.
  int pushStructureMasks(PnDispRepTDataPipeCSV& record, int& count);
  int drawCutOutlines(PnDispRepTDataPipeCSV& record);
  // Hatches the walls run along the line with the style's section body hatch (when
  // shown and the style has its hatch properties): the inner rectangle (option 0), the
  // outer one (1) or the two walls between them; the pattern turned with the pipe's
  // slope when the style aligns it. 3 without draw context or style, else 0.
  int drawBodyHatch(PnDispRepTDataPipeCSV& record) const;

  // The structure representation the masks are asked of (its caches serve every draw).
  PnDbDispRepStructureCSV& structureRepresentation() { return *m_structures; }

  PN_DECLARE_DISP_REP_FILING()

private:
  std::unique_ptr<PnDbDispRepStructureCSV> m_structures;
};
