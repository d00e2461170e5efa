// The drawing's default marker style, and the land module's three-factor scaling of modeler entities.
#include <gtest/gtest.h>

#include "land/PnDbMarkerStyle.h"
#include "land/PnLandEntityScaling.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbLine.h"
#include "ox/OxGeExtents3d.h"

TEST(PnDbMarkerStyle, TheDefaultStyleIsMadeOnceAndOnlyWhenAskedTo) {
  OxDbDatabase db;
  // This must come first: once a style exists, the same call returns its id, as the check further
  // down shows.
  EXPECT_TRUE(PnDbMarkerStyle::getDefaultMarkerStyleId(&db, false).isNull());
  const OxDbObjectId made = PnDbMarkerStyle::getDefaultMarkerStyleId(&db, true);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(PnDbMarkerStyle::getDefaultMarkerStyleId(&db, true), made);
  EXPECT_EQ(PnDbMarkerStyle::getDefaultMarkerStyleId(&db, false), made);
  EXPECT_EQ(made.objectClass(), PnDbMarkerStyle::desc());
  // Without a database the answer is a null id, even when creation is asked for.
  EXPECT_TRUE(PnDbMarkerStyle::getDefaultMarkerStyleId(nullptr, true).isNull());
}

TEST(PnLandEntityScaling, SolidsScaleAboutThePointByOneFactorPerAxis) {
  OxDb3dSolid solid;
  // The cube runs from 0 to 2 on each axis, so its faces lie 1 from the fixed point (1, 1, 1).
  // Each bound becomes 1 plus or minus the factor: x minimum 1 - 1.5 = -0.5, y maximum 1 + 2 = 3,
  // z maximum 1 + 0.5 = 1.5.
  solid.setBody(GkiBody::box(0, 0, 0, 2, 2, 2));
  ASSERT_EQ(PnLandEntityScaling::scaleAboutPoint(solid, {1, 1, 1}, 1.5, 2.0, 0.5), Oxad::eOk);
  OxGeExtents3d extents;
  ASSERT_EQ(solid.getGeomExtents(extents), Oxad::eOk);
  EXPECT_NEAR(extents.minPoint().x, -0.5, 1e-6);
  EXPECT_NEAR(extents.maxPoint().y, 3.0, 1e-6);
  EXPECT_NEAR(extents.maxPoint().z, 1.5, 1e-6);
  // One factor of zero is enough for a refusal, since it would flatten the body.
  EXPECT_EQ(PnLandEntityScaling::scaleAboutPoint(solid, {0, 0, 0}, 0.0, 1.0, 1.0), Oxad::eInvalidInput);
  // A line is refused even with three equal factors, because the kind of entity decides here and
  // not the values.
  OxDbLine line;
  EXPECT_EQ(PnLandEntityScaling::scaleAboutPoint(line, {0, 0, 0}, 2.0, 2.0, 2.0), Oxad::eNotImplemented);
}
