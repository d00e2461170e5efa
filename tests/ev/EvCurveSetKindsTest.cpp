// Curve sets of five kinds: circles, ellipses and splines beside lines and arcs, records
// of the first two kinds as older drawings hold them, unknown kinds, curves of entities;
// the per-drawing service object and entity collections.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ev/EvCurveSet.h"
#include "ev/EvDrawingServices.h"
#include "ev/EvEntityCollection.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbCircle.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbEllipse.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbSpline.h"

namespace {

// Checks that curve sets keep kind, colour and geometry when they are written to a memory filer
// and read back, when records are laid out by hand, and when curves come from drawing entities.
// The round trip compares the set read with the one written, while the hand-made records pin the
// stored layout itself. The last two tests cover finding a drawing's service object and collecting
// entities by flag until the collection is closed.
constexpr double kPi = std::numbers::pi;

TEST(EvCurveSet, CirclesEllipsesAndSplinesRoundTripWithTheirColours) {
  EvCurveSet set;
  // The arc given runs only from 0.2 to 0.4, which at radius 2 is a length of 0.4. The set must
  // keep the full circle instead, 2 * pi * 2 = 4 * pi.
  set.addCircle(OxGeCircArc3d({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 2.0, 0.2, 0.4), 11);
  set.addEllipse(OxGeEllipArc3d({0, 0, 0}, {0, 1, 0}, {3, 0, 0}, 0.5, 0.3, 1.2), 12);
  // Degree 2 with three control points takes 3 + 2 + 1 = 6 knots. The middle weight of 2 differs
  // from its neighbours, so weights lost in filing would change the curve.
  set.addSpline(OxGeNurbCurve3d(2, {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {1, 2, 1}), 13);
  EXPECT_TRUE(set.isValid());
  // A circle is always the whole turn.
  EXPECT_NEAR(set.curveAt(0).length(), 4 * kPi, 1e-12);

  OxDbMemoryFiler filer;
  ASSERT_EQ(set.dwgOutFields(&filer), Oxad::eOk);
  // Goes back to the start of what was written, so that reading begins with the count.
  filer.reset();
  EvCurveSet read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  ASSERT_EQ(read.contentCount(), 3);
  EXPECT_EQ(read.kindAt(0), EvCurveSet::Kind::eCircle);
  EXPECT_EQ(read.kindAt(1), EvCurveSet::Kind::eEllipse);
  EXPECT_EQ(read.kindAt(2), EvCurveSet::Kind::eSpline);
  EXPECT_EQ(read.colorAt(2), 13);
  // The cast relies on the kind checked above: an eEllipse entry holds an OxGeEllipArc3d.
  const auto& ellipse = static_cast<const OxGeEllipArc3d&>(read.curveAt(1));
  EXPECT_DOUBLE_EQ(ellipse.radiusRatio(), 0.5);
  EXPECT_DOUBLE_EQ(ellipse.startAng(), 0.3);
  EXPECT_DOUBLE_EQ(ellipse.endAng(), 1.2);
  const auto& spline = static_cast<const OxGeNurbCurve3d&>(read.curveAt(2));
  EXPECT_EQ(spline.weights(), (std::vector<double>{1, 2, 1}));
  EXPECT_NEAR(read.curveAt(2).length(), set.curveAt(2).length(), 1e-12);
}

TEST(EvCurveSet, RecordsOfLinesAndArcsAsOlderDrawingsWroteThemRead) {
  // Count, then kind, colour and geometry: two points; centre, normal, reference, radius, angles.
  OxDbMemoryFiler filer;
  filer.writeUInt32(2);
  // The stored kind 1 must read as a line and 2, below, as an arc. These numbers are in existing
  // drawings, so renumbering the kinds would break reading them.
  filer.writeUInt8(1);
  filer.writeInt16(100);
  filer.writePoint3d({0, 0, 0});
  filer.writePoint3d({2, 0, 0});
  filer.writeUInt8(2);
  filer.writeInt16(7);
  filer.writePoint3d({0, 0, 0});
  filer.writeVector3d({0, 0, 1});
  filer.writeVector3d({1, 0, 0});
  filer.writeDouble(1.5);
  filer.writeDouble(0.0);
  filer.writeDouble(kPi);
  filer.reset();
  EvCurveSet read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  ASSERT_EQ(read.contentCount(), 2);
  EXPECT_EQ(read.kindAt(0), EvCurveSet::Kind::eLine);
  EXPECT_DOUBLE_EQ(read.curveAt(0).length(), 2.0);
  EXPECT_EQ(read.kindAt(1), EvCurveSet::Kind::eArc);
  // Half a turn at radius 1.5 is 1.5 * pi long.
  EXPECT_NEAR(read.curveAt(1).length(), 1.5 * kPi, 1e-12);
}

TEST(EvCurveSet, AnUnknownKindOrAnInvalidCurveIsNoUsableSet) {
  OxDbMemoryFiler filer;
  filer.writeUInt32(1);
  filer.writeUInt8(9);
  filer.writeInt16(1);
  filer.writePoint3d({0, 0, 0});
  filer.writePoint3d({1, 0, 0});
  filer.reset();
  EvCurveSet read;
  // Gives the set some content before the failing read, so the count of 1 afterwards shows that
  // the set was neither emptied nor added to.
  read.addLine(OxGeLineSeg3d({0, 0, 0}, {1, 0, 0}), 1);
  EXPECT_EQ(read.dwgInFields(&filer), Oxad::eFilerError);
  EXPECT_EQ(read.contentCount(), 1);

  EvCurveSet invalid;
  // The last argument is the radius ratio; at 0 the ellipse has no minor axis.
  invalid.addEllipse(OxGeEllipArc3d({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.0), 1);
  EXPECT_FALSE(invalid.isValid());
  // Without this the ellipse would still make the set invalid and the spline would prove nothing.
  invalid.clear();
  invalid.addSpline(OxGeNurbCurve3d(), 1);
  EXPECT_FALSE(invalid.isValid());
}

TEST(EvCurveSet, EntitiesGiveTheirCurvesInTheirColours) {
  OxDbLine line({0, 0, 0}, {1, 0, 0});
  line.setColorIndex(1);
  OxDbArc arc({0, 0, 0}, {0, 0, 1}, 1.0, 0.0, 1.0);
  arc.setColorIndex(2);
  OxDbCircle circle({0, 0, 0}, {0, 0, 1}, 2.0);
  circle.setColorIndex(3);
  OxDbEllipse ellipse;
  ASSERT_EQ(ellipse.set({0, 0, 0}, {0, 0, 1}, {2, 0, 0}, 0.5), Oxad::eOk);
  ellipse.setColorIndex(4);
  OxDbSpline spline;
  // Degree 1 with two control points takes 2 + 1 + 1 = 4 knots and gives a straight piece of
  // length sqrt(2), checked at the end. The weight list is left empty.
  ASSERT_EQ(spline.set(1, false, false, false, {{0, 0, 0}, {1, 1, 0}}, {0, 0, 1, 1}, {}, 0, 1e-10), Oxad::eOk);
  spline.setColorIndex(5);
  EvCurveSet set;
  // The list type is spelled out because the pointers are of five different types, from which no
  // common element type can be deduced.
  for (const OxDbCurve* curve : std::initializer_list<const OxDbCurve*>{&line, &arc, &circle, &ellipse, &spline})
    ASSERT_EQ(set.addCurve(*curve), Oxad::eOk);
  ASSERT_EQ(set.contentCount(), 5);
  const EvCurveSet::Kind kinds[] = {EvCurveSet::Kind::eLine, EvCurveSet::Kind::eArc, EvCurveSet::Kind::eCircle,
                                    EvCurveSet::Kind::eEllipse, EvCurveSet::Kind::eSpline};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(set.kindAt(i), kinds[i]);
    // The entities were coloured 1 to 5 in the order they were added.
    EXPECT_EQ(set.colorAt(i), i + 1);
  }
  EXPECT_NEAR(set.curveAt(1).length(), 1.0, 1e-12);
  EXPECT_NEAR(set.curveAt(4).length(), std::sqrt(2.0), 1e-12);
}

TEST(EvDrawingServices, OnlyADrawingWithItsRootDictionaryHasAServiceObject) {
  EvDrawingServices services;
  EXPECT_FALSE(EvDrawingServices::find(nullptr, services));
  // Built with false, this drawing has no root dictionary, so there is nothing for a service
  // object to stand on.
  OxDbDatabase empty(false);
  EXPECT_FALSE(EvDrawingServices::find(&empty, services));
  OxDbDatabase db;
  ASSERT_TRUE(EvDrawingServices::find(&db, services));
  EXPECT_EQ(services.database(), &db);
  EXPECT_EQ(services.objectId(), db.namedObjectsDictionaryId());
}

TEST(EvEntityCollection, MembersAreTheEntitiesAddedWithTheFlagInOrderUntilClosed) {
  OxDbDatabase db;
  EvEntityCollection collection(&db, db.namedObjectsDictionaryId());
  OxDbLine a;
  OxDbLine b;
  OxDbLine c;
  EXPECT_EQ(collection.add(&a, true), Oxad::eOk);
  // Adding without the flag succeeds, yet b is missing from the members below.
  EXPECT_EQ(collection.add(&b, false), Oxad::eOk);
  EXPECT_EQ(collection.add(&c, true), Oxad::eOk);
  EXPECT_EQ(collection.add(nullptr, true), Oxad::eInvalidInput);
  collection.close();
  // A closed collection refuses even a valid entity, with the same status as a null one.
  EXPECT_EQ(collection.add(&b, true), Oxad::eInvalidInput);
  EXPECT_EQ(collection.members(), (std::vector<const OxDbEntity*>{&a, &c}));
  EXPECT_EQ(collection.database(), &db);
}

}  // namespace
