// The standard rule classes run through parts' rule passes: cover under a surface, sump depth
// and structure drop.
#include <gtest/gtest.h>

#include <string>

#include "ev/EvOpenScope.h"
#include "land/PnDbSurface.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnPartSlot.h"
#include "pipe/PnDbPipe.h"
#include "pnv/IPnRuntimeParams.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnMessageService.h"
#include "rules/PnDbNetworkRule.h"
#include "rules/PnDbPipeRules.h"
#include "rules/PnDbStructureRules.h"
#include "structure/PnDbStructure.h"

namespace {

// The pipe ends as `connectTo` numbers them: an inflow meets its structure with `kEnd`, an outflow
// with `kStart`.
constexpr int kStart = 1;
constexpr int kEnd = 2;

// Gives each test its own drawing and the helpers to fill it. The helpers hand around object ids
// and open a part only for as long as they need it, so a test can open the same part again
// afterwards.
class BuiltinRules : public ::testing::Test {
protected:
  // The messages are kept statically and would otherwise carry over from an earlier test into the
  // counts.
  void SetUp() override { PnMessageService::clear(); }

  // The new pipe is closed once it is in the drawing and then opened again by id to receive its
  // rule set. `EXPECT_EQ` is used because the fatal `ASSERT_` forms need a function that returns
  // void.
  OxDbObjectId addPipe(const OxGePoint3d& start, const OxGePoint3d& end) {
    auto* pipe = new PnDbPipe;
    pipe->setLinePt1Pt2(start, end);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, pipe, id), Oxad::eOk);
    pipe->close();
    EvWriteScope<PnDbPipe> open(id);
    EXPECT_EQ(open->setRuleSetId(PnDbPipeRules::getRuleSetId(L"Pipes", &db, true)), Oxad::eOk);
    return id;
  }
  OxDbObjectId addStructure(const OxGePoint3d& location) {
    auto* structure = new PnDbStructure;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, structure, id), Oxad::eOk);
    structure->close();
    EvWriteScope<PnDbStructure> open(id);
    EXPECT_EQ(open->setLocation(location), Oxad::eOk);
    EXPECT_EQ(open->setRuleSetId(PnDbStructureRules::getRuleSetId(L"Structures", &db, true)), Oxad::eOk);
    return id;
  }
  void join(const OxDbObjectId& pipeId, int end, const OxDbObjectId& structureId) {
    // A failing `ASSERT_` here leaves only this helper, not the test that called it.
    EvWriteScope<PnDbPipe> pipe(pipeId);
    ASSERT_EQ(pipe->connectTo(end, PnPartSlot{structureId, 0}), Oxad::eOk);
  }
  // A plane surface z = z0 + gx * x made the pipe's reference surface.
  void underPlane(const OxDbObjectId& pipeId, double z0, double gx) {
    auto* surface = new PnDbSurface;
    OxDbObjectId surfaceId;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, surface, surfaceId), Oxad::eOk);
    surface->close();
    {
      // The inner block closes the surface before the pipe is given a reference to it.
      EvWriteScope<PnDbSurface> open(surfaceId);
      ASSERT_EQ(open->setPlane(z0, gx, 0.0), Oxad::eOk);
    }
    PnAttribute reference(PnNetworkPartAttribute::kReferenceSurface);
    reference.setObjectIdValue(surfaceId);
    EvWriteScope<PnDbPipe> pipe(pipeId);
    // A return value of 1 is the success this helper insists on; without the reference surface the
    // cover cases would have nothing to measure against.
    ASSERT_EQ(pipe->setAttribute(reference, nullptr), 1);
  }
  // The part's own value of a rule parameter, which wins over the rule's.
  template <class Part>
  void ownValue(const OxDbObjectId& partId, const std::wstring& className, const std::wstring& key, double value) {
    EvWriteScope<Part> part(partId);
    IPnRuntimeParams* params = part->getRuntimeParams();
    ASSERT_NE(params, nullptr);
    // The key joins class and number with a dot, for example `PipeNetworkRule.CoverSlope.111`. The
    // parameter is stored on the part, so other parts with the same rule set are not affected.
    PnRuleParameter* parameter =
        params->addParameter(PnDbNetworkRule::makeParameterKey(className, key), PnRuleParameterKind::eReal);
    ASSERT_NE(parameter, nullptr);
    parameter->setRealValue(value);
  }
  // Returns the z of the start and of the end, in that order, read afresh from the drawing so that
  // it shows what the rules stored.
  std::pair<double, double> elevations(const OxDbObjectId& pipeId) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    OxGePoint3d start;
    OxGePoint3d end;
    pipe->getStartPoint(start);
    pipe->getEndPoint(end);
    return {start.z, end.z};
  }
  // Opens the part for writing, because a rule pass may move it, and closes it again before the
  // test reads the result.
  template <class Part>
  void apply(const OxDbObjectId& partId) {
    EvWriteScope<Part> part(partId);
    ASSERT_EQ(part->applyRules(), Oxad::eOk);
  }

  OxDbDatabase db;
};

// The sample rule: slope 0.5 to 10 %, cover 1.5 to 4.0. The pipe falls 0.1 % at first.
TEST_F(BuiltinRules, CoverAndSlopeLowersEndsWithTooLittleCoverBelowTheSurface) {
  struct Case {
    const char* what;
    double z0;
    double gx;
    double ownMinimumCover;  // 0: the rule's own value
    double start;
    double end;
  };
  // The pipe is 50 long, so the least slope of 0.5 % means a fall of 0.25: from 10.0 to 9.75.
  // Under a surface at 11.0 the start has a cover of 1.0 and drops to 11.0 - 1.5 = 9.5, the end to
  // 9.25. With the sloping surface the height over the end is 11.6 - 0.02 * 50 = 10.6, so the end
  // goes to 9.1; the start, with a cover of 1.6, stays.
  const Case cases[] = {
      {"deep under the surface: only the slope changes", 20.0, 0.0, 0.0, 10.0, 9.75},
      {"the start too shallow: it drops, the end follows the slope", 11.0, 0.0, 0.0, 9.5, 9.25},
      {"the end too shallow after the slope: the end drops further", 11.6, -0.02, 0.0, 10.0, 9.1},
      {"the part's own minimum cover wins", 11.0, 0.0, 0.5, 10.0, 9.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new pipe and surface, so no elevation moved by an earlier case is carried
    // on.
    const OxDbObjectId pipeId = addPipe({0, 0, 10}, {50, 0, 9.95});
    underPlane(pipeId, c.z0, c.gx);
    if (c.ownMinimumCover > 0.0) ownValue<PnDbPipe>(pipeId, L"PipeNetworkRule.CoverSlope", L"111", c.ownMinimumCover);
    apply<PnDbPipe>(pipeId);
    const auto [start, end] = elevations(pipeId);
    EXPECT_NEAR(start, c.start, 1e-9);
    EXPECT_NEAR(end, c.end, 1e-9);
  }
}

TEST_F(BuiltinRules, CoverAndSlopeValidationTellsTooLittleCoverAndLeavesThePipe) {
  // The fall of 0.25 over 50 is just the least slope of 0.5 %, which leaves the cover as the point
  // of interest.
  const OxDbObjectId pipeId = addPipe({0, 0, 10}, {50, 0, 9.75});
  underPlane(pipeId, 11.0, 0.0);
  EvWriteScope<PnDbPipe> pipe(pipeId);
  ASSERT_EQ(pipe->validateRules(), Oxad::eOk);
  int shallow = 0;
  // Both pieces of text must occur in the same message, so messages on other matters do not count.
  for (const PnMessageService::Message& message : PnMessageService::messages())
    if (message.text.find(L"cover") != std::wstring::npos && message.text.find(L"below the minimum") != std::wstring::npos)
      ++shallow;
  EXPECT_EQ(shallow, 2) << "both ends lie 1.0 and 1.25 under the surface";
  OxGePoint3d start;
  pipe->getStartPoint(start);
  // Validation only reports: the start keeps its elevation although its cover is too small.
  EXPECT_DOUBLE_EQ(start.z, 10.0);
}

// A structure with one inflow ending at 9.5 and one outflow starting at `outflowStart`.
// The standard structure rules (sump 0.3 below the lowest invert; drop 0.03 to 0.5) run
// from last to first: the drop first, then the sump.
TEST_F(BuiltinRules, StructureDropMovesTheOutflowIntoTheDropRangeAndTheSumpFollowsTheLowestInvert) {
  struct Case {
    double outflowStart;
    double expectedStart;
    double expectedSump;
  };
  // The sump is worked out from the outflow after it has moved: 9.47 - 0.3 = 9.17 in the first
  // case. Were the sump rule run before the drop rule, it would give 9.49 - 0.3 = 9.19.
  const Case cases[] = {
      {9.49, 9.47, 9.17},  // drop 0.01: too little, lowered to 0.03
      {8.80, 9.00, 8.70},  // drop 0.7: too much, raised to 0.5
      {9.30, 9.30, 9.00},  // drop 0.2: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outflowStart);
    const OxDbObjectId structureId = addStructure({50, 0, 12});
    const OxDbObjectId inflow = addPipe({0, 0, 10}, {50, 0, 9.5});
    const OxDbObjectId outflow = addPipe({50, 0, c.outflowStart}, {100, 0, 8.0});
    // Both pipes must be joined before the rules run, since the drop is the difference between the
    // inflow's end and the outflow's start.
    join(inflow, kEnd, structureId);
    join(outflow, kStart, structureId);
    // Only the structure's pass is started, so the changes checked below come from its rules.
    apply<PnDbStructure>(structureId);
    EXPECT_NEAR(elevations(outflow).first, c.expectedStart, 1e-9);
    EXPECT_NEAR(elevations(inflow).second, 9.5, 1e-12) << "inflows are never moved";
    EvReadScope<PnDbStructure> structure(structureId);
    EXPECT_NEAR(structure->getSumpElevation(), c.expectedSump, 1e-9);
  }
}

TEST_F(BuiltinRules, SumpDepthTakesThePartsOwnDepthAndLeavesAStructureWithoutPipes) {
  // With no pipe joined there is no invert to measure from, so the sump must keep whatever
  // elevation a new structure has.
  const OxDbObjectId alone = addStructure({0, 0, 12});
  double before = 0.0;
  {
    // The read scope sits in its own block so that the structure is closed before `apply` opens it
    // for writing.
    EvReadScope<PnDbStructure> structure(alone);
    before = structure->getSumpElevation();
  }
  apply<PnDbStructure>(alone);
  {
    EvReadScope<PnDbStructure> structure(alone);
    EXPECT_DOUBLE_EQ(structure->getSumpElevation(), before);
  }

  const OxDbObjectId structureId = addStructure({50, 0, 12});
  const OxDbObjectId inflow = addPipe({0, 0, 10}, {50, 0, 9.5});
  join(inflow, kEnd, structureId);
  // The part's own depth of 1.0 gives 9.5 - 1.0 = 8.5; the rule's 0.3 would give 9.2.
  ownValue<PnDbStructure>(structureId, L"PipeNetworkRule.SumpDepth", L"142", 1.0);
  apply<PnDbStructure>(structureId);
  EvReadScope<PnDbStructure> structure(structureId);
  EXPECT_NEAR(structure->getSumpElevation(), 8.5, 1e-9);
}

}  // namespace
