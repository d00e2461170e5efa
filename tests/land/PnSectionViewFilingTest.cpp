// Section view records: the sample line and frame kept through drawing files, copies and undo; older records; damaged records refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbFileFiler.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"

namespace {

constexpr std::int16_t kOlderVersion = PnDbSectionView::kFieldsVersion - 1;

PnLandSectionViewFrame sampleFrame() {
  PnLandSectionViewFrame frame;
  frame.location = {100, 200, 3};
  frame.offsetLow = -12.5;
  frame.offsetHigh = 17.25;
  frame.elevationLow = 88;
  frame.elevationHigh = 111.5;
  frame.verticalExaggeration = 5;
  return frame;
}

void expectFrameNumbers(const PnLandSectionViewFrame& got, const PnLandSectionViewFrame& want) {
  EXPECT_TRUE(got.location.isEqualTo(want.location));
  EXPECT_DOUBLE_EQ(got.offsetLow, want.offsetLow);
  EXPECT_DOUBLE_EQ(got.offsetHigh, want.offsetHigh);
  EXPECT_DOUBLE_EQ(got.elevationLow, want.elevationLow);
  EXPECT_DOUBLE_EQ(got.elevationHigh, want.elevationHigh);
  EXPECT_DOUBLE_EQ(got.verticalExaggeration, want.verticalExaggeration);
}

// A drawing with a sample line, two lines the view hides and the view.
struct Drawing {
  explicit Drawing(OxDbDatabase& db) {
    auto* line = new PnDbSampleLine;
    EXPECT_EQ(line->setGeometry({{0, 0}}, {10, 0}, {{20, 0}}), Oxad::eOk);
    EXPECT_EQ(oxdbAppendToModelSpace(&db, line, sampleLineId), Oxad::eOk);
    line->close();
    for (OxDbObjectId* id : {&hiddenA, &hiddenB}) {
      auto* hidden = new OxDbLine({0, 0, 0}, {1, 1, 0});
      EXPECT_EQ(oxdbAppendToModelSpace(&db, hidden, *id), Oxad::eOk);
      hidden->close();
    }
    PnLandSectionViewFrame frame = sampleFrame();
    frame.hiddenIds = {hiddenA, hiddenB};
    auto* view = new PnDbSectionView;
    EXPECT_EQ(view->setSampleLine(sampleLineId), Oxad::eOk);
    EXPECT_EQ(view->setFrame(frame), Oxad::eOk);
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, viewId), Oxad::eOk);
    view->close();
  }
  OxDbObjectId sampleLineId, hiddenA, hiddenB, viewId;
};

OxDbObjectId sameHandleIn(OxDbDatabase& db, const OxDbObjectId& id) {
  OxDbObjectId found;
  EXPECT_EQ(db.getOxDbObjectId(found, false, id.handle()), Oxad::eOk);
  return found;
}

OxDbObjectId cloneOf(const OxDbIdMapping& map, const OxDbObjectId& key) {
  OxDbIdPair pair(key);
  return map.compute(pair) ? pair.value() : OxDbObjectId();
}

// Opens the view, checks its line, frame numbers and hidden ids, closes it.
void expectView(const OxDbObjectId& viewId, const OxDbObjectId& lineId, const std::vector<OxDbObjectId>& hidden) {
  PnDbSectionView* view = nullptr;
  ASSERT_EQ(oxdbOpenObject(view, viewId, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(view->sampleLineId(), lineId);
  const PnLandSectionViewFrame frame = view->frame();
  EXPECT_EQ(frame.viewId, viewId) << "the frame answers the view's own id, not the filed one";
  expectFrameNumbers(frame, sampleFrame());
  EXPECT_EQ(frame.hiddenIds, hidden);
  view->close();
}

TEST(PnSectionViewFiling, TheLineAndFrameSurviveADrawingFile) {
  OxDbDatabase db;
  const Drawing d(db);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(OxDbDwgFile::encode(db, bytes), Oxad::eOk);
  OxDbDatabase reread(false);
  ASSERT_EQ(OxDbDwgFile::decode(reread, bytes.data(), bytes.size()), Oxad::eOk);
  const OxDbObjectId viewId = sameHandleIn(reread, d.viewId);
  expectView(viewId, sameHandleIn(reread, d.sampleLineId),
             {sameHandleIn(reread, d.hiddenA), sameHandleIn(reread, d.hiddenB)});
  PnDbSectionView* view = nullptr;
  ASSERT_EQ(oxdbOpenObject(view, viewId, OxDb::kForRead), Oxad::eOk);
  EXPECT_GE(view->objectVersion(), PnDbSectionView::kFieldsVersion);
  view->close();
}

TEST(PnSectionViewFiling, CopiesMapTheLineAndHiddenIds) {
  OxDbDatabase db;
  const Drawing d(db);
  {
    SCOPED_TRACE("in-memory copy");
    PnDbSectionView* view = nullptr;
    ASSERT_EQ(oxdbOpenObject(view, d.viewId, OxDb::kForRead), Oxad::eOk);
    std::unique_ptr<OxRxObject> copied(view->clone());
    view->close();
    const PnDbSectionView* copy = PnDbSectionView::cast(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sampleLineId(), d.sampleLineId);
    expectFrameNumbers(copy->frame(), sampleFrame());
    EXPECT_EQ(copy->frame().hiddenIds, (std::vector<OxDbObjectId>{d.hiddenA, d.hiddenB}));
  }
  {
    SCOPED_TRACE("copy within the drawing with one hidden object");
    OxDbIdMapping map;
    ASSERT_EQ(db.deepCloneObjects({d.viewId, d.hiddenA}, db.modelSpaceId(), map), Oxad::eOk);
    const OxDbObjectId hiddenCopy = cloneOf(map, d.hiddenA);
    ASSERT_TRUE(hiddenCopy.isValid());
    expectView(cloneOf(map, d.viewId), d.sampleLineId, {hiddenCopy, d.hiddenB});
  }
  {
    SCOPED_TRACE("copy into another drawing");
    OxDbDatabase target;
    OxDbIdMapping map;
    ASSERT_EQ(db.wblockCloneObjects({d.viewId}, target.modelSpaceId(), map), Oxad::eOk);
    const OxDbObjectId lineCopy = cloneOf(map, d.sampleLineId);
    ASSERT_TRUE(lineCopy.isValid()) << "the view brings its sample line";
    EXPECT_EQ(lineCopy.database(), &target);
    // Hidden objects left behind are dropped, not kept as null ids.
    expectView(cloneOf(map, d.viewId), lineCopy, {});
  }
}

TEST(PnSectionViewFiling, UndoRestoresTheLineAndFrame) {
  OxDbDatabase db;
  const Drawing d(db);
  db.transactionManager()->startTransaction();
  PnDbSectionView* view = nullptr;
  ASSERT_EQ(oxdbOpenObject(view, d.viewId, OxDb::kForWrite), Oxad::eOk);
  PnLandSectionViewFrame changed;
  changed.verticalExaggeration = 2;
  ASSERT_EQ(view->setFrame(changed), Oxad::eOk);
  ASSERT_EQ(view->setSampleLine(OxDbObjectId()), Oxad::eOk);
  view->close();
  ASSERT_EQ(db.transactionManager()->abortTransaction(), Oxad::eOk);
  expectView(d.viewId, d.sampleLineId, {d.hiddenA, d.hiddenB});
}

// What views wrote before they filed their own fields: the framework's record alone.
TEST(PnSectionViewFiling, AnOlderRecordReadsAViewWithoutLineAndWithTheDefaultFrame) {
  OxDbDatabase db;
  const Drawing d(db);
  PnDbSectionView* written = nullptr;
  ASSERT_EQ(oxdbOpenObject(written, d.viewId, OxDb::kForRead), Oxad::eOk);
  std::vector<std::uint8_t> bytes, base;
  for (auto [output, whole] : {std::pair{&bytes, true}, std::pair{&base, false}}) {
    OxDbFileFiler out(&db);
    out.setOutput(output);
    out.setObjectVersion(kOlderVersion);
    ASSERT_EQ(whole ? written->dwgOutFields(&out) : written->PnDbGeo::dwgOutFields(&out), Oxad::eOk);
  }
  written->close();
  EXPECT_EQ(bytes, base) << "at the older version the view writes the framework's record only";

  PnDbSectionView read;
  ASSERT_EQ(read.setSampleLine(d.sampleLineId), Oxad::eOk);  // the record replaces these
  ASSERT_EQ(read.setFrame(sampleFrame()), Oxad::eOk);
  OxDbFileFiler in(&db);
  in.setInput(bytes.data(), bytes.size());
  in.setObjectVersion(kOlderVersion);
  ASSERT_EQ(read.dwgInFields(&in), Oxad::eOk);
  EXPECT_TRUE(in.atEnd());
  EXPECT_TRUE(read.sampleLineId().isNull());
  expectFrameNumbers(read.frame(), PnLandSectionViewFrame());
  EXPECT_TRUE(read.frame().hiddenIds.empty());
}

TEST(PnSectionViewFiling, ADamagedBlockFailsTheReadAndLeavesTheDefaults) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The block after the framework's record: version, line, then the frame's items.
  const auto block = [](std::uint16_t version, OxGePoint3d location, double offsetLow, double exaggeration,
                        std::int32_t hiddenCount, int hiddenGiven) {
    return [=](OxDbDwgFiler& f) {
      f.writeUInt16(version);
      f.writeHardPointerId(OxDbObjectId());
      f.writePoint3d(location);
      for (const double v : {offsetLow, 10.0, 0.0, 10.0, exaggeration}) f.writeDouble(v);
      f.writeInt32(hiddenCount);
      for (int i = 0; i < hiddenGiven; ++i) f.writeSoftPointerId(OxDbObjectId());
    };
  };
  struct Case {
    const char* name;
    std::function<void(OxDbDwgFiler&)> write;
    Oxad::ErrorStatus expected;
  };
  const std::vector<Case> cases = {
      {"newer block", [](OxDbDwgFiler& f) { f.writeUInt16(PnDbSectionView::kRecordVersion + 1); },
       Oxad::eUnsupportedVersion},
      {"block missing", [](OxDbDwgFiler&) {}, Oxad::eEndOfFile},
      {"line of another item kind", [](OxDbDwgFiler& f) {
         f.writeUInt16(PnDbSectionView::kRecordVersion);
         f.writeString(L"not an id");
       }, Oxad::eFilerError},
      {"frame cut short", [](OxDbDwgFiler& f) {
         f.writeUInt16(PnDbSectionView::kRecordVersion);
         f.writeHardPointerId(OxDbObjectId());
         f.writePoint3d({0, 0, 0});
         f.writeDouble(1.0);
       }, Oxad::eEndOfFile},
      {"offset not a number", block(PnDbSectionView::kRecordVersion, {0, 0, 0}, kNaN, 1.0, 0, 0), Oxad::eFilerError},
      {"location at infinity", block(PnDbSectionView::kRecordVersion, {kInf, 0, 0}, -10, 1.0, 0, 0),
       Oxad::eFilerError},
      {"exaggeration zero", block(PnDbSectionView::kRecordVersion, {0, 0, 0}, -10, 0.0, 0, 0), Oxad::eFilerError},
      {"exaggeration negative", block(PnDbSectionView::kRecordVersion, {0, 0, 0}, -10, -2.0, 0, 0),
       Oxad::eFilerError},
      {"negative hidden count", block(PnDbSectionView::kRecordVersion, {0, 0, 0}, -10, 1.0, -1, 0),
       Oxad::eFilerError},
      // A count far beyond the record: the read stops at the first missing item.
      {"hidden count past the record", block(PnDbSectionView::kRecordVersion, {0, 0, 0}, -10, 1.0, INT32_MAX, 2),
       Oxad::eEndOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PnDbSectionView written;
    std::vector<std::uint8_t> bytes;
    OxDbFileFiler out(nullptr);
    out.setOutput(&bytes);
    out.setObjectVersion(PnDbSectionView::kFieldsVersion);
    ASSERT_EQ(written.PnDbGeo::dwgOutFields(&out), Oxad::eOk);
    c.write(out);
    ASSERT_EQ(out.filerStatus(), Oxad::eOk);

    PnDbSectionView read;
    ASSERT_EQ(read.setFrame(sampleFrame()), Oxad::eOk);
    OxDbFileFiler in(nullptr);
    in.setInput(bytes.data(), bytes.size());
    in.setObjectVersion(PnDbSectionView::kFieldsVersion);
    EXPECT_NE(read.dwgInFields(&in), Oxad::eOk);
    EXPECT_EQ(in.filerStatus(), c.expected);
    // No half-read frame is left behind.
    expectFrameNumbers(read.frame(), PnLandSectionViewFrame());
    EXPECT_TRUE(read.frame().hiddenIds.empty());
  }
}

TEST(PnSectionViewFiling, AViewRefusesAFrameItsRecordCouldNotHold) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(PnLandSectionViewFrame&)> spoil;
  };
  const std::vector<Case> cases = {
      {"offset not a number", [](PnLandSectionViewFrame& f) { f.offsetHigh = kNaN; }},
      {"elevation at infinity", [](PnLandSectionViewFrame& f) { f.elevationLow = -std::numeric_limits<double>::infinity(); }},
      {"location not a number", [](PnLandSectionViewFrame& f) { f.location.z = kNaN; }},
      {"exaggeration zero", [](PnLandSectionViewFrame& f) { f.verticalExaggeration = 0.0; }},
      {"exaggeration negative", [](PnLandSectionViewFrame& f) { f.verticalExaggeration = -1.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PnDbSectionView view;
    ASSERT_EQ(view.setFrame(sampleFrame()), Oxad::eOk);
    PnLandSectionViewFrame spoilt = sampleFrame();
    c.spoil(spoilt);
    EXPECT_EQ(view.setFrame(spoilt), Oxad::eInvalidInput);
    expectFrameNumbers(view.frame(), sampleFrame());
  }
}

}  // namespace
