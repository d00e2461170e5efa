// A pipe's swept bodies, the free sweep with its wall, and the box of its extents.
#include <gtest/gtest.h>

#include <cmath>

#include "ev/EvProfile.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pipe/PnPipeBodyOperations.h"
#include "pipe/PnPipeGeometry.h"
#include "pipe/PnPipeSweepDefinition.h"
#include "solid/GkiSweep.h"

namespace {

// Measures the solids that pipes produce, mostly by volume and extents, since these can be
// computed by hand from radius, length and end points. Pipes are created in the fixture's drawing,
// opened by id, asked for a body, and the caller's solid is then compared with the expected
// numbers. The free sweep takes a centreline and a profile directly and needs no pipe in the
// drawing. Tolerances are relative where a swept volume is compared with the exact formula.
class PipeBodiesTest : public pntest::PipeBodiesDrawing {
protected:
  static OxGeExtents3d extentsOf(const OxDb3dSolid& solid) {
    OxGeExtents3d extents;
    // A failure here does not stop the test. The untouched default extents are returned, and the
    // caller's own expectations go on.
    EXPECT_EQ(solid.getGeomExtents(extents), Oxad::eOk);
    return extents;
  }
  static EvProfile circleProfile(double radius) {
    EvProfile profile;
    // The ring is a single full circle about the origin, so the profile is centred on the path it
    // is swept along.
    profile.addRing(EvProfileRing({OxGeCircArc2d(OxGePoint2d(0, 0), radius)}));
    return profile;
  }
};

TEST_F(PipeBodiesTest, WithoutADefinitionTheDisplayBodyIsTheUnitCubeOnTheStart) {
  const OxDbObjectId id = addPipe({3, 4, 5}, {23, 4, 5});
  PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
  OxDb3dSolid solid;
  // Preset to an error, so a call that never writes the status cannot pass for a success.
  Oxad::ErrorStatus status = Oxad::eInvalidInput;
  // The function answers the address of the status it was given, not a status of its own.
  EXPECT_EQ(pipe->getDisplayBody(&status, solid), &status);
  EXPECT_EQ(status, Oxad::eOk);
  // The pipe is 20 long, but without a part definition neither its length nor a cross-section
  // enters the body: the volume is 1 and the centre is the start point.
  EXPECT_NEAR(volumeOf(solid), 1.0, 1e-9);
  EXPECT_TRUE(extentsOf(solid).center().isEqualTo({3, 4, 5}));
}

TEST_F(PipeBodiesTest, StraightAndLevelCurvedPipesSweepTheirOuterCrossSection) {
  const OxDbObjectId definition = circularPipeDefinition(0.4, 0.05);  // outer radius 0.25
  const double area = kPi * 0.0625;
  {
    PnOpenedObject<PnDbPipe> pipe(addPipe({0, 0, 5}, {20, 0, 5}, definition), OxDb::kForRead);
    OxDb3dSolid solid;
    Oxad::ErrorStatus status = Oxad::eInvalidInput;
    pipe->getDisplayBody(&status, solid);
    EXPECT_EQ(status, Oxad::eOk);
    // The outer section counts, not the hollow one: 0.4 / 2 + 0.05 is 0.25, the area is about
    // 0.196 and the volume over 20 units about 3.93.
    EXPECT_NEAR(volumeOf(solid), area * 20, area * 20 * 0.005);
    // The part base's body virtual answers the same body.
    OxDb3dSolid base;
    pipe->getBodySolid(status, base);
    EXPECT_NEAR(volumeOf(base), volumeOf(solid), 1e-9);
  }
  {
    // A level quarter arc of radius 10: the body goes round through the arc's middle.
    PnOpenedObject<PnDbPipe> pipe(curvedPipe({10, 0, 5}, {0, 10, 5}, std::tan(kPi / 8), definition), OxDb::kForRead);
    OxDb3dSolid solid;
    Oxad::ErrorStatus status = Oxad::eInvalidInput;
    pipe->getDisplayBody(&status, solid);
    EXPECT_EQ(status, Oxad::eOk);
    // The bulge is the tangent of a quarter of the included angle, so tan(pi / 8) makes a 90
    // degree arc. Its length at radius 10 is about 15.71, against 14.14 for the chord.
    EXPECT_NEAR(volumeOf(solid), area * 10 * kPi / 2, area * 10 * kPi / 2 * 1e-3);
    // At the start the arc runs along y, so the full radius of 0.25 adds to x = 10. A sweep along
    // the chord would have a slanted cap reaching only about 10.18.
    EXPECT_NEAR(extentsOf(solid).maxPoint().x, 10.25, 1e-3);  // along the arc, not the chord
  }
}

TEST_F(PipeBodiesTest, AGradedCurvedPipeFollowsTheHelixOrTheChordWhenThatSweepFails) {
  const OxDbObjectId definition = circularPipeDefinition(0.4, 0.05);
  PnOpenedObject<PnDbPipe> pipe(curvedPipe({10, 0, 5}, {0, 10, 3}, std::tan(kPi / 8), definition), OxDb::kForRead);
  OxDb3dSolid helix;
  Oxad::ErrorStatus status = Oxad::eInvalidInput;
  pipe->getDisplayBody(&status, helix);
  // The threshold lies between the 10.25 of a body following the arc and the roughly 10.18 of one
  // along the chord.
  EXPECT_GT(extentsOf(helix).maxPoint().x, 10.2);

  // Forces the graded sweep to fail, to reach the fallback. The scale of 1.1 has not been used on
  // this pipe yet. Bodies are kept per scale, so repeating an earlier one could hand back the
  // helix.
  gkiSetGradedSweepFailure(true);
  OxDb3dSolid chord;
  ASSERT_EQ(pipe->getSweptBodyDefinition(chord, 1.1, 1.1, 1.1), Oxad::eOk);
  gkiSetGradedSweepFailure(false);
  // The ends differ by 10, 10 and 2, giving the root of 204, about 14.28. The helix would be about
  // 15.84 long, far outside the half per cent allowed.
  const double chordLength = std::sqrt(200.0 + 4.0);
  // Both directions of the cross-section are scaled, so the area grows by 1.1 squared, 1.21.
  const double area = kPi * 0.0625 * 1.21;
  EXPECT_NEAR(volumeOf(chord), area * chordLength, area * chordLength * 0.005);
  EXPECT_LT(extentsOf(chord).maxPoint().x, 10.3);
  EXPECT_LT(extentsOf(chord).minPoint().y, 0.0);  // the chord's end caps stand across it
}

TEST_F(PipeBodiesTest, ScaleFactorsGrowTheCrossSectionOnlyWhenNoneIsOne) {
  const OxDbObjectId definition = circularPipeDefinition(0.4, 0.05);
  PnOpenedObject<PnDbPipe> pipe(addPipe({0, 0, 5}, {20, 0, 4}, definition), OxDb::kForRead);
  OxDb3dSolid unit;
  OxDb3dSolid grown;
  OxDb3dSolid kept;
  ASSERT_EQ(pipe->getSweptBodyDefinition(unit, 1, 1, 1), Oxad::eOk);
  ASSERT_EQ(pipe->getSweptBodyDefinition(grown, 1.25, 1.25, 1.25), Oxad::eOk);
  ASSERT_EQ(pipe->getSweptBodyDefinition(kept, 1.25, 1.25, 1), Oxad::eOk);
  // The ratio is 1.25 squared. The length stays as it is, since scaling it too would give 1.25
  // cubed, about 1.95.
  EXPECT_NEAR(volumeOf(grown) / volumeOf(unit), 1.5625, 1e-4);
  // A single factor of 1 switches the scaling off altogether, so the other two are ignored.
  EXPECT_NEAR(volumeOf(kept), volumeOf(unit), 1e-9);
}

TEST_F(PipeBodiesTest, BodiesAreKeptPerScaleUntilThePipeChangesAndCallersGetCopies) {
  const OxDbObjectId definition = circularPipeDefinition(0.4, 0.05);
  const OxDbObjectId id = addPipe({0, 0, 5}, {20, 0, 5}, definition);
  OxDb3dSolid first;
  OxDb3dSolid again;
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    pipe->getSweptBodyDefinition(first, 1, 1, 1);
    pipe->getSweptBodyDefinition(again, 1, 1, 1);
  }
  // Equal shapes mean that both solids came from one kept body, which equal volumes alone would
  // not prove.
  EXPECT_EQ(again.body().shape(), first.body().shape()) << "a repeat is not swept again";
  // A change of the caller's solid does not reach the kept body.
  ASSERT_EQ(again.transformBy(OxGeMatrix3d::translation({100, 0, 0})), Oxad::eOk);
  OxDb3dSolid third;
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    pipe->getSweptBodyDefinition(third, 1, 1, 1);
  }
  // Had the caller shared its solid with the kept body, the shift by 100 would show up here.
  EXPECT_NEAR(extentsOf(third).minPoint().x, 0.0, 1e-6);
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    // Moving the end halves the length from 20 to 10. A kept body that survived the change would
    // still have the full volume below. The read scopes above have ended, so the pipe is free to
    // be opened for writing.
    ASSERT_EQ(pipe->setEndPoint({10, 0, 5}), Oxad::eOk);
  }
  OxDb3dSolid shorter;
  {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    pipe->getSweptBodyDefinition(shorter, 1, 1, 1);
  }
  EXPECT_NEAR(volumeOf(shorter), volumeOf(first) / 2, 1e-3);
}

TEST_F(PipeBodiesTest, TheFreeSweepIsHollowOnlyWithAWallAndWithoutSolidOnly) {
  PnPipeGeometry centreline;
  ASSERT_EQ(centreline.setLinePt1Pt2({0, 0, 0}, {10, 0, 0}), Oxad::eOk);
  const EvProfile profile = circleProfile(0.25);
  const double outer = kPi * 0.0625 * 10;
  // The cavity has radius 0.25 - 0.05 = 0.2, whose square is 0.04. Its length of 9.9 is the 10 of
  // the centreline less one wall of 0.05 at each end.
  const double inner = kPi * 0.04 * 9.9;
  struct Case {
    double wall;
    bool solidOnly;
    double volume;
  };
  // The wall has an effect only in the first case, about 1.96 - 1.24 = 0.72. Asking for a solid or
  // giving a zero wall both leave the full outer volume.
  for (const Case& c : {Case{0.05, false, outer - inner}, Case{0.05, true, outer}, Case{0.0, false, outer}}) {
    OxDb3dSolid solid;
    const PnPipeSweepDefinition definition{&centreline, &profile, c.wall};
    ASSERT_EQ(createPipeSweptBody(definition, solid, c.solidOnly), Oxad::eOk);
    EXPECT_NEAR(volumeOf(solid), c.volume, c.volume * 0.005) << c.wall << " " << c.solidOnly;
  }
  OxDb3dSolid solid;
  EXPECT_EQ(createPipeSweptBody({nullptr, &profile, 0.0}, solid, false), Oxad::eInvalidInput);
  EXPECT_EQ(createPipeSweptBody({&centreline, nullptr, 0.0}, solid, false), Oxad::eInvalidInput);
  const EvProfile empty;
  // A missing input and an empty one are told apart: a null pointer is invalid input, while a
  // profile without rings is accepted but gives no result. In either case the solid stays null.
  EXPECT_EQ(createPipeSweptBody({&centreline, &empty, 0.0}, solid, false), Oxad::eNoResult);
  EXPECT_TRUE(solid.isNull());
}

TEST_F(PipeBodiesTest, TheExtentsBoxIsCentredOnTheExtentsAndAFlatBoxIsRefused) {
  const OxDbObjectId level = addPipe({2, 3, 4}, {12, 3, 4});
  const OxDbObjectId sloped = addPipe({0, 0, 5}, {10, 4, 3});
  OxDb3dSolid solid;
  // A unit box with its lowest corner at 50 on each axis, far from both pipes, so a body that was
  // replaced or moved is easy to recognise.
  ASSERT_EQ(solid.setBody(GkiBody::box(50, 50, 50, 1, 1, 1)), Oxad::eOk);
  {
    PnOpenedObject<PnDbPipe> pipe(level, OxDb::kForRead);
    EXPECT_NE(pipe->fitEntityToExtents(solid), Oxad::eOk);  // asks for a 10 x 0 x 0 box
  }
  EXPECT_NEAR(extentsOf(solid).minPoint().x, 50.0, 1e-9) << "the solid is not moved";
  PnOpenedObject<PnDbPipe> pipe(sloped, OxDb::kForRead);
  ASSERT_EQ(pipe->fitEntityToExtents(solid), Oxad::eOk);
  // The sides are the differences between the end points, 10, 4 and 2, which makes 80. The centre
  // is midway between the ends, (5, 2, 4), wherever the solid was before.
  EXPECT_NEAR(volumeOf(solid), 10 * 4 * 2, 1e-9);
  EXPECT_TRUE(extentsOf(solid).center().isEqualTo({5, 2, 4}));
}

}  // namespace
