// Hatch loops: the shared quadrilateral loop and the hatch's own checks of loops and patterns.
#include <gtest/gtest.h>

#include "display/PnHatchLoops.h"
#include "ox/OxDbHatch.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLineSeg2d.h"

namespace {

// Each corner is joined to the next and the last back to the first, so the order in which the
// corners are passed decides the order of the edges.
TEST(PnHatchLoops, QuadrilateralLoopRunsRoundTheCornersAndSetsTheOrigin) {
  OxDbHatch hatch;
  const OxGePoint2d p[] = {{0, -1}, {0, 1}, {10, 1}, {10, -1}};
  ASSERT_EQ(appendQuadrilateralHatchLoop(hatch, p[0], p[1], p[2], p[3]), Oxad::eOk);
  ASSERT_EQ(hatch.numLoops(), 1);
  const OxDbHatch::Loop& loop = hatch.loopAt(0);
  EXPECT_EQ(loop.type, OxDbHatch::kExternal);
  ASSERT_EQ(loop.edges.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // The loop holds its edges as base curve pointers, so the cast proves a segment was made, and
    // the assert stops the test before a null pointer is used.
    const auto* edge = dynamic_cast<const OxGeLineSeg2d*>(loop.edges[i].get());
    ASSERT_NE(edge, nullptr) << i;
    EXPECT_TRUE(edge->startPoint().isEqualTo(p[i])) << i;
    // The remainder wraps the index: for i = 3 the edge must end at p[0], which closes the loop.
    EXPECT_TRUE(edge->endPoint().isEqualTo(p[(i + 1) % 4])) << i;
  }
  // The origin is the middle of the corners: x = (0 + 0 + 10 + 10) / 4 = 5 and y = 0.
  EXPECT_TRUE(hatch.origin().isEqualTo({5, 0}));
  EXPECT_EQ(hatch.evaluateHatch(), Oxad::eOk);
  // A second loop is appended beside the first.
  ASSERT_EQ(appendQuadrilateralHatchLoop(hatch, {0, 2}, {0, 3}, {4, 3}, {4, 2}), Oxad::eOk);
  EXPECT_EQ(hatch.numLoops(), 2);
  // The origin follows the loop appended last: x lies midway between 0 and 4, y midway between 2
  // and 3.
  EXPECT_TRUE(hatch.origin().isEqualTo({2, 2.5}));
}

TEST(OxDbHatch, RefusesLoopsThatDoNotCloseAndPatternsWithoutNames) {
  OxDbHatch empty;
  EXPECT_EQ(empty.evaluateHatch(), Oxad::eInvalidInput) << "nothing to fill";

  OxDbHatch open;
  std::vector<std::unique_ptr<OxGeCurve2d>> edges;
  edges.push_back(std::make_unique<OxGeLineSeg2d>(OxGePoint2d(0, 0), OxGePoint2d(1, 0)));
  edges.push_back(std::make_unique<OxGeLineSeg2d>(OxGePoint2d(1, 0), OxGePoint2d(1, 1)));
  // Appending checks only that the types match the edges. This chain ends at (1,1) and not at its
  // start (0,0), which is found only when the hatch is evaluated.
  ASSERT_EQ(open.appendLoop(OxDbHatch::kExternal, std::move(edges), {OxDbHatch::kLine, OxDbHatch::kLine}), Oxad::eOk);
  EXPECT_EQ(open.evaluateHatch(), Oxad::eInvalidInput);
  EXPECT_FALSE(open.isEvaluated());

  // An edge whose type says arc but is a segment, and counts that differ, are refused.
  OxDbHatch wrong;
  std::vector<std::unique_ptr<OxGeCurve2d>> one;
  one.push_back(std::make_unique<OxGeLineSeg2d>(OxGePoint2d(0, 0), OxGePoint2d(1, 0)));
  EXPECT_EQ(wrong.appendLoop(OxDbHatch::kExternal, std::move(one), {OxDbHatch::kCirArc}), Oxad::eInvalidInput);
  std::vector<std::unique_ptr<OxGeCurve2d>> circle;
  circle.push_back(std::make_unique<OxGeCircArc2d>(OxGePoint2d(0, 0), 1.0));
  // One edge comes with no type at all, so the counts 1 and 0 differ.
  EXPECT_EQ(wrong.appendLoop(OxDbHatch::kExternal, std::move(circle), {}), Oxad::eInvalidInput);
  // A refused append must leave no partial loop behind, because the same hatch is used again
  // below.
  EXPECT_EQ(wrong.numLoops(), 0);

  // A whole circle closes on itself.
  std::vector<std::unique_ptr<OxGeCurve2d>> round;
  round.push_back(std::make_unique<OxGeCircArc2d>(OxGePoint2d(0, 0), 1.0));
  ASSERT_EQ(wrong.appendLoop(OxDbHatch::kExternal, std::move(round), {OxDbHatch::kCirArc}), Oxad::eOk);
  EXPECT_EQ(wrong.evaluateHatch(), Oxad::eOk);

  EXPECT_EQ(wrong.setPattern(OxDbHatch::kPreDefined, L""), Oxad::eInvalidInput);
  EXPECT_EQ(wrong.setPattern(OxDbHatch::kPreDefined, L"SOLID"), Oxad::eOk);
  EXPECT_TRUE(wrong.isSolidFill());
  // A user-defined pattern accepts a name but does not keep it, so the earlier SOLID is gone and
  // the hatch no longer counts as a solid fill.
  EXPECT_EQ(wrong.setPattern(OxDbHatch::kUserDefined, L"ignored"), Oxad::eOk);
  EXPECT_TRUE(wrong.patternName().empty());
  EXPECT_FALSE(wrong.isSolidFill());
}

}  // namespace
