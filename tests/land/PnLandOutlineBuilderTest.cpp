// The outline builder: the curves of a closed collection, in order and colour; refusals.
#include <gtest/gtest.h>

#include "ev/EvCurveSet.h"
#include "ev/EvEntityCollection.h"
#include "land/PnLandOutlineBuilder.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbLine.h"
#include "ox/OxDb3dSolid.h"

namespace {

// The solid sits between the two curves, so the result shows both that it is passed over and that
// arc and line keep the order in which they were added.
TEST(PnLandOutlineBuilder, AppendsTheCollectionsCurvesAndPassesOverOtherEntities) {
  OxDbDatabase db;
  OxDbLine line({0, 0, 0}, {3, 0, 0});
  line.setColorIndex(8);
  OxDbArc arc({0, 0, 0}, {0, 0, 1}, 1.0, 0.0, 2.0);
  OxDb3dSolid solid;
  EvEntityCollection collection(&db, db.namedObjectsDictionaryId());
  collection.add(&arc, true);
  collection.add(&solid, true);
  collection.add(&line, true);
  EvCurveSet out;
  // The set starts with one curve, so a builder that replaced the content instead of appending to
  // it would show in the counts and indexes.
  out.addLine(OxGeLineSeg3d({0, 0, 0}, {1, 1, 1}), 1);
  // Refused because the collection is still open; the next refusal comes from the zero-length
  // normal. Neither may touch the output, which stays at one curve.
  EXPECT_EQ(PnLandOutlineBuilder::buildOutline(collection, OxGeVector3d::kZAxis, out), Oxad::eInvalidInput);
  collection.close();
  EXPECT_EQ(PnLandOutlineBuilder::buildOutline(collection, OxGeVector3d(), out), Oxad::eInvalidInput);
  EXPECT_EQ(out.contentCount(), 1);
  ASSERT_EQ(PnLandOutlineBuilder::buildOutline(collection, OxGeVector3d::kZAxis, out), Oxad::eOk);
  // One curve from before plus the arc and the line. The new ones therefore start at index 1.
  ASSERT_EQ(out.contentCount(), 3);
  EXPECT_EQ(out.kindAt(1), EvCurveSet::Kind::eArc);
  EXPECT_EQ(out.kindAt(2), EvCurveSet::Kind::eLine);
  EXPECT_EQ(out.colorAt(2), 8);
  EXPECT_DOUBLE_EQ(out.curveAt(2).length(), 3.0);
}

}  // namespace
