// Lightweight polylines: segments by bulge, plan intersections with extension, filing.
#include <gtest/gtest.h>

#include <vector>

#include "ox/OxDbArc.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeExtents3d.h"

// Exercises polylines built vertex by vertex: how a bulge turns a segment into an arc, where
// curves cross, what filing keeps and how extents are measured. A vertex's bulge shapes the
// segment that starts there, so segment counts, arc geometry and extents all follow from the
// vertex list and the closed flag. Filing goes through a memory filer that is written, reset and
// read back. Refused calls are checked by their status codes, and a failed read must also leave
// the old vertices in place.
TEST(OxDbPolylineTest, SegmentsAreLinesOrArcsByTheirBulge) {
  OxDbPolyline polyline;
  polyline.addVertexAt(0, {0, 0}, 1.0);
  polyline.addVertexAt(1, {10, 0});
  polyline.addVertexAt(2, {10, 5});
  EXPECT_EQ(polyline.numSegments(), 2);
  EXPECT_EQ(polyline.segType(0), OxDbPolyline::kArc);
  EXPECT_EQ(polyline.segType(1), OxDbPolyline::kLine);
  // Three vertices of an open polyline make two segments, so the last vertex starts none.
  EXPECT_EQ(polyline.segType(2), OxDbPolyline::kEmpty);
  OxGeCircArc2d arc;
  EXPECT_EQ(polyline.getArcSegAt(0, arc), Oxad::eOk);
  // Bulge 1 is a half circle, so the chord of 10 is the diameter and the radius is 5.
  EXPECT_NEAR(arc.radius(), 5.0, 1e-12);
  OxGeLineSeg2d segment;
  EXPECT_EQ(polyline.getLineSegAt(0, segment), Oxad::eWrongObjectType);
  EXPECT_EQ(polyline.addVertexAt(9, {1, 1}), Oxad::eInvalidIndex);
}

TEST(OxDbPolylineTest, IntersectionsExtendOnlyTheOperandsAsked) {
  const OxDbLine shortLine({0, -1, 0}, {0, 1, 0});
  const OxDbLine far({5, -10, 0}, {5, -8, 0});
  std::vector<OxGePoint3d> points;
  // These lines are parallel, at x 0 and x 5; finding no point is still eOk.
  EXPECT_EQ(shortLine.intersectWith(&far, OxDb::kOnBothOperands, points), Oxad::eOk);
  EXPECT_TRUE(points.empty());
  const OxDbLine across({-3, 0, 0}, {-1, 0, 0});
  // Extended from x -1, this line reaches x 0 at y 0, within the other's y range of -1 to 1.
  EXPECT_EQ(across.intersectWith(&shortLine, OxDb::kExtendThis, points), Oxad::eOk);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0], OxGePoint3d(0, 0, 0));
  points.clear();
  EXPECT_EQ(shortLine.intersectWith(&across, OxDb::kOnBothOperands, points), Oxad::eOk);
  EXPECT_TRUE(points.empty());

  OxDbPolyline polyline;
  polyline.addVertexAt(0, {-20, 3});
  polyline.addVertexAt(1, {20, 3});
  const OxDbArc arc({0, 0, 0}, OxGeVector3d::kZAxis, 5.0, 0.0, 3.14159);
  // At y 3 a circle of radius 5 has x -4 and 4; both lie on the upper half and within the segment.
  EXPECT_EQ(polyline.intersectWith(&arc, OxDb::kOnBothOperands, points), Oxad::eOk);
  EXPECT_EQ(points.size(), 2u);
  EXPECT_EQ(polyline.intersectWith(nullptr, OxDb::kOnBothOperands, points), Oxad::eInvalidInput);
}

TEST(OxDbPolylineTest, FilesItsVerticesElevationAndClosure) {
  OxDbPolyline polyline;
  polyline.addVertexAt(0, {1, 2}, 0.5);
  polyline.addVertexAt(1, {3, 4});
  polyline.setClosed(true);
  polyline.setElevation(7);
  OxDbMemoryFiler filer;
  ASSERT_EQ(polyline.dwgOutFields(&filer), Oxad::eOk);
  // Reading must start again at the first field written.
  filer.reset();
  OxDbPolyline read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(read.numVerts(), 2);
  EXPECT_TRUE(read.isClosed());
  EXPECT_EQ(read.elevation(), 7.0);
  double bulge = 0;
  read.getBulgeAt(0, bulge);
  EXPECT_EQ(bulge, 0.5);
}

TEST(OxDbPolylineTest, ADamagedVertexCountIsRefusedAndTheVerticesStay) {
  OxDbPolyline polyline;
  polyline.addVertexAt(0, {1, 2});
  OxDbMemoryFiler filer;
  OxDbEntity().dwgOutFields(&filer);
  // A count of a million is followed by a single double, far too little data for it.
  filer.writeUInt32(1000000);
  filer.writeDouble(0.0);
  filer.reset();
  EXPECT_EQ(polyline.dwgInFields(&filer), Oxad::eFilerError);
  EXPECT_EQ(polyline.numVerts(), 1);
}

TEST(OxDbPolylineTest, ExtentsHoldTheVerticesAndWhereArcsBulgePastThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<OxGePoint2d, double>> vertices;
    bool closed;
    OxGePoint2d min, max;
  };
  const Case cases[] = {
      {"straight", {{{0, -2}, 0}, {{0.5, -2}, 0}, {{0.5, 0}, 0}, {{0, 0}, 0}}, true, {0, -2}, {0.5, 0}},
      // A half circle counter-clockwise from (0, 0) to (10, 0): it bulges below, to y -5.
      {"half circle", {{{0, 0}, 1.0}, {{10, 0}, 0}}, false, {0, -5}, {10, 0}},
      // Closed by an arc from the last vertex back to the first, bulging to the left.
      {"closing arc", {{{0, 0}, 0}, {{0, 4}, 1.0}}, true, {-2, 0}, {0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OxDbPolyline polyline;
    // The current vertex count as index appends, keeping the listed order.
    for (const auto& [point, bulge] : c.vertices) polyline.addVertexAt(polyline.numVerts(), point, bulge);
    polyline.setClosed(c.closed);
    polyline.setElevation(3.0);
    OxGeExtents3d extents;
    ASSERT_EQ(polyline.getGeomExtents(extents), Oxad::eOk);
    EXPECT_NEAR(extents.minPoint().x, c.min.x, 1e-9);
    EXPECT_NEAR(extents.minPoint().y, c.min.y, 1e-9);
    EXPECT_NEAR(extents.maxPoint().x, c.max.x, 1e-9);
    EXPECT_NEAR(extents.maxPoint().y, c.max.y, 1e-9);
    EXPECT_DOUBLE_EQ(extents.minPoint().z, 3.0);
  }
  // Without vertices there is nothing to measure, and the call reports that instead of giving a
  // box.
  OxGeExtents3d none;
  EXPECT_EQ(OxDbPolyline().getGeomExtents(none), Oxad::eInvalidExtents);
}
