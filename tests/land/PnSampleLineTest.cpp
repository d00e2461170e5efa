// Sample lines: local vertices to a tagged world polyline, point and offset queries, widths, the record in drawing files; the section view's conversion of section points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "land/PnLandFilingTestSupport.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnDbStyle.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbFileFiler.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGeMatrix3d.h"
#include "pnv/PnAttribute.h"

namespace {

// The quarter turn uses a floating-point angle, so turned coordinates can miss whole numbers by a
// rounding error.
constexpr double kTol = 1e-9;

// The product applies the rotation first, so a local (x, y) lands at (100 - y, 50 + x). For
// example (-3, 4) becomes (96, 47).
OxGeMatrix3d turnedAndMoved() {
  // A quarter turn counter-clockwise, then moved to (100, 50).
  return OxGeMatrix3d::translation({100, 50, 0}) * OxGeMatrix3d::rotation(std::numbers::pi / 2, OxGeVector3d::kZAxis);
}

// One geometry with the polyline expected from it. Tags tell the side of each world point: -1 for
// left, 1 for right and 0 for a centre that was added rather than stored.
struct Shape {
  const char* name;
  OxGeMatrix3d localToWorld;
  std::vector<OxGePoint3d> left;
  std::vector<OxGePoint3d> right;
  // When true, the first right vertex is itself the centre. No extra point is added then, and the
  // centre carries the right side's tag 1 instead of 0.
  bool centreStored;
  std::vector<OxGePoint2d> expectedWorld;
  std::vector<int> expectedTags;
  // Lengths are measured along the side from the centre. The turned shape's left side is 3 + 4 =
  // 7, and the stored-centre shape's right side, (0, 0) to (4, 3), is 5.
  double leftLength;
  double rightLength;
};

const std::vector<Shape>& shapes() {
  static const std::vector<Shape> all = {
      {"one vertex a side, centre added", OxGeMatrix3d::kIdentity, {{-8, 0, 0}}, {{12, 0, 0}}, false,
       {{-8, 0}, {0, 0}, {12, 0}}, {-1, 0, 1}, 8, 12},
      // The left side is listed from the centre out; the polyline runs from its far end.
      {"two left vertices, turned and moved", turnedAndMoved(), {{-3, 0, 0}, {-3, 4, 0}}, {{5, 0, 0}}, false,
       {{96, 47}, {100, 47}, {100, 50}, {100, 55}}, {-1, -1, 0, 1}, 7, 5},
      {"centre stored as the first right vertex", OxGeMatrix3d::kIdentity, {{-6, 0, 0}}, {{0, 0, 0}, {4, 3, 0}},
       true, {{-6, 0}, {0, 0}, {4, 3}}, {-1, 1, 1}, 6, 5},
  };
  return all;
}

// Runs each shape through the polyline, the tags, the widths and the plan path, so that these
// agree with one another on the same input.
TEST(PnSampleLine, LocalVerticesMakeTheTaggedPolylineAndSideWidths) {
  for (const Shape& shape : shapes()) {
    SCOPED_TRACE(shape.name);
    PnDbSampleLine line;
    ASSERT_EQ(line.setLocalGeometry(shape.localToWorld, shape.left, shape.right, shape.centreStored), Oxad::eOk);
    std::vector<OxGePoint3d> world;
    std::vector<int> tags;
    ASSERT_EQ(line.getPolyline(world, tags), Oxad::eOk);
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(world.size(), shape.expectedWorld.size());
    for (std::size_t i = 0; i < world.size(); ++i) {
      EXPECT_NEAR(world[i].x, shape.expectedWorld[i].x, kTol) << i;
      EXPECT_NEAR(world[i].y, shape.expectedWorld[i].y, kTol) << i;
    }
    EXPECT_EQ(tags, shape.expectedTags);
    // No width was set on this line, so the width asked for is the side's own length.
    EXPECT_NEAR(line.width(PnDbSampleLine::kLeft), shape.leftLength, kTol);
    EXPECT_NEAR(line.width(PnDbSampleLine::kRight), shape.rightLength, kTol);
    EXPECT_EQ(line.vertexCount(PnDbSampleLine::kLeft), static_cast<int>(shape.left.size()));
    EXPECT_EQ(line.isCentreStored(), shape.centreStored);
    // The plan path pipes cross is the same polyline.
    OxDbPolyline plan;
    ASSERT_EQ(line.getPlanPath(plan), Oxad::eOk);
    ASSERT_EQ(plan.numVerts(), static_cast<int>(world.size()));
    OxGePoint2d last;
    plan.getPointAt(plan.numVerts() - 1, last);
    EXPECT_NEAR(last.x, shape.expectedWorld.back().x, kTol);
  }
}

// The station is the distance along the line from the centre, negative on the left. The query
// takes the nearest place on the line, so a point need not lie on it.
TEST(PnSampleLine, PointQueryGivesTheOffsetAndTheDirectionAwayFromTheCentre) {
  // Bent: left to (-8, 0), right to (4, 0) then up to (4, 6).
  PnDbSampleLine line;
  ASSERT_EQ(line.setLocalGeometry(OxGeMatrix3d::kIdentity, {{-8, 0, 0}}, {{4, 0, 0}, {4, 6, 0}}, false), Oxad::eOk);
  struct Case {
    const char* name;
    OxGePoint3d point;
    double station;
    OxGeVector3d direction;
  };
  // The first point (-5, 2, 7) drops to (-5, 0), so neither its distance from the line nor its z
  // changes the result. The point (5, 2) is nearest to (4, 2) on the second right leg: 4 along the
  // first leg plus 2 up the second gives station 6, with the direction turned upward.
  const std::vector<Case> cases = {
      {"left, off the line", {-5, 2, 7}, -5, {-1, 0, 0}},
      {"right, first leg", {3, -1, 0}, 3, {1, 0, 0}},
      {"right, after the bend", {5, 2, 0}, 6, {0, 1, 0}},
      {"the centre takes the left direction", {0, 0, 0}, 0, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting value 99 matches no expected station, so an output left unwritten fails the
    // check.
    double station = 99.0, offset = 99.0;
    OxGeVector3d direction;
    ASSERT_EQ(line.getPointInfo(c.point, station, direction), Oxad::eOk);
    EXPECT_NEAR(station, c.station, kTol);
    EXPECT_TRUE(direction.isEqualTo(c.direction)) << direction.x << ", " << direction.y;
    ASSERT_EQ(line.getOffset(c.point, offset), Oxad::eOk);
    // The offset query must agree with the signed station from the point query, on both sides and
    // at the centre.
    EXPECT_NEAR(offset, c.station, kTol);
  }
  // Its perpendicular, reversed on the left, looks the same way on both sides.
  double station = 0.0;
  OxGeVector3d left, right;
  line.getPointInfo({-5, 0, 0}, station, left);
  line.getPointInfo({2, 0, 0}, station, right);
  // Directions point away from the centre, so on a straight line the two sides are opposite, and
  // so are their perpendiculars. Negating the left one makes them equal.
  EXPECT_TRUE((-left.perpVector()).isEqualTo(right.perpVector()));

  PnDbSampleLine empty;
  OxGeVector3d direction;
  // A line without geometry has nothing to measure along, so the query reports a status instead of
  // station 0.
  EXPECT_EQ(empty.getPointInfo({0, 0, 0}, station, direction), Oxad::eInvalidInput);
}

// A set width is kept apart from the vertices: it overrides the side's length until a negative
// width clears it.
TEST(PnSampleLine, WidthsAndRefusedGeometry) {
  PnDbSampleLine line;
  ASSERT_EQ(line.setGeometry({{-8, 0}}, {0, 0}, {{12, 0}}), Oxad::eOk);
  ASSERT_EQ(line.setWidth(PnDbSampleLine::kRight, 20.0), Oxad::eOk);
  EXPECT_DOUBLE_EQ(line.width(PnDbSampleLine::kRight), 20.0);
  // Setting the right width leaves the left at its length of 8.
  EXPECT_DOUBLE_EQ(line.width(PnDbSampleLine::kLeft), 8.0);
  // A new geometry keeps the widths set; a negative width returns to the side's length.
  ASSERT_EQ(line.setGeometry({{-2, 0}}, {0, 0}, {{3, 0}}), Oxad::eOk);
  // The new right side is 3 long, yet the width of 20 set earlier still answers.
  EXPECT_DOUBLE_EQ(line.width(PnDbSampleLine::kRight), 20.0);
  ASSERT_EQ(line.setWidth(PnDbSampleLine::kRight, -1.0), Oxad::eOk);
  // With the set width cleared, the answer falls back to the length of the current geometry, 3,
  // and not to the 12 of the first one.
  EXPECT_DOUBLE_EQ(line.width(PnDbSampleLine::kRight), 3.0);
  // The value 2 is neither kLeft nor kRight, so the call must refuse it rather than pick a side.
  EXPECT_EQ(line.setWidth(static_cast<PnDbSampleLine::Side>(2), 1.0), Oxad::eInvalidInput);

  // Scaling by zero flattens everything to one point, so this frame has no inverse and world
  // points could not be taken back to local ones.
  EXPECT_EQ(line.setLocalGeometry(OxGeMatrix3d::scaling(0.0), {{-1, 0, 0}}, {{1, 0, 0}}, false), Oxad::eInvalidInput);
  // With no left vertex and the centre as the sole right vertex there is one point in total, too
  // few for a segment.
  EXPECT_EQ(line.setLocalGeometry(OxGeMatrix3d::kIdentity, {}, {{0, 0, 0}}, true), Oxad::eInvalidInput);
  // Refused geometry leaves the line as it was.
  EXPECT_EQ(line.segmentCount(), 2);
  OxGePoint3d vertex;
  // The left side has one vertex, so index 1 is the first one out of range.
  EXPECT_EQ(line.getVertex(PnDbSampleLine::kLeft, 1, vertex), Oxad::eInvalidIndex);
  ASSERT_EQ(line.getVertex(PnDbSampleLine::kLeft, 0, vertex), Oxad::eOk);
  EXPECT_TRUE(vertex.isEqualTo({-2, 0, 0}));
}

// Compares what the line stores, meaning name, frame, centre flag, widths and vertices, and then
// what is worked out from it. Failed ASSERTs leave this helper but not the test that called it.
void expectSameGeometry(const PnDbSampleLine& read, const PnDbSampleLine& written) {
  EXPECT_EQ(read.getName(), written.getName());
  EXPECT_TRUE(read.localToWorld().isEqualTo(written.localToWorld()));
  EXPECT_EQ(read.isCentreStored(), written.isCentreStored());
  for (const auto side : {PnDbSampleLine::kLeft, PnDbSampleLine::kRight}) {
    EXPECT_DOUBLE_EQ(read.width(side), written.width(side));
    ASSERT_EQ(read.vertexCount(side), written.vertexCount(side));
    for (int i = 0; i < read.vertexCount(side); ++i) {
      OxGePoint3d a, b;
      read.getVertex(side, i, a);
      written.getVertex(side, i, b);
      EXPECT_TRUE(a.isEqualTo(b));
    }
  }
  std::vector<OxGePoint3d> a, b;
  std::vector<int> ta, tb;
  read.getPolyline(a, ta);
  written.getPolyline(b, tb);
  // Just the tags are compared here, since the points follow from the frame and vertices checked
  // above.
  EXPECT_EQ(ta, tb);
  EXPECT_EQ(read.segmentCount(), written.segmentCount());
}

// Fills a line with values that differ from an empty one in each part: a turned frame, vertices
// with z values, and a left width of 9.5 that is not the side's length, so a lost width cannot
// pass unnoticed.
void setSample(PnDbSampleLine& line) {
  line.setName(L"SL 7");
  line.setLocalGeometry(turnedAndMoved(), {{-3, 0, 1}, {-3, 4, 2}}, {{5, 0, 0}}, false);
  line.setWidth(PnDbSampleLine::kLeft, 9.5);
}

// The copy and the reread line are compared with a reference built separately, so a change to the
// source line during copying or saving could not hide an error.
TEST(PnSampleLine, TheGeometrySurvivesADrawingFileAndACopy) {
  OxDbDatabase db;
  auto* line = new PnDbSampleLine;
  setSample(*line);
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, line, id), Oxad::eOk);
  std::unique_ptr<OxRxObject> copied(line->clone());
  const PnDbSampleLine* copy = PnDbSampleLine::cast(copied.get());
  ASSERT_NE(copy, nullptr);
  PnDbSampleLine reference;
  setSample(reference);
  expectSameGeometry(*copy, reference);
  line->close();

  OxDbDatabase reread(false);
  const OxDbObjectId readId = pntest::rereadObject(db, id, reread);
  PnDbSampleLine* read = nullptr;
  ASSERT_EQ(oxdbOpenObject(read, readId, OxDb::kForRead), Oxad::eOk);
  expectSameGeometry(*read, reference);
  double station = 0.0;
  OxGeVector3d direction;
  // In world coordinates the centre is (100, 50) and the right side runs up to (100, 55), so (100,
  // 53) is at station 3. This shows that queries work on a reread line, not just that its fields
  // match.
  ASSERT_EQ(read->getPointInfo({100, 53, 0}, station, direction), Oxad::eOk);
  EXPECT_NEAR(station, 3.0, kTol);
  read->close();
}

// Writes the part of the record that comes from PnDbGeo alone, as the yardstick for what a line
// writes at a version that has no geometry.
std::vector<std::uint8_t> entityRecord(const PnDbSampleLine& line, std::int16_t version) {
  std::vector<std::uint8_t> bytes;
  OxDbFileFiler out(nullptr);
  out.setOutput(&bytes);
  out.setObjectVersion(version);
  // The qualified name bypasses the virtual call, so the line's own fields are left out.
  EXPECT_EQ(line.PnDbGeo::dwgOutFields(&out), Oxad::eOk);
  return bytes;
}

TEST(PnSampleLine, AnOlderRecordReadsWithoutGeometry) {
  PnDbSampleLine written;
  setSample(written);
  // One below the first version with geometry, the closest case on the old side of the limit.
  const std::int16_t older = PnDbSampleLine::kGeometryVersion - 1;
  std::vector<std::uint8_t> now;
  OxDbFileFiler out(nullptr);
  out.setOutput(&now);
  out.setObjectVersion(older);
  ASSERT_EQ(written.dwgOutFields(&out), Oxad::eOk);
  // At the older version the full write must add nothing to the base record, or readers of that
  // version would meet items they do not expect.
  EXPECT_EQ(now, entityRecord(written, older));

  PnDbSampleLine read;
  // The line starts out filled, so the checks below prove that reading an older record clears the
  // name and geometry instead of leaving them.
  setSample(read);
  OxDbFileFiler in(nullptr);
  in.setInput(now.data(), now.size());
  in.setObjectVersion(older);
  ASSERT_EQ(read.dwgInFields(&in), Oxad::eOk);
  EXPECT_EQ(read.segmentCount(), 0);
  EXPECT_EQ(read.getName(), L"");
}

// Each case puts a good base record in front of a damaged geometry block. The read must fail with
// the right filer status and leave the line with the values it had before.
TEST(PnSampleLine, ADamagedRecordFailsAndKeepsTheLine) {
  // Writes the start of a geometry block up to the centre flag: version, name, the sixteen numbers
  // of an identity frame and the flag. Cases that use it add their damage after this point.
  const auto header = [](OxDbDwgFiler& f, std::uint16_t version) {
    f.writeUInt16(version);
    f.writeString(L"bad");
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) f.writeDouble(row == col ? 1.0 : 0.0);
    f.writeBool(false);
  };
  struct Case {
    const char* name;
    std::function<void(OxDbDwgFiler&)> write;
    Oxad::ErrorStatus expected;
  };
  const std::vector<Case> cases = {
      {"newer record", [&](OxDbDwgFiler& f) { f.writeUInt16(PnDbSampleLine::kGeometryRecordVersion + 1); },
       Oxad::eUnsupportedVersion},
      {"negative count", [&](OxDbDwgFiler& f) { header(f, 1); f.writeInt32(-2); }, Oxad::eFilerError},
      // A count far beyond the record: the read stops at the first missing point.
      {"count past the record", [&](OxDbDwgFiler& f) { header(f, 1); f.writeInt32(INT32_MAX); f.writePoint3d({1, 0, 0}); },
       Oxad::eEndOfFile},
      {"widths missing", [&](OxDbDwgFiler& f) { header(f, 1); f.writeInt32(0); f.writeInt32(0); }, Oxad::eEndOfFile},
      {"singular frame", [&](OxDbDwgFiler& f) {
         f.writeUInt16(1);
         f.writeString(L"flat");
         // A frame of zeros cannot be inverted. The rest of this block is complete, so the frame
         // is the reason for the refusal and not a missing item.
         for (int i = 0; i < 16; ++i) f.writeDouble(0.0);
         f.writeBool(false);
         f.writeInt32(0);
         f.writeInt32(0);
         // A negative number stands for a width that is not set, as in setWidth.
         f.writeDouble(-1.0);
         f.writeDouble(-1.0);
       }, Oxad::eFilerError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PnDbSampleLine written;
    std::vector<std::uint8_t> bytes;
    OxDbFileFiler out(nullptr);
    out.setOutput(&bytes);
    out.setObjectVersion(PnDbSampleLine::kGeometryVersion);
    // The base part comes first and the damaged block follows through the same filer, which gives
    // the order in which the line reads them.
    ASSERT_EQ(written.PnDbGeo::dwgOutFields(&out), Oxad::eOk);
    c.write(out);
    PnDbSampleLine read;
    setSample(read);
    OxDbFileFiler in(nullptr);
    in.setInput(bytes.data(), bytes.size());
    in.setObjectVersion(PnDbSampleLine::kGeometryVersion);
    EXPECT_NE(read.dwgInFields(&in), Oxad::eOk);
    // The filer's status tells why the read stopped, so a case cannot pass by failing for another
    // reason.
    EXPECT_EQ(in.filerStatus(), c.expected);
    PnDbSampleLine reference;
    setSample(reference);
    expectSameGeometry(read, reference);
  }
}

// A view at (100, 200) showing offsets -10..15 and elevations from 90.
class SectionViewConversion : public ::testing::Test {
protected:
  // Makes the view the conversions are worked out on: x is 100 + (offset + 10), and y is 200 +
  // (elevation - 90) times the vertical factor. The view is closed at the end so that tests can
  // open it in the mode they need.
  void SetUp() override {
    auto* view = new PnDbSectionView;
    PnLandSectionViewFrame frame;
    frame.location = {100, 200, 3};
    frame.offsetLow = -10;
    frame.offsetHigh = 15;
    frame.elevationLow = 90;
    frame.verticalExaggeration = 5;
    view->setFrame(frame);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, view, viewId), Oxad::eOk);
    view->close();
  }
  // The callback sets up the style before it is added to the database and closed. The id returned
  // can be handed to useStyle.
  OxDbObjectId addStyle(const std::function<void(PnDbStyle&)>& set) {
    auto* style = new PnDbStyle;
    set(*style);
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, style), Oxad::eOk);
    style->close();
    return id;
  }
  // Opens the view for write and closes it again before returning, so the test can then open it
  // for read.
  void useStyle(const OxDbObjectId& styleId) {
    PnDbSectionView* view = nullptr;
    ASSERT_EQ(oxdbOpenObject(view, viewId, OxDb::kForWrite), Oxad::eOk);
    view->setStyleId(styleId);
    view->close();
  }
  OxDbDatabase db;
  OxDbObjectId viewId;
};

TEST_F(SectionViewConversion, TheStyleFactorScalesElevations) {
  // Returns a callback that writes the number into the factor attribute. The value is captured by
  // copy because the callback outlives this call.
  const auto real = [](double value) {
    return [value](PnDbStyle& style) {
      PnAttribute factor(PnDbSectionView::kVerticalFactorAttr);
      factor.setRealValue(value);
      style.setAttribute(factor, nullptr);
    };
  };
  struct Case {
    const char* name;
    // A function rather than an id, so a style is added to the drawing when its case runs.
    std::function<OxDbObjectId()> style;
    double factor;
  };
  const std::vector<Case> cases = {
      {"no style: the frame's exaggeration", [] { return OxDbObjectId(); }, 5.0},
      {"style with the factor", [&] { return addStyle(real(2.0)); }, 2.0},
      {"style without the factor", [&] { return addStyle([](PnDbStyle&) {}); }, 5.0},
      {"a text factor cannot be taken", [&] {
         return addStyle([](PnDbStyle& style) {
           PnAttribute text = PnAttribute::forKind(PnAttribute::eString);
           text.setId(PnDbSectionView::kVerticalFactorAttr);
           text.setText(L"two");
           style.setAttribute(text, nullptr);
         });
       }, PnDbSectionView::kUnreadableFactor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useStyle(c.style());
    PnDbSectionView* view = nullptr;
    ASSERT_EQ(oxdbOpenObject(view, viewId, OxDb::kForRead), Oxad::eOk);
    EXPECT_DOUBLE_EQ(view->verticalFactor(), c.factor);
    double x = 0.0, y = 0.0;
    bool ok = true;
    ASSERT_EQ(view->convertToView(0.0, 2.5, 94.0, x, y, ok), Oxad::eOk);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(x, 112.5);
    // Elevation 94 is 4 above the view's low edge, so y is 220 with the frame's factor 5 and 208
    // with a style factor of 2.
    EXPECT_DOUBLE_EQ(y, 200.0 + 4.0 * c.factor);
    EXPECT_TRUE(view->locationPoint().isEqualTo({100, 200, 3}));
    view->close();
  }
}

// Being outside the view is reported by the flag and not by the status, which stays eOk.
TEST_F(SectionViewConversion, OffsetsOutsideTheViewAreNotConverted) {
  PnDbSectionView* view = nullptr;
  ASSERT_EQ(oxdbOpenObject(view, viewId, OxDb::kForRead), Oxad::eOk);
  // Half a unit beyond either end of the range -10 to 15.
  for (const double offset : {-10.5, 15.5}) {
    double x = -1.0, y = -1.0;
    bool ok = true;
    ASSERT_EQ(view->convertToView(0.0, offset, 95.0, x, y, ok), Oxad::eOk);
    EXPECT_FALSE(ok) << offset;
    // The x passed in stays untouched when nothing is converted, so callers must look at the flag
    // before using it.
    EXPECT_EQ(x, -1.0);
  }
  double x = 0.0, y = 0.0;
  bool ok = true;
  // The high edge belongs to the view: offset 15 is 25 from the low edge, so x is 100 + 25 = 125.
  // The lowest elevation converts as well.
  ASSERT_EQ(view->convertToView(0.0, 15.0, 90.0, x, y, ok), Oxad::eOk);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(x, 125.0);
  view->close();
}

}  // namespace
