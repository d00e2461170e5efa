// Trimming pipe ends at structure walls, true lengths between walls, and cover under the reference surface.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "land/PnDbAlignment.h"
#include "ox/OxGeCircArc2d.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pipe/PnPipeBodyOperations.h"
#include "solid/GkiModeler.h"

namespace {

// Checks where a pipe really ends once structures are joined to it, and how deep it lies under its
// reference surface. The trim tests join a structure to end 2, trim that end by mode and
// extension, and read the end point back even after a failure, which must leave it where it was.
// The length tests measure between the inner walls without moving the ends. The cover tests set a
// surface first, then either ask the pipe directly or update the cached covers before reading
// them. Each pipe is made afresh by the helpers, as a trim changes it.
class PipeTrimTest : public pntest::PipeBodiesDrawing {
protected:
  // A level pipe from (0, 0, 8) whose end is joined to a structure centred on (20, 0):
  // outside diameter 2.4, wall `wall`.
  OxDbObjectId pipeIntoStructure(double wall, const OxGePoint3d& start = {0, 0, 8},
                                 const OxGePoint3d& end = {20, 0, 8}) {
    const OxDbObjectId pipe = addPipe(start, end);
    // 1.2 is the outer radius, so the inner face lies at 1.2 - wall from the centre, which is 1.0
    // for the usual wall of 0.2.
    join(pipe, 2, cylinderStructure({20, 0, 10}, 1.2, wall));
    return pipe;
  }
  static Oxad::ErrorStatus trim(const OxDbObjectId& pipeId, int mode, double extension, OxGePoint3d& end) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    const Oxad::ErrorStatus es = pipe->trimEndAtStructure(2, mode, extension);
    // Read whatever the status is, so that the failing cases can check that the end has not moved.
    end = PnImpPipe::cast(pipe->implementation())->getEndPoint();
    return es;
  }
};

TEST_F(PipeTrimTest, EndsMoveToTheCentreTheWallOrTheOutside) {
  struct Case {
    int mode;
    double extension;
    double distanceFromCentre;
  };
  for (const Case& c : {Case{1, 0.0, 1.0}, Case{1, 0.25, 0.75}, Case{2, 0.0, 1.2}, Case{2, 0.2, 1.0}}) {
    OxGePoint3d end;
    ASSERT_EQ(trim(pipeIntoStructure(0.2), c.mode, c.extension, end), Oxad::eOk) << c.mode << " " << c.extension;
    EXPECT_TRUE(end.isEqualTo({20 - c.distanceFromCentre, 0, 8}, OxGeTol(1e-6, 1e-6)))
        << c.mode << " " << c.extension << ": " << end.x;
  }
  OxGePoint3d end;
  // From the inner face at 1.0 an extension of 1.5 would carry the end 0.5 past the centre, so it
  // is refused.
  EXPECT_EQ(trim(pipeIntoStructure(0.2), 1, 1.5, end), Oxad::eInvalidInput);
  EXPECT_TRUE(end.isEqualTo({20, 0, 8})) << "a failed trim leaves the end";

  // Mode 0 follows the pipe's line to the centre, whatever the extension.
  ASSERT_EQ(trim(pipeIntoStructure(0.2, {0, 0, 10}, {19.5, 0, 9.61}), 0, 0.5, end), Oxad::eOk);
  EXPECT_TRUE(end.isEqualTo({20, 0, 9.6}, OxGeTol(1e-9, 1e-9)));
}

TEST_F(PipeTrimTest, ACurvedPipeIsTrimmedAlongItsArc) {
  struct Case {
    int mode;
    double extension;
    double fromCentre;
  };
  for (const Case& c : {Case{0, 0.0, 0.0}, Case{2, 0.0, 1.2}, Case{1, 0.0, 1.0}, Case{1, 0.25, 0.75}}) {
    const OxDbObjectId id = curvedPipe({0, 0, 8}, {20, 0, 8}, 0.2, {});
    join(id, 2, cylinderStructure({20, 0, 10}, 1.2, 0.2));
    OxGePoint3d end;
    ASSERT_EQ(trim(id, c.mode, c.extension, end), Oxad::eOk) << c.mode << " " << c.extension;
    // Along the arc: the plan distance from the centre is the chord of that arc length.
    EXPECT_NEAR(std::hypot(end.x - 20, end.y), c.fromCentre, 2e-3) << c.mode << " " << c.extension;
    // Both ends are at 8, so the elevation must stay 8 wherever the arc is cut.
    EXPECT_NEAR(end.z, 8.0, 1e-6);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    OxGePoint3d onArc;
    // Trimming has to shorten the arc and not bend it, so the new end must still be a plan point
    // of the pipe.
    EXPECT_EQ(pipe->getPointAtPlanPoint({end.x, end.y}, onArc), Oxad::eOk) << "the end stays on the plan arc";
  }
}

// When the modeler can't offset the faces to get the inner wall, the trim takes another way and
// must reach the same point: 20 - (1.2 - 0.2) = 19, as mode 1 gives in the ordinary case.
TEST_F(PipeTrimTest, WithoutAnOffsetTheBodyIsShiftedByTheWall) {
  gkiSetFaceOffsetFailure(true);
  OxGePoint3d end;
  const Oxad::ErrorStatus es = trim(pipeIntoStructure(0.2), 1, 0.0, end);
  // The switch acts on the modeler and not on this fixture, so it is turned off before the ASSERT,
  // which could leave the test and let the failure spill into later ones.
  gkiSetFaceOffsetFailure(false);
  ASSERT_EQ(es, Oxad::eOk);
  EXPECT_TRUE(end.isEqualTo({19, 0, 8}, OxGeTol(1e-6, 1e-6))) << end.x;
}

TEST_F(PipeTrimTest, BadInputAndMissedStructuresLeaveThePipe) {
  OxGePoint3d end;
  EXPECT_EQ(trim(pipeIntoStructure(0.0), 1, 0.0, end), Oxad::eInvalidInput);  // no wall
  EXPECT_EQ(trim(pipeIntoStructure(0.2), 2, -0.1, end), Oxad::eInvalidInput);
  EXPECT_EQ(trim(addPipe({0, 0, 8}, {20, 0, 8}), 1, 0.0, end), Oxad::eInvalidInput);  // no structure joined
  for (int mode : {0, 1, 2}) {
    // The pipe passes 3 beside the structure's centre.
    EXPECT_EQ(trim(pipeIntoStructure(0.2, {0, 3, 8}, {20, 3, 8}), mode, 0.0, end), Oxad::eNoResult) << mode;
    EXPECT_TRUE(end.isEqualTo({20, 3, 8}));
  }
  OxDb3dSolid body;
  OxGePoint3d trimmed;
  EXPECT_EQ(computePipeEndAtStructureBody(body, {20, 0, 0}, 0.2, 3, false, {0, 0, 0}, {}, {20, 0, 0}, 1, 0.0, trimmed),
            Oxad::eInvalidInput);
}

// The straight path enters the cylinder of radius 1 at x = -1 and leaves it at x = 1. Seen from
// the reference at x = -5 these are 4 and 6 away, so the exit is chosen, and the normal there
// points outwards along x. The normal is handed back in a unique_ptr that the caller owns.
TEST_F(PipeTrimTest, PathsCrossBodiesFarthestFromTheReference) {
  const GkiBody cylinder = GkiBody::cylinder(0, 0, -1, 1.0, 2.0);
  OxGePoint3d crossing;
  bool found = false;
  std::unique_ptr<OxGeVector3d> normal;
  const OxGePoint3d reference(-5, 0, 0);
  ASSERT_EQ(intersectPathWithBody(cylinder, &reference, {-5, 0, 0}, {}, {5, 0, 0}, false, crossing, &normal, found),
            Oxad::eOk);
  EXPECT_TRUE(found);
  EXPECT_TRUE(crossing.isEqualTo({1, 0, 0}, OxGeTol(1e-7, 1e-7)));
  ASSERT_NE(normal, nullptr);
  EXPECT_NEAR(normal->x, 1.0, 1e-7);
  // An arc through three points, and a path that misses.
  ASSERT_EQ(findPathBodyIntersection(cylinder, {-5, 0, 0}, {0, 0.5, 0}, {5, 0, 0}, true, crossing, found), Oxad::eOk);
  EXPECT_TRUE(found);
  // Only the distance from the axis is checked, as the arc leaves the cylinder slightly off the x
  // axis.
  EXPECT_NEAR(std::hypot(crossing.x, crossing.y), 1.0, 1e-6);
  EXPECT_EQ(findPathBodyIntersection(cylinder, {-5, 3, 0}, {}, {5, 3, 0}, false, crossing, found), Oxad::eNoResult);
  // The flag was true from the call before, so a miss has to reset it and not just return a
  // status.
  EXPECT_FALSE(found);
  // A body with nothing in it is bad input, not a miss.
  EXPECT_EQ(findPathBodyIntersection(GkiBody(), {-5, 0, 0}, {}, {5, 0, 0}, false, crossing, found),
            Oxad::eInvalidInput);
}

class PipeTrueLengthTest : public pntest::PipeBodiesDrawing {};

// The first pipe has no structures, so its true lengths equal the plain ones; it falls by 1 so
// that the 3D and plan lengths differ. The second loses the inner radius 0.8 - 0.15 = 0.65 at both
// ends: 30 - 1.3 = 28.7, the same in plan since it is level.
TEST_F(PipeTrueLengthTest, TrueLengthsRunBetweenTheWallsOfTheEndStructures) {
  const OxDbObjectId definition = circularPipeDefinition(0.3, 0.05);  // outer width 0.4
  const OxDbObjectId bare = addPipe({0, 0, 5}, {30, 0, 4}, definition);
  {
    PnOpenedObject<PnDbPipe> pipe(bare, OxDb::kForRead);
    double length3d = 0, plan = 0, true3d = 0, true2d = 0;
    pipe->get3dLength(length3d);
    pipe->getPlanLength(plan);
    ASSERT_EQ(pipe->get3dTrueLength(true3d), Oxad::eOk);
    ASSERT_EQ(pipe->get2dTrueLength(true2d), Oxad::eOk);
    EXPECT_NEAR(true3d, length3d, 1e-9);
    EXPECT_NEAR(true2d, plan, 1e-9);
  }
  const OxDbObjectId between = addPipe({0, 0, 5}, {30, 0, 5}, definition);
  join(between, 1, cylinderStructure({0, 0, 8}, 0.8, 0.15));
  join(between, 2, cylinderStructure({30, 0, 8}, 0.8, 0.15));
  {
    PnOpenedObject<PnDbPipe> pipe(between, OxDb::kForRead);
    double true3d = 0, true2d = 0;
    ASSERT_EQ(pipe->get3dTrueLength(true3d), Oxad::eOk);
    ASSERT_EQ(pipe->get2dTrueLength(true2d), Oxad::eOk);
    EXPECT_NEAR(true3d, 28.7, 1e-6);
    EXPECT_NEAR(true2d, 28.7, 1e-6);
  }
  const OxDbObjectId fromNull = addPipe({0, 0, 5}, {30, 0, 5}, definition);
  join(fromNull, 1, cylinderStructure({0, 0, 8}, 0.8, 0.15, 5.0, true));
  join(fromNull, 2, cylinderStructure({30, 0, 8}, 0.8, 0.15));
  PnOpenedObject<PnDbPipe> pipe(fromNull, OxDb::kForRead);
  double true3d = 0;
  ASSERT_EQ(pipe->get3dTrueLength(true3d), Oxad::eOk);
  // The null structure at the start takes nothing off, so only the far end is shortened: 30 - 0.65
  // = 29.35.
  EXPECT_NEAR(true3d, 29.35, 1e-6);
}

TEST_F(PipeTrueLengthTest, ASlopedPipeAddsEachWallAlongItsSlope) {
  const OxDbObjectId definition = circularPipeDefinition(0.3, 0.05);
  const OxDbObjectId id = addPipe({0, 0, 5}, {30, 0, 4.4}, definition);  // slope 0.02
  join(id, 2, cylinderStructure({30, 0, 8}, 0.8, 0.15));
  PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
  double true3d = 0;
  ASSERT_EQ(pipe->get3dTrueLength(true3d), Oxad::eOk);
  const double s = 0.02;
  // The plan length to the outer face is 30 - 0.8 = 29.2, stretched by the slope. The wall of 0.15
  // is stretched likewise, and the last term adds the slope times half the outer width of 0.4,
  // that is 0.004, giving about 29.36.
  const double face = 29.2 * std::sqrt(1 + s * s);
  EXPECT_NEAR(true3d, face + 0.15 * std::sqrt(1 + s * s) + s * 0.2, 1e-4);
}

class PipeCoverTest : public pntest::PipeBodiesDrawing {
protected:
  // A level pipe along y = 0 from x 0 to 10 at z 5 of outer height 0.6.
  OxDbObjectId levelPipe() { return addPipe({0, 0, 5}, {10, 0, 5}, circularPipeDefinition(0.5, 0.05)); }
};

TEST_F(PipeCoverTest, EndCoversAreTheSurfaceAboveTheOuterTop) {
  const OxDbObjectId id = addPipe({0, 0, 5}, {10, 0, 4}, circularPipeDefinition(0.5, 0.05));
  setReferenceSurface(id, planeSurface(9.0));
  PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
  // The start's top is at 5.3 and the end's at 4.3, so under a flat surface at 9 the covers are
  // 3.7 and 4.7.
  EXPECT_NEAR(pipe->getStartCover(), 3.7, 1e-9);
  EXPECT_NEAR(pipe->getEndCover(), 4.7, 1e-9);
}

TEST_F(PipeCoverTest, OverARidgeTheMaximumIsAtTheRidgeAndTheMinimumAtTheLowestSample) {
  const OxDbObjectId id = levelPipe();
  setReferenceSurface(id, strip(10.0, 12.0));
  PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
  PnImpPipe* imp = PnImpPipe::cast(pipe->implementation());
  // The caches hold what the last update wrote, so both updates must come before the reads. The
  // surface is at 10 over the ends and 12 at the ridge, giving 12 - 5.3 = 6.7 and 10 - 5.3 = 4.7.
  imp->updateMaximumCover();
  imp->updateMinimumCover();
  EXPECT_NEAR(imp->getMaximumCoverCache(), 6.7, 1e-9);
  EXPECT_NEAR(imp->getMinimumCoverCache(), 4.7, 1e-9);
}

TEST_F(PipeCoverTest, AViolationIsAppendedOncePerSampleAndEveryCall) {
  const OxDbObjectId id = levelPipe();
  setReferenceSurface(id, strip(7.0, 6.5));  // cover 1.7 at the ends, 1.2 in the middle
  PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
  std::vector<OxGePoint3d> points;
  std::vector<double> differences;
  std::vector<double> parameters;
  ASSERT_TRUE(pipe->getMinimumCoverViolations(1.5, points, differences, parameters));
  ASSERT_EQ(points.size(), 1u);
  // The point reported lies on the pipe's axis at z 5, not on its top or on the surface.
  EXPECT_TRUE(points[0].isEqualTo({5, 0, 5}));
  // A difference is negative by the amount of the violation, for either limit: here 1.2 - 1.5 =
  // -0.3, and below, for the maximum, 1.5 - 1.7 = -0.2.
  EXPECT_NEAR(differences[0], -0.3, 1e-9);
  EXPECT_GT(parameters[0], 0.0);
  EXPECT_LT(parameters[0], 1.0);
  EXPECT_TRUE(pipe->getMinimumCoverViolations(1.5, points, differences, parameters));
  // The vectors are added to and not cleared, so the same point is now there twice. A caller who
  // wants one call's result must pass empty vectors.
  EXPECT_EQ(points.size(), 2u);
  // The largest cover is 1.7, so a limit of 1.8 is kept and nothing is appended. The count of 4
  // below relies on that.
  EXPECT_FALSE(pipe->getMaximumCoverViolations(1.8, points, differences, parameters));
  EXPECT_TRUE(pipe->getMaximumCoverViolations(1.5, points, differences, parameters));
  EXPECT_EQ(points.size(), 4u);  // both ends
  EXPECT_NEAR(differences[2], -0.2, 1e-9);
}

TEST_F(PipeCoverTest, WithoutASurfaceOrWithAnotherObjectCoversAreZero) {
  for (const bool other : {false, true}) {
    const OxDbObjectId id = levelPipe();
    if (other) setReferenceSurface(id, addAlignment(L"Not a surface"));
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    PnImpPipe* imp = PnImpPipe::cast(pipe->implementation());
    // Values other than zero are put in first, so the zeros below prove that the updates wrote to
    // the caches.
    imp->setCoverCaches(3.0, 4.0);
    imp->updateMinimumCover();
    imp->updateMaximumCover();
    EXPECT_EQ(imp->getMinimumCoverCache(), 0.0);
    EXPECT_EQ(imp->getMaximumCoverCache(), 0.0);
    EXPECT_EQ(pipe->getStartCover(), 0.0);
    std::vector<OxGePoint3d> points;
    std::vector<double> differences;
    std::vector<double> parameters;
    // A cover of 0 would break a minimum of 100, so this shows that without a surface no samples
    // are judged at all.
    EXPECT_FALSE(pipe->getMinimumCoverViolations(100.0, points, differences, parameters));
    EXPECT_TRUE(points.empty());
  }
}

TEST_F(PipeCoverTest, ACurvedPipeIsSampledAlongItsPlanArc) {
  const OxDbObjectId id = curvedPipe({0, 0, 5}, {10, 0, 5}, -0.2, circularPipeDefinition(0.5, 0.05));
  setReferenceSurface(id, strip(7.0, 7.0));
  PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
  PnImpPipe* imp = PnImpPipe::cast(pipe->implementation());
  imp->updateMinimumCover();
  // The surface is level at 7 and so is the pipe, so every point of the arc has the cover 7 - 5.3
  // = 1.7.
  EXPECT_NEAR(imp->getMinimumCoverCache(), 1.7, 1e-9);
}

}  // namespace
