// A cut pipe drawn into a section view: its sliced hand-over, the order of what each cut point draws, and the hatch options.
#include <gtest/gtest.h>

#include <vector>

#include "ev/EvStreamOxad.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGiDisplayList.h"
#include "sectionview/PnSectionCutTestSupport.h"
#include "pnv/IPnAttributeBin.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnStyleOptionTable.h"

namespace pntest {
namespace {

// Set to 1 on the pipe style, this option makes drawCutPipe hand the pipe over to the true-section
// drawing, so components 6, 7 and 8 are not drawn.
constexpr std::uint32_t kSlicedSolidOption = 0x03045149;
// Picks what component 8 hatches: 0 fills the inner loop, 1 the outer loop, and 5 or 7 both loops
// together, which leaves the wall between them.
constexpr std::uint32_t kCrossingHatchOption = 0x0D045116;

// One pipe crossing the section line at a right angle. The line runs along y = 0 and the pipe
// along x = 5 from y = -10 to 10, so they meet once, at (5, 0, 10), and a draw has a single cut
// point to show.
class CutPipeDrawing : public SectionCutDrawing {
protected:
  // The line and the pipe have to be in place before recompute, which works from both. Hatch
  // option 1 is only the starting value; tests that need another one set it before they draw.
  void SetUp() override {
    SectionCutDrawing::SetUp();
    setLine({{-20, 0, 0}}, {{20, 0, 0}});
    pipeId = sizedPipe({5, -10, 10}, {5, 10, 10});
    addToNetwork(pipeId, true);
    recompute();
    for (const int index : {6, 7, 8}) showComponent<PnDbPipeStyle>(pipeStyleId, index, true);
    setStyleInt<PnDbPipeStyle>(pipeStyleId, kCrossingHatchOption, 1);
  }
  // Draws the pipe through a stream of its own, so an empty list passed in ends up with the
  // primitives of this call alone. The view is a parameter so that a test can also pass an id that
  // is no section view.
  bool draw(OxGiDisplayList& drawn, const OxDbObjectId& view) {
    EvStreamOxad stream;
    stream.setDisplayList(&drawn);
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    return PnImpSectionPipeNetwork::cast(section->implementation())->drawCutPipe(&stream, view, pipeId, pipeStyleId);
  }
  // Drops z, so the box is measured in the x and y of the view.
  static OxGeExtents2d extentsOf(const std::vector<OxGePoint3d>& points) {
    OxGeExtents2d box;
    for (const OxGePoint3d& p : points) box.addPoint(p.convert2d());
    return box;
  }
  // Returns the first primitive of the component, passing over clip pushes, or null when the
  // component drew nothing. The pointer leads into the list of `drawn`, so that list must outlive
  // it.
  static const OxGiPrimitive* ofComponent(const OxGiDisplayList& drawn, int component) {
    for (const OxGiPrimitive& p : drawn.primitives())
      if (p.traits.component == component && p.kind != OxGiPrimitive::Kind::ePushMask) return &p;
    return nullptr;
  }
  // Adds the component only when the style lacks it, so a second call for the same index just
  // switches its visibility, as the sliced-pipe test does with component 12.
  void addSectionComponent(int index, bool visible) {
    PnOpenedObject<PnDbPipeStyle> style(pipeStyleId, OxDb::kForWrite);
    if (style->getDisplayComponent(index, PnDbStyle::kSectionView) == nullptr)
      style->addDisplayComponent(index, PnDbStyle::kSectionView);
    style->getDisplayComponent(index, PnDbStyle::kSectionView)->setVisible(visible);
  }

  OxDbObjectId pipeId;
};

TEST_F(CutPipeDrawing, ACutPointDrawsItsWallsAndHatchUnderItsMarkerInsideTheViewClip) {
  OxGiDisplayList drawn;
  ASSERT_TRUE(draw(drawn, viewId));
  using K = OxGiPrimitive::Kind;
  std::vector<K> kinds;
  for (const OxGiPrimitive& p : drawn.primitives()) kinds.push_back(p.kind);
  // The five are the clip push, the inner wall, the outer wall, the hatch and the clip pop; the
  // fixed indices 1 to 3 used below depend on this count.
  ASSERT_EQ(kinds.size(), 5U);
  EXPECT_EQ(kinds.front(), K::ePushMask);
  EXPECT_TRUE(drawn.primitives().front().keepInside) << "the view's extents clip";
  EXPECT_EQ(kinds.back(), K::ePopMask);
  const std::vector<int> components = {drawn.primitives()[1].traits.component, drawn.primitives()[2].traits.component,
                                       drawn.primitives()[3].traits.component};
  EXPECT_EQ(components, (std::vector<int>{6, 7, 8})) << "inner, outer, then the hatch";
  // All three pieces of a cut point carry one marker, so picking a wall or the hatch leads to the
  // same pipe, view and cut point index.
  const std::uint64_t marker = drawn.primitives()[1].traits.selectionMarker;
  ASSERT_NE(marker, 0U);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(drawn.primitives()[i].traits.selectionMarker, marker);
  // The index starts at 9 so that the 0 expected below must have been written by findMarker.
  std::uint32_t kind = 0, index = 9;
  OxDbObjectId part, view;
  {
    // The section is opened anew here, after draw has finished with it, so the marker has to be
    // remembered by the section and not just by the stream.
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    ASSERT_TRUE(section->findMarker(static_cast<std::int64_t>(marker), kind, part, index, view));
  }
  EXPECT_EQ(part, pipeId);
  EXPECT_EQ(index, 0U);
  EXPECT_EQ(view, viewId);

  // The hatch of option 1 fills the outer wall, its pattern starting at the wall's centre.
  const OxGiPrimitive& outer = drawn.primitives()[2];
  const OxGiPrimitive& hatch = drawn.primitives()[3];
  ASSERT_EQ(hatch.loops.size(), 1U);
  const OxGeExtents2d wall = extentsOf(outer.points);
  const OxGeExtents2d filled = extentsOf(hatch.loops.front());
  // The hatch loop must be as wide as the outer wall; the inner wall is narrower, so a hatch of
  // the wrong loop would fail here.
  EXPECT_NEAR(filled.maxPoint().x - filled.minPoint().x, wall.maxPoint().x - wall.minPoint().x, 1e-6);
  EXPECT_NEAR(hatch.hatchOrigin.x, (wall.minPoint().x + wall.maxPoint().x) / 2.0, 1e-6);
  EXPECT_NEAR(hatch.hatchOrigin.y, (wall.minPoint().y + wall.maxPoint().y) / 2.0, 1e-6);

  // A view that does not open: no clip pushed (and none left to pop).
  OxGiDisplayList none;
  // The pipe's id is a valid object but no section view. The return value is left unchecked, as
  // only the absence of pushes and pops matters.
  draw(none, pipeId);
  for (const OxGiPrimitive& p : none.primitives())
    EXPECT_TRUE(p.kind != K::ePushMask && p.kind != K::ePopMask);
}

// Options 1 and 5 both reach the outer width, so the loop count tells them apart: one loop for a
// filled circle, two for the wall alone.
TEST_F(CutPipeDrawing, TheHatchOptionChoosesTheInnerTheOuterOrTheWallBetweenThem) {
  OxGiDisplayList walls;
  ASSERT_TRUE(draw(walls, viewId));
  // The expected widths are taken from the walls as drawn, so the test does not depend on the
  // nominal sizes of the pipe.
  const double innerWidth = extentsOf(ofComponent(walls, 6)->points).maxPoint().x -
                            extentsOf(ofComponent(walls, 6)->points).minPoint().x;
  const double outerWidth = extentsOf(ofComponent(walls, 7)->points).maxPoint().x -
                            extentsOf(ofComponent(walls, 7)->points).minPoint().x;
  // With equal widths the cases below could not tell an inner hatch from an outer one.
  ASSERT_GT(outerWidth, innerWidth);
  struct Case {
    std::int32_t option;
    std::size_t loops;
    double width;  // of the outermost loop
  };
  for (const Case& c : {Case{0, 1, innerWidth}, Case{1, 1, outerWidth}, Case{5, 2, outerWidth}}) {
    setStyleInt<PnDbPipeStyle>(pipeStyleId, kCrossingHatchOption, c.option);
    OxGiDisplayList drawn;
    ASSERT_TRUE(draw(drawn, viewId));
    const OxGiPrimitive* hatch = ofComponent(drawn, 8);
    ASSERT_NE(hatch, nullptr) << c.option;
    ASSERT_EQ(hatch->loops.size(), c.loops) << c.option;
    double width = 0.0;
    for (const auto& loop : hatch->loops) {
      const OxGeExtents2d box = extentsOf(loop);
      // Taking the largest width finds the outer loop in whichever order the two loops come.
      width = std::max(width, box.maxPoint().x - box.minPoint().x);
    }
    EXPECT_NEAR(width, c.width, 1e-6) << c.option;
  }
}

// crossingHatchOutline is called without any drawing, so the validity flags can be set in
// combinations a real cut might not give.
TEST(CutPipeHatch, AnOptionWhoseOutlineIsNotValidHatchesNothing) {
  // Both outlines keep their ring in every case. The flags alone therefore decide, and an invalid
  // outline must be refused although it is not empty.
  PnImpSectionPipeNetwork::CutOutline cut;
  cut.inner.addRectangle(1, 1, 0, {0, 0});
  cut.outer.addRectangle(2, 2, 0, {0, 0});
  enum Chosen { kNone, kInner, kOuter, kWall };
  struct Case {
    std::int32_t option;
    bool innerValid, outerValid;
    Chosen chosen;
  };
  // Option 0 gives nothing without a valid inner outline and option 1 nothing without a valid
  // outer one. Option 5 needs both, so either flag being false yields no hatch, and 7 behaves like
  // 5.
  for (const Case& c : {Case{0, true, true, kInner}, Case{0, false, true, kNone}, Case{1, true, true, kOuter},
                        Case{1, true, false, kNone}, Case{5, true, true, kWall}, Case{5, false, true, kNone},
                        Case{5, true, false, kNone}, Case{7, true, true, kWall}}) {
    cut.innerValid = c.innerValid;
    cut.outerValid = c.outerValid;
    // The caller supplies the storage for the combined outline. It is new for each case, so the
    // two rings counted below cannot be left over from an earlier one.
    EvPlanOutline wall;
    const EvPlanOutline* chosen = PnImpSectionPipeNetwork::crossingHatchOutline(c.option, cut, wall);
    // The answer is recognised by its address: the function returns one of the cut's own outlines,
    // the `wall` passed in, or null for no hatch.
    const Chosen got = chosen == nullptr       ? kNone
                       : chosen == &cut.inner ? kInner
                       : chosen == &cut.outer ? kOuter
                       : chosen == &wall      ? kWall
                                              : kNone;
    EXPECT_EQ(got, c.chosen) << c.option << " inner " << c.innerValid << " outer " << c.outerValid;
    if (got == kWall) {
      EXPECT_EQ(wall.rings().size(), 2U) << "the inner loop with the outer's";
    }
  }
}

// Visibility of components 12 and 13 decides whether a sliced pipe draws. With both hidden,
// drawCutPipe returns false, emits nothing and takes no marker; showing one of them is enough.
TEST_F(CutPipeDrawing, ASlicedPipeDrawsOnlyWhenOneOfItsTrueSectionComponentsShows) {
  setStyleInt<PnDbPipeStyle>(pipeStyleId, kSlicedSolidOption, 1);
  addSectionComponent(12, false);
  addSectionComponent(13, false);
  OxGiDisplayList drawn;
  EXPECT_FALSE(draw(drawn, viewId)) << "neither true-section component shows";
  EXPECT_TRUE(drawn.empty());
  {
    PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
    std::uint32_t kind = 0, index = 0;
    OxDbObjectId part, view;
    EXPECT_FALSE(section->findMarker(1, kind, part, index, view)) << "no marker taken";
  }

  addSectionComponent(12, true);
  OxGiDisplayList sliced;
  EXPECT_TRUE(draw(sliced, viewId));
  // This loop would also pass on an empty list, so it is the marker lookup below that shows the
  // hand-over took place.
  for (const OxGiPrimitive& p : sliced.primitives())
    EXPECT_TRUE(p.traits.component != 6 && p.traits.component != 7 && p.traits.component != 8)
        << "handed over to the true-section drawing, no walls";
  PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
  std::uint32_t kind = 0, index = 9;
  OxDbObjectId part, view;
  bool found = false;
  // The test does not know which number the cut point received, so it tries 1 to 15 and stops at
  // the first one the section recognises.
  for (std::int64_t marker = 1; marker < 16 && !found; ++marker)
    found = section->findMarker(marker, kind, part, index, view);
  ASSERT_TRUE(found) << "the hand-over takes the cut point's marker";
  EXPECT_EQ(part, pipeId);
  EXPECT_EQ(view, viewId);
}

}  // namespace
}  // namespace pntest

namespace pntest {
namespace {

// Set to 0 on a structure's style, it stops that structure from masking; a style without the
// option masks as if it were 1.
constexpr std::uint32_t kMaskConnectedOption = 0x03046134;
// Chooses the shape of the mask: 0 takes the cut outline, 1 the symbol block's outline or, with no
// block set, the cut outline, and 2 pushes no mask.
constexpr std::uint32_t kViewOption = 0x0D04613B;

// A pipe along the section, joined to two cut structures of styles of their own: the
// masks its drawing pushes for them.
class StructureMasks : public SectionCutDrawing {
protected:
  // The boxes stand at the two ends of the pipe, x = -10 and x = 10. Membership and joins are
  // complete before recompute, and the closing checks make sure both structures were really cut,
  // since an uncut one would push no mask.
  void SetUp() override {
    SectionCutDrawing::SetUp();
    setLine({{-20, 0, 0}}, {{20, 0, 0}});
    s1 = boxAt({-10, 0, 12}, -1, -1, 2, 2);
    s2 = boxAt({10, 0, 12}, -1, -1, 2, 2);
    // Each structure gets its own style, so a test can change the options of one without touching
    // the other.
    for (const auto& [id, name] : {std::pair{s1, L"S1 style"}, std::pair{s2, L"S2 style"}}) {
      OxDbObjectId style;
      ASSERT_EQ(oxdbAddToNamedObjects(&db, name, new PnDbStructureStyle, style), Oxad::eOk);
      PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
      ASSERT_EQ(structure->setStyleId(style), Oxad::eOk);
      (id == s1 ? s1Style : s2Style) = style;
    }
    pipeId = sizedPipe({-10, 0, 10}, {10, 0, 10});
    for (const OxDbObjectId& id : {s1, s2}) addToNetwork(id, false);
    addToNetwork(pipeId, true);
    join(pipeId, 1, s1);
    join(pipeId, 2, s2);
    recompute();
    ASSERT_TRUE(imp()->partCuts().contains(s1));
    ASSERT_TRUE(imp()->partCuts().contains(s2));
  }
  // The masks pushed, as the loops of each push.
  std::vector<OxGiPrimitive> masks() {
    OxGiDisplayList drawn;
    EvStreamOxad stream;
    stream.setDisplayList(&drawn);
    // Starts at -1 so that the function has to write the count, even when it pushes nothing.
    int count = -1;
    {
      PnOpenedObject<PnDbSectionPipeNetwork> section(sectionId, OxDb::kForRead);
      PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
      // The section is open for read and hands out a const implementation, while
      // pushStructureMasks needs a mutable one.
      auto* imp = const_cast<PnImpSectionPipeNetwork*>(PnImpSectionPipeNetwork::cast(section->implementation()));
      EXPECT_TRUE(imp->pushStructureMasks(&stream, viewId, pipe.get(), count));
    }
    std::vector<OxGiPrimitive> pushed;
    for (const OxGiPrimitive& p : drawn.primitives())
      if (p.kind == OxGiPrimitive::Kind::ePushMask) pushed.push_back(p);
    // The reported count must equal the pushes, or whoever pops by it would leave the clip stack
    // unbalanced.
    EXPECT_EQ(count, static_cast<int>(pushed.size()));
    return pushed;
  }
  // The view x of the centre of a mask.
  static double centreX(const OxGiPrimitive& mask) {
    OxGeExtents2d box;
    for (const auto& loop : mask.loops)
      for (const OxGePoint3d& p : loop) box.addPoint(p.convert2d());
    return (box.minPoint().x + box.maxPoint().x) / 2.0;
  }
  double viewX(const OxDbObjectId& structureId) { return outlineOf(structureId).viewPosition.x; }

  OxDbObjectId s1, s2, s1Style, s2Style, pipeId;
};

TEST_F(StructureMasks, EachCutStructureMasksByItsOutlineUnlessItsStyleSaysOtherwise) {
  setStyleInt<PnDbStructureStyle>(s1Style, kMaskConnectedOption, 1);
  setStyleInt<PnDbStructureStyle>(s1Style, kViewOption, 0);
  setStyleInt<PnDbStructureStyle>(s2Style, kViewOption, 2);
  std::vector<OxGiPrimitive> pushed = masks();
  ASSERT_EQ(pushed.size(), 1U) << "S2's placed solid hides nothing";
  EXPECT_FALSE(pushed[0].keepInside) << "the mask hides what lies inside";
  EXPECT_NEAR(centreX(pushed[0]), viewX(s1), 1e-6) << "S1's cut outline";

  // S2's style has no mask flag at all (a bare style): it masks.
  setStyleInt<PnDbStructureStyle>(s2Style, kViewOption, 0);
  {
    PnOpenedObject<PnDbStructureStyle> style(s2Style, OxDb::kForRead);
    std::int32_t flag = 0;
    // Makes sure the option is really absent, so that the second mask below comes from the default
    // and not from a stored value.
    ASSERT_FALSE(PnStyleOptionTable::readInt(*IPnAttributeBin::of(style.get()), kMaskConnectedOption, flag));
  }
  pushed = masks();
  ASSERT_EQ(pushed.size(), 2U);

  // Masking turned off for S1; S2 no longer cut.
  setStyleInt<PnDbStructureStyle>(s1Style, kMaskConnectedOption, 0);
  // The two structures now drop out for different reasons: S1 by its option, S2 because its cut
  // record is gone although its style would still mask.
  imp()->partCuts().erase(s2);
  EXPECT_TRUE(masks().empty());
}

TEST_F(StructureMasks, ASymbolBlockStructureMasksByTheBlocksOutline) {
  // A block 4 wide from its base point and 2 high about it, drawn at its own size.
  const OxDbObjectId block = addBlock(db, L"Mask symbol", {{GkiBody::box(0, -1, 0, 4, 2, 1)}});
  {
    PnOpenedObject<PnDbStructureStyle> style(s1Style, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setId(*style, 0x10046130, block));
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, 0x0D046135, 1));
  }
  setStyleInt<PnDbStructureStyle>(s1Style, kViewOption, 1);
  // Keeps S2 out, so the single mask expected below can only be S1's.
  setStyleInt<PnDbStructureStyle>(s2Style, kViewOption, 2);
  const std::vector<OxGiPrimitive> pushed = masks();
  ASSERT_EQ(pushed.size(), 1U);
  OxGeExtents2d box;
  for (const auto& loop : pushed[0].loops)
    for (const OxGePoint3d& p : loop) box.addPoint(p.convert2d());
  const OxGePoint3d at = outlineOf(s1).viewPosition;
  // The block reaches from its base point to 4 on the right, so the mask starts at the view
  // position. A cut outline, centred there and 2 wide, would start 1 to the left.
  EXPECT_NEAR(box.minPoint().x, at.x, 1e-6) << "the block's base point at the structure's view position";
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 4.0, 1e-6) << "the block's width, not the cut outline's 2";
  EXPECT_NEAR(box.minPoint().y, at.y - 1.0, 1e-6);
  EXPECT_NEAR(box.maxPoint().y, at.y + 1.0, 1e-6);

  // Without a block the style's option 1 masks by the cut outline.
  {
    PnOpenedObject<PnDbStructureStyle> style(s1Style, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setId(*style, 0x10046130, OxDbObjectId()));
  }
  const std::vector<OxGiPrimitive> plain = masks();
  ASSERT_EQ(plain.size(), 1U);
  // Centred on the structure again; the block's mask had its centre 2 further right.
  EXPECT_NEAR(centreX(plain[0]), viewX(s1), 1e-6);
}

}  // namespace
}  // namespace pntest
