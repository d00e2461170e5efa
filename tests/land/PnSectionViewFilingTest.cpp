// Section view records: the sample line and frame kept through drawing files, copies and undo; older records; damaged records refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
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

// Writes drawing-file items (ids as handles) the way a damaged file holds them: a NaN or an
// infinity, which the drawing-file filer itself never writes, included.
class DamageWriter : public OxDbFileFiler {
public:
  using OxDbFileFiler::OxDbFileFiler;
  // The sole difference from OxDbFileFiler is the type it reports. The NaN and infinity cases rely
  // on it, because their writes must end with an eOk status.
  OxDb::FilerType filerType() const override { return OxDb::kCopyFiler; }
};

// The last version before views file fields of their own.
constexpr std::int16_t kOlderVersion = PnDbSectionView::kFieldsVersion - 1;

// The frame that tests write and expect back. Its fractions, such as 17.25 and 111.5, are exact in
// binary, and it sets no ids, because those depend on the drawing.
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

// Compares the numbers and leaves out the view id and hidden ids, which differ between drawings
// and are checked where the expected ids are known.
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
  // The sample line and hidden lines go in first, because the view is given their ids. The struct
  // keeps ids alone; the objects are in the caller's database.
  explicit Drawing(OxDbDatabase& db) {
    auto* line = new PnDbSampleLine;
    EXPECT_EQ(line->setGeometry({{0, 0}}, {10, 0}, {{20, 0}}), Oxad::eOk);
    EXPECT_EQ(oxdbAppendToModelSpace(&db, line, sampleLineId), Oxad::eOk);
    line->close();
    // Looping over the addresses of the members lets one body create both lines and store their
    // ids in place.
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

// Finds the counterpart of an object in a drawing read back from a file. Handles are kept through
// the file while ids belong to one database.
OxDbObjectId sameHandleIn(OxDbDatabase& db, const OxDbObjectId& id) {
  OxDbObjectId found;
  EXPECT_EQ(db.getOxDbObjectId(found, false, id.handle()), Oxad::eOk);
  return found;
}

// Gives a null id when the key has no entry in the map, so callers that need a copy check the id's
// validity first.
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

// Goes through encoded bytes in memory, then compares with ids found by handle in the drawing
// decoded from them.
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
  // The record must carry at least the version that brought in the view's fields, otherwise a
  // reader would take it for an older one and skip them. A later version passes too.
  EXPECT_GE(view->objectVersion(), PnDbSectionView::kFieldsVersion);
  view->close();
}

// Three kinds of copy treat ids differently: a clone in memory keeps them, a copy within the
// drawing maps those copied along, and a copy to another drawing can keep just what came with it.
TEST(PnSectionViewFiling, CopiesMapTheLineAndHiddenIds) {
  OxDbDatabase db;
  const Drawing d(db);
  {
    SCOPED_TRACE("in-memory copy");
    PnDbSectionView* view = nullptr;
    ASSERT_EQ(oxdbOpenObject(view, d.viewId, OxDb::kForRead), Oxad::eOk);
    // The clone belongs to the test and not to a database, so the unique_ptr deletes it.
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
    // Of the view's references only hiddenA is copied along with it. The copy must point at the
    // new hiddenA but keep the existing sample line and hiddenB, which are still in the same
    // drawing.
    ASSERT_EQ(db.deepCloneObjects({d.viewId, d.hiddenA}, db.modelSpaceId(), map), Oxad::eOk);
    const OxDbObjectId hiddenCopy = cloneOf(map, d.hiddenA);
    ASSERT_TRUE(hiddenCopy.isValid());
    expectView(cloneOf(map, d.viewId), d.sampleLineId, {hiddenCopy, d.hiddenB});
  }
  {
    SCOPED_TRACE("copy into another drawing");
    OxDbDatabase target;
    OxDbIdMapping map;
    // Just the view is named, yet the sample line has to come along, because the view files it as
    // a hard pointer. Hidden objects are soft pointers, which do not pull their objects into the
    // copy.
    ASSERT_EQ(db.wblockCloneObjects({d.viewId}, target.modelSpaceId(), map), Oxad::eOk);
    const OxDbObjectId lineCopy = cloneOf(map, d.sampleLineId);
    ASSERT_TRUE(lineCopy.isValid()) << "the view brings its sample line";
    // The copied line must live in the target, since an id from the source drawing would be a link
    // across databases.
    EXPECT_EQ(lineCopy.database(), &target);
    // Hidden objects left behind are dropped, not kept as null ids.
    expectView(cloneOf(map, d.viewId), lineCopy, {});
  }
}

TEST(PnSectionViewFiling, UndoRestoresTheLineAndFrame) {
  OxDbDatabase db;
  const Drawing d(db);
  // The transaction starts after the drawing is built, so aborting it takes back the changes below
  // and leaves the view itself in place.
  db.transactionManager()->startTransaction();
  PnDbSectionView* view = nullptr;
  ASSERT_EQ(oxdbOpenObject(view, d.viewId, OxDb::kForWrite), Oxad::eOk);
  // A default frame with one value altered, so the hidden ids and the numbers are overwritten
  // together and undo has to bring back both.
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
  // Two passes with identical settings: one through the view's own write, one through the base
  // class alone. The byte comparison below then shows whether the view added anything.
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
  // The reader must consume the record to its end and not go looking for a block that this version
  // does not have.
  EXPECT_TRUE(in.atEnd());
  // The line and frame set above are gone, so old values do not mix with a record that has none.
  EXPECT_TRUE(read.sampleLineId().isNull());
  expectFrameNumbers(read.frame(), PnLandSectionViewFrame());
  EXPECT_TRUE(read.frame().hiddenIds.empty());
}

// The base record is sound in each case and the damage is in the view's block. Unlike a sample
// line, which keeps its values after a failed read, the view goes back to the default frame.
TEST(PnSectionViewFiling, ADamagedBlockFailsTheReadAndLeavesTheDefaults) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The block after the framework's record: version, line, then the frame's items.
  const auto block = [](std::uint16_t version, OxGePoint3d location, double offsetLow, double exaggeration,
                        std::int32_t hiddenCount, int hiddenGiven) {
    // The returned function runs after this call has ended, so it captures the arguments by copy.
    return [=](OxDbDwgFiler& f) {
      f.writeUInt16(version);
      f.writeHardPointerId(OxDbObjectId());
      f.writePoint3d(location);
      // The first and last numbers vary by case; the three between are ordinary values, so a
      // refusal is due to the number under test.
      for (const double v : {offsetLow, 10.0, 0.0, 10.0, exaggeration}) f.writeDouble(v);
      f.writeInt32(hiddenCount);
      // The ids written can be fewer than the count claims, which is how a count past the end of
      // the record is made.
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
         // A string where an id belongs must be refused as the wrong kind of item, not read as if
         // its bytes were an id.
         f.writeString(L"not an id");
       }, Oxad::eFilerError},
      {"frame cut short", [](OxDbDwgFiler& f) {
         f.writeUInt16(PnDbSectionView::kRecordVersion);
         f.writeHardPointerId(OxDbObjectId());
         f.writePoint3d({0, 0, 0});
         // One number after the location, where the frame has five.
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
    // A second filer goes on writing to the same buffer, so the damaged block lands right behind
    // the base record.
    DamageWriter damaged(nullptr);
    damaged.setOutput(&bytes);
    c.write(damaged);
    // Makes sure the damage really got into the buffer. If the writer had refused it, the read
    // would fail for want of data and prove nothing about the bad value.
    ASSERT_EQ(damaged.filerStatus(), Oxad::eOk);

    PnDbSectionView read;
    // Starting from a frame that is not the default shows that a failed read resets it.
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

// The same limits that hold for reading hold for setting: numbers must be finite and the
// exaggeration above zero. A view can therefore not take a frame that would fail when read back.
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
    // Each case spoils one field of an otherwise good frame, so the refusal can be traced to that
    // field.
    PnLandSectionViewFrame spoilt = sampleFrame();
    c.spoil(spoilt);
    EXPECT_EQ(view.setFrame(spoilt), Oxad::eInvalidInput);
    // The frame set before the refused call is still there, so a refused frame is not partly taken
    // over.
    expectFrameNumbers(view.frame(), sampleFrame());
  }
}

}  // namespace

// ----- Attached objects, style overrides and the graph ---------------------------------------

namespace {

// Builds an item 20 wide from its low offset, with fixed elevations. The origin and factor come
// from the caller so that two items can be told apart.
PnLandSectionGraphItem graphItem(double offsetLow, double originX, double factor) {
  PnLandSectionGraphItem item;
  item.offsetLow = offsetLow;
  item.offsetHigh = offsetLow + 20.0;
  item.elevationLow = 90.5;
  item.elevationHigh = 110.25;
  item.origin = {originX, -7.5};
  item.verticalFactor = factor;
  return item;
}

// Compares the numbers exactly, with no tolerance, because storing and reading back a double
// involves no arithmetic. The sizes are asserted first because the loop indexes both lists.
void expectItems(const std::vector<PnLandSectionGraphItem>& got, const std::vector<PnLandSectionGraphItem>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].offsetLow, want[i].offsetLow) << i;
    EXPECT_EQ(got[i].offsetHigh, want[i].offsetHigh) << i;
    EXPECT_EQ(got[i].elevationLow, want[i].elevationLow) << i;
    EXPECT_EQ(got[i].elevationHigh, want[i].elevationHigh) << i;
    EXPECT_TRUE(got[i].origin.isEqualTo(want[i].origin)) << i;
    EXPECT_EQ(got[i].verticalFactor, want[i].verticalFactor) << i;
  }
}

// Two neighbouring items that meet at offset 0, covering -20 to 0 and 0 to 20. Their origins and
// factors differ, so swapped items would be noticed.
const std::vector<PnLandSectionGraphItem> kItems{graphItem(-20, 500, 2.0), graphItem(0, 530, 2.5)};

// The view of `Drawing` with two attached objects, an override for each (one set, one
// not) and a graph it is laid out in.
struct AttachedDrawing : Drawing {
  // The base constructor has already created and closed the view, so it is opened again here for
  // write. A plain line serves as the style, since the tests follow its id and not its content.
  explicit AttachedDrawing(OxDbDatabase& db) : Drawing(db) {
    for (OxDbObjectId* id : {&shownA, &shownB, &styleId}) {
      auto* object = new OxDbLine({0, 0, 0}, {2, 0, 0});
      EXPECT_EQ(oxdbAppendToModelSpace(&db, object, *id), Oxad::eOk);
      object->close();
    }
    PnDbSectionView* view = nullptr;
    EXPECT_EQ(oxdbOpenObject(view, viewId, OxDb::kForWrite), Oxad::eOk);
    EXPECT_EQ(view->attachObject(shownA), Oxad::eOk);
    EXPECT_EQ(view->attachObject(shownB), Oxad::eOk);
    EXPECT_EQ(view->setStyleOverride(shownA, {true, styleId}), Oxad::eOk);
    // An override that is switched off and has no style is still a record of its own, and must
    // come back as one rather than vanish.
    EXPECT_EQ(view->setStyleOverride(shownB, {false, OxDbObjectId()}), Oxad::eOk);
    EXPECT_EQ(view->setGraphItems(kItems, true), Oxad::eOk);
    view->close();
  }
  OxDbObjectId shownA, shownB, styleId;
};

// A snapshot of the view's attached data, taken so that checks can go on after the view is closed.
struct AttachedState {
  std::vector<OxDbObjectId> attached;
  std::map<OxDbObjectId, PnLandPartStyleOverride> overrides;
  std::vector<PnLandSectionGraphItem> items;
  bool laidOut = false;
};

// Overrides are asked for one id at a time, so the caller names the ids to try. An override on an
// id outside the candidates does not show up in the result.
AttachedState stateOf(const PnDbSectionView& view, const std::vector<OxDbObjectId>& candidates) {
  AttachedState state;
  EXPECT_EQ(view.getPartIds(state.attached), Oxad::eOk);
  for (const OxDbObjectId& id : candidates)
    if (PnLandPartStyleOverride record; view.getStyleOverride(id, record)) state.overrides[id] = record;
  state.items = view.graphItems();
  state.laidOut = view.isLaidOutInGraphs();
  return state;
}

// Opens the view, takes the snapshot and closes it. If the open fails, the empty state returned
// could satisfy expectNone, but the failed EXPECT has already marked the test.
AttachedState stateOf(const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& candidates) {
  PnDbSectionView* view = nullptr;
  EXPECT_EQ(oxdbOpenObject(view, viewId, OxDb::kForRead), Oxad::eOk);
  if (view == nullptr) return {};
  AttachedState state = stateOf(*view, candidates);
  view->close();
  return state;
}

// The state of AttachedDrawing with its objects `a`, `b` and style `style` (as the
// drawing at hand names them).
void expectAttached(const AttachedState& got, const OxDbObjectId& a, const OxDbObjectId& b, const OxDbObjectId& style) {
  // The order of the attached objects counts as well, not just which ones they are.
  EXPECT_EQ(got.attached, (std::vector<OxDbObjectId>{a, b}));
  // The exact size rules out extra records, and it is asserted before the map is indexed with at.
  ASSERT_EQ(got.overrides.size(), 2u);
  EXPECT_TRUE(got.overrides.at(a).use);
  EXPECT_EQ(got.overrides.at(a).styleId, style);
  EXPECT_FALSE(got.overrides.at(b).use);
  EXPECT_TRUE(got.overrides.at(b).styleId.isNull());
  expectItems(got.items, kItems);
  EXPECT_TRUE(got.laidOut);
}

void expectNone(const AttachedState& got) {
  EXPECT_TRUE(got.attached.empty());
  EXPECT_TRUE(got.overrides.empty());
  EXPECT_TRUE(got.items.empty());
  EXPECT_FALSE(got.laidOut);
}

// Uses a real file on disk through saveAs and readVexFile, where the frame's test works on bytes
// in memory.
TEST(PnSectionViewFiling, AttachedObjectsOverridesAndTheGraphSurviveSaveAndOpen) {
  OxDbDatabase db;
  const AttachedDrawing d(db);
  const auto path = std::filesystem::temp_directory_path() / "pn-section-view-attached.vex";
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(path), Oxad::eOk);
  // The reopened drawing is used after the file is gone, so what follows reads from the database
  // and not from disk.
  std::filesystem::remove(path);
  const OxDbObjectId a = sameHandleIn(reopened, d.shownA);
  const OxDbObjectId b = sameHandleIn(reopened, d.shownB);
  expectAttached(stateOf(sameHandleIn(reopened, d.viewId), {a, b}), a, b, sameHandleIn(reopened, d.styleId));
}

TEST(PnSectionViewFiling, UndoRestoresAttachedObjectsOverridesAndTheGraph) {
  OxDbDatabase db;
  const AttachedDrawing d(db);
  PnDbSectionView* view = nullptr;
  ASSERT_EQ(oxdbOpenObject(view, d.viewId, OxDb::kForWrite), Oxad::eOk);
  // Changed before the transaction starts, so it belongs to the state that undo must return to.
  view->obtainPartEntry(d.shownB)->first = true;
  view->close();
  db.transactionManager()->startTransaction();
  ASSERT_EQ(oxdbOpenObject(view, d.viewId, OxDb::kForWrite), Oxad::eOk);
  // The three changes touch the attached list, the overrides and the graph, so each kind of data
  // has something to restore.
  ASSERT_EQ(view->detachObject(d.shownA), Oxad::eOk);
  ASSERT_EQ(view->setStyleOverride(d.shownB, {true, d.styleId}), Oxad::eOk);
  ASSERT_EQ(view->setGraphItems({}, false), Oxad::eOk);
  view->close();
  ASSERT_EQ(db.transactionManager()->abortTransaction(), Oxad::eOk);
  expectAttached(stateOf(d.viewId, {d.shownA, d.shownB}), d.shownA, d.shownB, d.styleId);
  // The view's entry for a part listed throughout is kept.
  ASSERT_EQ(oxdbOpenObject(view, d.viewId, OxDb::kForRead), Oxad::eOk);
  const PnLandViewPartEntry* entry = view->viewParts().findEntry(d.shownB);
  EXPECT_TRUE(entry != nullptr && entry->first);
  view->close();
}

TEST(PnSectionViewFiling, CopiesMapTheAttachedObjectsAndDropThoseLeftBehind) {
  OxDbDatabase db;
  const AttachedDrawing d(db);
  {
    SCOPED_TRACE("copy within the drawing with one attached object");
    OxDbIdMapping map;
    // The view and shownA are copied; shownB and the style stay behind in the same drawing. The
    // copy's list and overrides must name the new shownA and keep the other two ids.
    ASSERT_EQ(db.deepCloneObjects({d.viewId, d.shownA}, db.modelSpaceId(), map), Oxad::eOk);
    const OxDbObjectId copyA = cloneOf(map, d.shownA);
    ASSERT_TRUE(copyA.isValid());
    expectAttached(stateOf(cloneOf(map, d.viewId), {copyA, d.shownB}), copyA, d.shownB, d.styleId);
  }
  {
    SCOPED_TRACE("copy into another drawing");
    OxDbDatabase target;
    OxDbIdMapping map;
    ASSERT_EQ(db.wblockCloneObjects({d.viewId}, target.modelSpaceId(), map), Oxad::eOk);
    // No candidates are passed, so this part looks at the attached list and the graph and makes no
    // check on overrides.
    const AttachedState copy = stateOf(cloneOf(map, d.viewId), {});
    EXPECT_TRUE(copy.attached.empty()) << "objects left behind are dropped, not kept as null ids";
    // The graph holds numbers rather than links to other objects, so it crosses to the other
    // drawing complete.
    expectItems(copy.items, kItems);
    EXPECT_TRUE(copy.laidOut);
  }
}

// A view whose block stops at the style (an earlier block version) reads with no
// attached objects, overrides or graph, whatever it held before.
TEST(PnSectionViewFiling, AnEarlierBlockReadsWithoutAttachedObjectsOverridesOrGraph) {
  OxDbDatabase db;
  const AttachedDrawing d(db);
  PnDbSectionView* written = nullptr;
  ASSERT_EQ(oxdbOpenObject(written, d.viewId, OxDb::kForRead), Oxad::eOk);
  std::vector<std::uint8_t> bytes;
  OxDbFileFiler out(&db);
  out.setOutput(&bytes);
  out.setObjectVersion(PnDbSectionView::kFieldsVersion);
  ASSERT_EQ(written->PnDbGeo::dwgOutFields(&out), Oxad::eOk);
  // The block is put together by hand: block version, sample line, frame, style and then nothing.
  // The version number tells the reader to stop there.
  out.writeUInt16(PnDbSectionView::kStyleRecordVersion);
  out.writeHardPointerId(d.sampleLineId);
  ASSERT_EQ(sampleFrame().dwgOutFields(&out), Oxad::eOk);
  out.writeSoftPointerId(d.styleId);
  ASSERT_EQ(out.filerStatus(), Oxad::eOk);
  // The same view now, read from that record.
  const AttachedState before = stateOf(*written, {d.shownA, d.shownB});
  written->close();
  // Confirms that the view holds attached objects before the read, so finding none afterwards
  // means they were cleared.
  ASSERT_EQ(before.attached.size(), 2u);

  PnDbSectionView* read = nullptr;
  // Reads the record into the very view that still holds the attached objects, the overrides and
  // the graph.
  ASSERT_EQ(oxdbOpenObject(read, d.viewId, OxDb::kForWrite), Oxad::eOk);
  OxDbFileFiler in(&db);
  in.setInput(bytes.data(), bytes.size());
  in.setObjectVersion(PnDbSectionView::kFieldsVersion);
  EXPECT_EQ(read->dwgInFields(&in), Oxad::eOk);
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(read->styleId(), d.styleId);
  expectNone(stateOf(*read, {d.shownA, d.shownB}));
  read->close();
}

// The block is sound up to the style, and each case damages what follows: attached ids, overrides,
// graph items or the layout flag. After the failed read the view must hold none of these, not the
// part read before the damage.
TEST(PnSectionViewFiling, ADamagedAttachedBlockFailsTheReadAndLeavesNone) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const OxDbObjectId none;
  // No attached ids or overrides, then a graph of `count` items of which one is
  // written, with that factor, and the layout flag when asked.
  const auto graph = [](std::uint32_t count, double factor, bool flag) {
    return [=](OxDbDwgFiler& f) {
      // The two zeros are the counts of attached ids and of overrides, which get the reader
      // straight to the graph.
      f.writeUInt32(0);
      f.writeUInt32(0);
      f.writeUInt32(count);
      for (const double v : {0.0, 10.0, 0.0, 10.0}) f.writeDouble(v);
      f.writePoint2d({0, 0});
      f.writeDouble(factor);
      if (flag) f.writeBool(true);
    };
  };
  struct Case {
    const char* name;
    std::function<void(OxDbDwgFiler&)> write;  // what follows the style
    Oxad::ErrorStatus expected;
  };
  const std::vector<Case> cases = {
      {"attached ids missing", [](OxDbDwgFiler&) {}, Oxad::eEndOfFile},
      // A count far beyond the record: the read stops at the first missing item.
      {"attached count past the record", [&](OxDbDwgFiler& f) {
         f.writeUInt32(std::numeric_limits<std::uint32_t>::max());
         f.writeSoftPointerId(none);
       }, Oxad::eEndOfFile},
      {"attached id of another item kind", [](OxDbDwgFiler& f) {
         f.writeUInt32(1);
         f.writeString(L"not an id");
       }, Oxad::eFilerError},
      {"override cut short after its object", [&](OxDbDwgFiler& f) {
         f.writeUInt32(0);
         // One override is announced but just its object id is written, so the read runs out
         // before its flag and style.
         f.writeUInt32(1);
         f.writeSoftPointerId(none);
       }, Oxad::eEndOfFile},
      {"graph count past the record", graph(1000000, 1.0, false), Oxad::eEndOfFile},
      {"graph item not finite", graph(1, kNaN, true), Oxad::eFilerError},
      {"layout flag missing", graph(1, 1.0, false), Oxad::eEndOfFile},
  };
  OxDbDatabase db;
  const AttachedDrawing d(db);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes;
    OxDbFileFiler out(&db);
    out.setOutput(&bytes);
    out.setObjectVersion(PnDbSectionView::kFieldsVersion);
    {
      PnDbSectionView* written = nullptr;
      ASSERT_EQ(oxdbOpenObject(written, d.viewId, OxDb::kForRead), Oxad::eOk);
      ASSERT_EQ(written->PnDbGeo::dwgOutFields(&out), Oxad::eOk);
      written->close();
    }
    // The first items of the block are written as a good view writes them, so the reader gets as
    // far as the attached data before it meets the damage.
    out.writeUInt16(PnDbSectionView::kAttachedRecordVersion);
    out.writeHardPointerId(d.sampleLineId);
    ASSERT_EQ(sampleFrame().dwgOutFields(&out), Oxad::eOk);
    out.writeSoftPointerId(d.styleId);
    DamageWriter damaged(&db);
    damaged.setOutput(&bytes);
    c.write(damaged);
    ASSERT_EQ(damaged.filerStatus(), Oxad::eOk);

    PnDbSectionView read;
    ASSERT_EQ(read.setGraphItems(kItems, true), Oxad::eOk);
    // The view starts with an override and a graph, so a read that failed without clearing them
    // would be caught.
    ASSERT_EQ(read.setStyleOverride(d.shownA, {true, d.styleId}), Oxad::eOk);
    OxDbFileFiler in(&db);
    in.setInput(bytes.data(), bytes.size());
    in.setObjectVersion(PnDbSectionView::kFieldsVersion);
    EXPECT_NE(read.dwgInFields(&in), Oxad::eOk);
    EXPECT_EQ(in.filerStatus(), c.expected);
    // shownA is the id given an override above, so it is the one worth asking about.
    expectNone(stateOf(read, {d.shownA}));
  }
}

TEST(PnSectionViewFiling, AViewRefusesAGraphItsRecordCouldNotHold) {
  PnDbSectionView view;
  ASSERT_EQ(view.setGraphItems(kItems, true), Oxad::eOk);
  // Pointers to members let one loop spoil a different number in each round.
  for (double PnLandSectionGraphItem::*field : {&PnLandSectionGraphItem::offsetLow, &PnLandSectionGraphItem::elevationHigh,
                                                &PnLandSectionGraphItem::verticalFactor}) {
    std::vector<PnLandSectionGraphItem> spoilt = kItems;
    // The last item is spoilt, so a check that stopped at the first one would let it through.
    spoilt.back().*field = std::numeric_limits<double>::infinity();
    EXPECT_EQ(view.setGraphItems(spoilt, false), Oxad::eInvalidInput);
  }
  std::vector<PnLandSectionGraphItem> spoilt = kItems;
  // The origin is a point and not a plain double, so the loop above cannot reach it and it gets a
  // case of its own. Here the first item is the bad one.
  spoilt.front().origin.y = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(view.setGraphItems(spoilt, false), Oxad::eInvalidInput);
  expectItems(view.graphItems(), kItems);
  // The refused calls passed false for the layout flag, so finding it still true shows that
  // neither the items nor the flag were taken over.
  EXPECT_TRUE(view.isLaidOutInGraphs());
}

}  // namespace
