// Hatch records: plane, pattern and loops through every filer; records written before; damaged records.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHatch.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "win/ScratchFolder.h"

namespace {

using Edges = std::vector<std::unique_ptr<OxGeCurve2d>>;

// A square of four segments and a circle closed by two half arcs, the second clockwise.
void addLoops(OxDbHatch& hatch) {
  Edges square;
  const OxGePoint2d corners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  // The modulo takes the fourth segment from (0, 4) back to (0, 0), so the square closes.
  for (int i = 0; i < 4; ++i) square.push_back(std::make_unique<OxGeLineSeg2d>(corners[i], corners[(i + 1) % 4]));
  // One number goes with each edge: 1 for a segment here, 2 for an arc below. ASSERT_EQ needs a
  // function returning void and leaves only this helper when it fails; the caller runs on.
  ASSERT_EQ(hatch.appendLoop(OxDbHatch::kExternal, std::move(square), {1, 1, 1, 1}), Oxad::eOk);
  Edges circle;
  circle.push_back(std::make_unique<OxGeCircArc2d>(OxGePoint2d(2, 2), 1.0, 0.0, std::numbers::pi));
  // Angle 0 is measured from the reference vector -X, so this arc starts at (1, 2), where the
  // first one ends, and after a half turn it ends at (3, 2), where the first one starts.
  circle.push_back(std::make_unique<OxGeCircArc2d>(OxGePoint2d(2, 2), 1.0, 0.0, std::numbers::pi,
                                                   OxGeVector2d(-1, 0), true));
  ASSERT_EQ(hatch.appendLoop(OxDbHatch::kDefault, std::move(circle), {2, 2}), Oxad::eOk);
}

// A hatch whose every filed value differs from a new hatch's.
void fill(OxDbHatch& hatch) {
  addLoops(hatch);
  hatch.setOrigin({1.5, -2});
  hatch.setNormal(OxGeVector3d(1, 0, 0));
  hatch.setElevation(3.25);
  hatch.setHatchStyle(OxDbHatch::kOuter);
  ASSERT_EQ(hatch.setPattern(OxDbHatch::kCustomDefined, L"BRICKS"), Oxad::eOk);
  hatch.setPatternAngle(0.5);
  hatch.setPatternScale(2.0);
  hatch.setPatternSpacing(0.25);
  hatch.setPatternDouble(true);
  ASSERT_EQ(hatch.setLinetypeScale(2.5), Oxad::eOk);
  ASSERT_EQ(hatch.setLineweight(35), Oxad::eOk);
  // expectSame compares isEvaluated too, so the flag has to be set here. It needs the closed loops
  // of addLoops: a loop that does not close leaves a hatch unevaluated, as a test below shows.
  ASSERT_EQ(hatch.evaluateHatch(), Oxad::eOk);
}

// Compares two edges by kind and by course, not by their stored values. Either both are arcs or
// neither is; then points at three fractions of each edge's own interval must coincide. The
// fraction 0.3 is off the middle on purpose: on a segment from (0, 0) to (4, 0) it gives (1.2, 0),
// on the same segment reversed (2.8, 0).
void expectSameEdge(const OxGeCurve2d& a, const OxGeCurve2d& b) {
  const auto* arcA = dynamic_cast<const OxGeCircArc2d*>(&a);
  const auto* arcB = dynamic_cast<const OxGeCircArc2d*>(&b);
  ASSERT_EQ(arcA != nullptr, arcB != nullptr);
  if (arcA != nullptr) {
    EXPECT_EQ(arcA->isClockWise(), arcB->isClockWise());
    EXPECT_DOUBLE_EQ(arcA->radius(), arcB->radius());
  }
  for (const double t : {0.0, 0.3, 1.0}) {
    // The fraction is scaled to the interval of the curve passed in, so the check holds whatever
    // range the parameters of an edge run over.
    const auto at = [t](const OxGeCurve2d& c) { return c.evalPoint(c.interval().lowerBound() + t * c.interval().length()); };
    EXPECT_TRUE(at(a).isEqualTo(at(b)));
  }
}

// Numbers are compared with EXPECT_EQ, without tolerance: a filer has to bring back the very same
// double. Only the edges are compared by points. A value newly added to the hatch record has to be
// added here as well, or no test in this file notices its loss.
void expectSame(const OxDbHatch& a, const OxDbHatch& b) {
  EXPECT_EQ(a.linetypeScale(), b.linetypeScale());
  EXPECT_EQ(a.lineweight(), b.lineweight());
  EXPECT_EQ(a.origin(), b.origin());
  EXPECT_EQ(a.normal(), b.normal());
  EXPECT_EQ(a.elevation(), b.elevation());
  EXPECT_EQ(a.hatchStyle(), b.hatchStyle());
  EXPECT_EQ(a.patternType(), b.patternType());
  EXPECT_EQ(a.patternName(), b.patternName());
  EXPECT_EQ(a.patternAngle(), b.patternAngle());
  EXPECT_EQ(a.patternScale(), b.patternScale());
  EXPECT_EQ(a.patternSpacing(), b.patternSpacing());
  EXPECT_EQ(a.patternDouble(), b.patternDouble());
  EXPECT_EQ(a.isEvaluated(), b.isEvaluated());
  // This one is an ASSERT because the loop below indexes both hatches with the count of the first.
  // The edge counts are asserted for the same reason.
  ASSERT_EQ(a.numLoops(), b.numLoops());
  for (int i = 0; i < a.numLoops(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.loopAt(i).type, b.loopAt(i).type);
    ASSERT_EQ(a.loopAt(i).edges.size(), b.loopAt(i).edges.size());
    for (std::size_t j = 0; j < a.loopAt(i).edges.size(); ++j) expectSameEdge(*a.loopAt(i).edges[j], *b.loopAt(i).edges[j]);
  }
}

// Appends a hatch made with new to model space and closes it; afterwards callers reach it through
// the returned id and do not delete it. The checks are EXPECT because ASSERT does not compile in a
// function that returns a value.
OxDbObjectId appendHatch(OxDbDatabase& db, OxDbHatch* hatch) {
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(&db, hatch, id), Oxad::eOk);
  hatch->close();
  return id;
}

// Sends the same filled hatch through three routes: clone, an aborted transaction, and save with
// reopen. The hatch on the stack is the yardstick; it never enters a database, so no edit below
// can reach it.
TEST(OxDbHatchFiling, PlanePatternAndLoopsComeBackFromACopyAnUndoAndASavedDrawing) {
  OxDbHatch expected;
  fill(expected);
  {
    SCOPED_TRACE("copy");
    std::unique_ptr<OxDbHatch> copy(OxDbHatch::cast(expected.clone()));
    ASSERT_NE(copy, nullptr);
    expectSame(expected, *copy);
  }
  OxDbDatabase db;
  auto* hatch = new OxDbHatch;
  fill(*hatch);
  const OxDbObjectId id = appendHatch(db, hatch);
  {
    SCOPED_TRACE("undo");
    OxDbTransactionManager* tm = db.transactionManager();
    tm->startTransaction();
    OxDbHatch* edited = nullptr;
    ASSERT_EQ(tm->getObject(edited, id, OxDb::kForWrite), Oxad::eOk);
    Edges extra;
    extra.push_back(std::make_unique<OxGeCircArc2d>(OxGePoint2d(9, 9), 0.5));
    // Both edits touch values that expectSame looks at: the hatch now has three loops instead of
    // two, and another pattern type and name. An abort that restored nothing would therefore show.
    edited->appendLoop(OxDbHatch::kDefault, std::move(extra), {2});
    edited->setPattern(OxDbHatch::kUserDefined, L"");
    // The edited hatch was obtained through the transaction, so it is not closed by hand. The
    // abort has to come before the hatch is opened again below, where the old values are expected.
    ASSERT_EQ(tm->abortTransaction(), Oxad::eOk);
    OxDbHatch* restored = nullptr;
    ASSERT_EQ(oxdbOpenObject(restored, id, OxDb::kForRead), Oxad::eOk);
    expectSame(expected, *restored);
    restored->close();
  }
  {
    SCOPED_TRACE("saved drawing");
    ScratchFolder folder;
    const auto path = folder.path() / "hatch.oxd";
    ASSERT_EQ(db.saveAs(path), Oxad::eOk);
    OxDbDatabase reopened(false);
    ASSERT_EQ(reopened.readVexFile(path), Oxad::eOk);
    OxDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(oxdbOpenObject(space, reopened.modelSpaceId(), OxDb::kForRead), Oxad::eOk);
    const std::vector<OxDbObjectId> ids = space->entityIds(false);
    space->close();
    // Asserted before ids[0] is used; the drawing was given exactly one entity.
    ASSERT_EQ(ids.size(), 1U);
    OxDbHatch* read = nullptr;
    ASSERT_EQ(oxdbOpenObject(read, ids[0], OxDb::kForRead), Oxad::eOk);
    expectSame(expected, *read);
    read->close();
  }
}

TEST(OxDbHatchFiling, ARecordWrittenBeforeReadsAsAHatchWithoutLoops) {
  OxDbHatch old;
  fill(old);
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  // The version is set before writing, so the record is written and then read as version 0. The
  // reset puts the filer back to its start for reading.
  filer.setObjectVersion(0);
  ASSERT_EQ(old.dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  OxDbHatch read;
  // The target is filled first, so that reading has to put back the defaults. On a new hatch,
  // values that reading left alone would pass unnoticed.
  fill(read);
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  expectSame(OxDbHatch(), read);
}

// A record up to the loop count: a solid fill written as evaluated, of the style and
// pattern type given.
void writeHead(OxDbMemoryFiler& filer, std::int16_t style = 0, std::int16_t patternType = 1,
               double linetypeScale = 1.0) {
  // The values must follow the order and widths in which dwgInFields takes them. A value added to
  // the record before the loop count needs its line here too, or the cases below fail at another
  // place than the one they name. With the default arguments the head is accepted, so a case
  // spoils one thing at a time.
  OxDbEntity().dwgOutFields(&filer);
  filer.writeHardPointerId(OxDbHardPointerId());
  filer.writeDouble(linetypeScale);
  filer.writeInt32(-1);
  filer.writePoint2d({0, 0});
  filer.writeVector3d(OxGeVector3d::kZAxis);
  filer.writeDouble(0);
  filer.writeInt16(style);
  filer.writeInt16(patternType);
  filer.writeString(L"SOLID");
  filer.writeDouble(0);
  filer.writeDouble(1);
  filer.writeDouble(1);
  filer.writeBool(false);
  filer.writeBool(true);
}

// A loop that does not close is not damage: the read succeeds and the loop is kept, but the
// evaluated flag in the record is not taken over.
TEST(OxDbHatchFiling, ARecordThatReadsAsUnevaluatedLoopsIsNotDrawn) {
  // Written evaluated, but the loop does not close: evaluated again on reading, it fails.
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  filer.setObjectVersion(OxDbHatch::kLoopsVersion);
  writeHead(filer);
  // After the head comes the loop count, then for each loop its type and edge count, then for each
  // edge a kind byte followed by its own values.
  filer.writeUInt32(1);
  filer.writeInt32(0);
  filer.writeUInt32(1);
  filer.writeUInt8(OxDbHatch::kLine);
  filer.writePoint2d({0, 0});
  filer.writePoint2d({1, 0});
  filer.reset();
  OxDbHatch read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(read.numLoops(), 1);
  EXPECT_FALSE(read.isEvaluated());
}

// Writes a whole circle, from 0 to a full turn, so that one edge closes a loop by itself. With a
// radius of 1.0 the edge is in order, and a case using it is refused for something else.
void writeArc(OxDbMemoryFiler& filer, double radius) {
  filer.writeUInt8(OxDbHatch::kCirArc);
  filer.writePoint2d({0, 0});
  filer.writeDouble(radius);
  filer.writeDouble(0);
  filer.writeDouble(2 * std::numbers::pi);
  filer.writeVector2d(OxGeVector2d::kXAxis);
  filer.writeBool(false);
}

// A refused record changes nothing that expectSame compares: each case reads into a filled hatch,
// which must still equal a freshly filled one. Reading therefore has to hold back its results
// until the whole record has proved good. A new check in dwgInFields should get its case here.
TEST(OxDbHatchFiling, DamagedRecordsAreRefusedAndTheHatchKeepsItsLoops) {
  struct Case {
    const char* what;
    std::int16_t version;
    std::function<void(OxDbMemoryFiler&)> write;
    Oxad::ErrorStatus status;
  };
  const Case cases[] = {
      {"a later version", 2, [](OxDbMemoryFiler& f) { writeHead(f); }, Oxad::eUnsupportedVersion},
      {"unknown style", 1, [](OxDbMemoryFiler& f) { writeHead(f, 7); }, Oxad::eFilerError},
      {"unknown pattern type", 1, [](OxDbMemoryFiler& f) { writeHead(f, 0, 3); }, Oxad::eFilerError},
      {"a linetype scale of zero", 1, [](OxDbMemoryFiler& f) { writeHead(f, 0, 1, 0.0); }, Oxad::eFilerError},
      {"a loop count beyond the data",
       1,
       [](OxDbMemoryFiler& f) {
         writeHead(f);
         // No loop follows. The status wanted is eFilerError, not the eEndOfFile of the record cut
         // short, so the count has to be refused before any loop is read.
         f.writeUInt32(0xFFFFFFFFU);
       },
       Oxad::eFilerError},
      {"an edge count beyond the data",
       1,
       [](OxDbMemoryFiler& f) {
         writeHead(f);
         f.writeUInt32(1);
         f.writeInt32(0);
         // The one arc that follows is good, so only the count can be the ground for refusal.
         f.writeUInt32(100000000U);
         writeArc(f, 1.0);
       },
       Oxad::eFilerError},
      {"a loop without edges",
       1,
       [](OxDbMemoryFiler& f) {
         writeHead(f);
         f.writeUInt32(1);
         f.writeInt32(0);
         // Nothing is missing after a count of zero, so the record is refused for the count itself
         // and not for ending early.
         f.writeUInt32(0);
       },
       Oxad::eFilerError},
      {"an unknown edge kind",
       1,
       [](OxDbMemoryFiler& f) {
         writeHead(f);
         f.writeUInt32(1);
         f.writeInt32(0);
         f.writeUInt32(1);
         // The two points after the kind byte are what a line edge holds, so there are data enough
         // to read on; the kind alone is wrong.
         f.writeUInt8(3);
         f.writePoint2d({0, 0});
         f.writePoint2d({1, 0});
       },
       Oxad::eFilerError},
      {"an arc without radius",
       1,
       [](OxDbMemoryFiler& f) {
         writeHead(f);
         f.writeUInt32(1);
         f.writeInt32(0);
         f.writeUInt32(1);
         writeArc(f, 0.0);
       },
       Oxad::eFilerError},
      {"a radius that is no number",
       1,
       [](OxDbMemoryFiler& f) {
         writeHead(f);
         f.writeUInt32(1);
         f.writeInt32(0);
         f.writeUInt32(1);
         // NaN compares false with every number, so a test for radius <= 0 alone would let it
         // through.
         writeArc(f, std::numeric_limits<double>::quiet_NaN());
       },
       Oxad::eFilerError},
      {"a record cut short",
       1,
       [](OxDbMemoryFiler& f) {
         writeHead(f);
         // Two loops are announced and one whole loop follows. The count is small enough to be
         // believed, so the reader runs out of data at the second loop and reports eEndOfFile.
         f.writeUInt32(2);
         f.writeInt32(0);
         f.writeUInt32(1);
         writeArc(f, 1.0);
       },
       Oxad::eEndOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setObjectVersion(c.version);
    c.write(filer);
    filer.reset();
    OxDbHatch hatch;
    fill(hatch);
    EXPECT_EQ(hatch.dwgInFields(&filer), c.status);
    // A refusal has to leave a message in the filer as well as return a status.
    EXPECT_FALSE(filer.errorMessage().empty());
    OxDbHatch expected;
    fill(expected);
    expectSame(expected, hatch);
  }
}

}  // namespace
