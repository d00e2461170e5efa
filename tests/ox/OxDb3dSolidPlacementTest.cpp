// 3D solids moved by rigid and uniformly scaled transforms, and their corner points.
#include <gtest/gtest.h>

#include <numbers>

#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGeMatrix3d.h"
#include "solid/GkiBodyPlacement.h"

namespace {

// Looks through all corners with a tolerance, since rotated coordinates carry rounding errors and
// the order of the corners is not fixed here.
bool hasVertex(const OxDb3dSolid& solid, const OxGePoint3d& point) {
  for (const OxGePoint3d& v : solid.vertices())
    if (v.distanceTo(point) < 1e-9) return true;
  return false;
}

TEST(OxDb3dSolidPlacement, RotationThenTranslationMovesEveryCorner) {
  OxDb3dSolid solid;
  solid.setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
  ASSERT_EQ(solid.vertices().size(), 8u);
  OxGeMatrix3d placement = OxGeMatrix3d::rotation(std::numbers::pi / 2, OxGeVector3d::kZAxis);
  // The translation acts after the rotation. A quarter turn about Z takes (x, y) to (-y, x), so
  // corner (1, 0, 0) goes to (0, 1, 0) and then (10, 21, 5), while (1, 1, 1) goes to (-1, 1, 1)
  // and then (9, 21, 6).
  placement.setTranslation({10, 20, 5});
  ASSERT_EQ(solid.transformBy(placement), Oxad::eOk);
  EXPECT_TRUE(hasVertex(solid, {10, 21, 5}));
  EXPECT_TRUE(hasVertex(solid, {9, 21, 6}));
  EXPECT_NEAR(solid.body().volume(), 1.0, 1e-9);
}

TEST(OxDb3dSolidPlacement, AUniformScalingScalesAboutTheOrigin) {
  OxDb3dSolid solid;
  solid.setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
  ASSERT_EQ(solid.transformBy(OxGeMatrix3d::scaling(2.0)), Oxad::eOk);
  EXPECT_TRUE(hasVertex(solid, {2, 2, 2}));
  // Doubling every length multiplies the volume by 2 * 2 * 2 = 8.
  EXPECT_NEAR(solid.body().volume(), 8.0, 1e-9);
  EXPECT_TRUE(solid.body().isValid());
}

TEST(OxDb3dSolidPlacement, UnevenScalingsAndMirroringsAreRefusedAndChangeNothing) {
  OxDb3dSolid solid;
  solid.setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
  // One matrix stretches only y, one turns the solid inside out through the origin, and one
  // collapses it to a point. After each refusal the corner (1, 1, 1) must still be there.
  const OxGeMatrix3d refused[] = {OxGeMatrix3d::scaling(1.0, 2.0, 1.0), OxGeMatrix3d::mirroring(OxGePoint3d::kOrigin),
                                  OxGeMatrix3d::scaling(0.0)};
  for (const OxGeMatrix3d& m : refused) {
    EXPECT_EQ(solid.transformBy(m), Oxad::eInvalidInput);
    EXPECT_TRUE(hasVertex(solid, {1, 1, 1}));
  }
  // A solid without a body has nothing to move, so the transform succeeds and it stays empty.
  OxDb3dSolid empty;
  EXPECT_EQ(empty.transformBy(OxGeMatrix3d::translation({1, 0, 0})), Oxad::eOk);
  EXPECT_TRUE(empty.vertices().empty());
}

TEST(OxDb3dSolidPlacement, ASolidInADrawingNeedsItsOpenings) {
  OxDbDatabase db;
  // Once appended, the solid belongs to the database, so the test never deletes it. The raw
  // pointer is used afterwards only to show that a closed solid gives no corners.
  auto* solid = new OxDb3dSolid;
  solid->setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, solid, id), Oxad::eOk);
  EXPECT_TRUE(solid->vertices().empty()) << "closed: nothing readable";
  OxDb3dSolid* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(opened->transformBy(OxGeMatrix3d::translation({1, 0, 0})), Oxad::eNotOpenForWrite);
  EXPECT_EQ(opened->vertices().size(), 8u);
  opened->close();
}

TEST(GkiBodyPlacement, ANullBodyStaysNullAndABadMatrixIsRefused) {
  GkiBody none;
  // The rotation part is the identity, but the fourth column shifts by 5 along x.
  const GkiPlacement identity{{{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
  EXPECT_EQ(gkiPlaceBody(none, identity), GkiStatus::kOk);
  EXPECT_TRUE(none.isNull());
  GkiBody box = GkiBody::box(0, 0, 0, 1, 1, 1);
  // The 0.5 tilts the second axis towards the first, so the axes are no longer perpendicular and
  // the placement is not rigid. The box stays usable, as the next placement shows.
  const GkiPlacement sheared{{{1, 0.5, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
  EXPECT_EQ(gkiPlaceBody(box, sheared), GkiStatus::kModelerFailure);
  EXPECT_EQ(gkiPlaceBody(box, identity), GkiStatus::kOk);
  EXPECT_TRUE(box.isValid());
  EXPECT_TRUE(gkiBodyVertices(GkiBody()).empty());
  // A body kept as damaged bytes is not moved and has no corners to show.
  const std::uint8_t junk[] = {1, 2, 3, 4};
  GkiBody damaged = GkiBody::fromBytes(junk, sizeof junk);
  ASSERT_TRUE(damaged.isDamaged());
  EXPECT_EQ(gkiPlaceBody(damaged, identity), GkiStatus::kDamagedBody);
  EXPECT_TRUE(gkiBodyVertices(damaged).empty());
}

}  // namespace
