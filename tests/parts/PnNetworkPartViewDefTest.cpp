// View definitions: blocks by id and key, the outline and when it is rebuilt, connection
// points, copying, filing by version, audit and validation.
#include <gtest/gtest.h>

#include <algorithm>

#include "PnPartsTestSupport.h"
#include "ev/EvReferencePass.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPartModelSlots.h"
#include "parts/PnSolidHiddenLines.h"
#include "ox/OxDbHostApplicationServices.h"
#include "solid/GkiHiddenLine.h"
#include "support/PnModuleEnvironment.h"

namespace {

using pntest::addBlock;
using pntest::separateCylinders;
using ConnectionPoint = PnNetworkPartViewDef::ConnectionPoint;

// Stands in for the hidden-line outliner while it lives: one line per solid, counted.
class CountingOutliner {
public:
  // Keeps the function found in the slot so that the destructor can put it back; otherwise later
  // tests would go on using this one. The count is static, because the slot holds a plain function
  // without an object, and so it starts again at 0 with each new outliner.
  CountingOutliner() : m_saved(pnPartModelSlots().getSolidHiddenLineEdges) {
    s_calls = 0;
    pnPartModelSlots().getSolidHiddenLineEdges = &edges;
  }
  ~CountingOutliner() { pnPartModelSlots().getSolidHiddenLineEdges = m_saved; }
  // A copy would put the saved function back a second time, possibly while another outliner is in
  // use.
  CountingOutliner(const CountingOutliner&) = delete;
  CountingOutliner& operator=(const CountingOutliner&) = delete;
  static int calls() { return s_calls; }

private:
  static Oxad::ErrorStatus edges(const OxDbModelerEntity&, EvCurveSet& outline, std::int16_t color,
                                 const OxGeVector3d& direction) {
    ++s_calls;
    // The caller must ask for the view along Y, whichever solid it passes.
    EXPECT_TRUE(direction.isEqualTo(OxGeVector3d::kYAxis));
    // Each solid adds exactly one line, so the number of curves in an outline equals the number of
    // solids it was built from.
    outline.addLine(OxGeLineSeg3d({0, 0, 0}, {1, 0, 0}), color);
    return Oxad::eOk;
  }
  static inline int s_calls = 0;
  decltype(PnPartModelSlots::getSolidHiddenLineEdges) m_saved;
};

// Gives each test a fresh database with one part definition, held open for write from SetUp to
// TearDown. `view` points to the view definition obtained from it, so the tests change the
// definition's own data and not a copy.
class ViewDefTest : public ::testing::Test {
protected:
  void SetUp() override {
    pntest::fillVocabularies();
    OxDbObjectId id;
    ASSERT_EQ(PnDictNetworkPartDef(&db).findOrCreatePartDef(L"Structure", id), Oxad::eOk);
    // Write access is needed for getViewDefForWrite on the next line.
    ASSERT_EQ(oxdbOpenObject(definition, id, OxDb::kForWrite), Oxad::eOk);
    view = definition->getViewDefForWrite();
  }
  // The definition is closed here because the database, a member of the fixture, is destroyed only
  // after TearDown.
  void TearDown() override { definition->close(); }

  // Writes the view definition at a version and reads it into `into` at the same one.
  static Oxad::ErrorStatus roundTrip(const PnNetworkPartViewDef& from, PnNetworkPartViewDef& into,
                                     std::int16_t version) {
    OxDbMemoryFiler filer;
    EXPECT_EQ(from.vexOutFields(&filer, version), Oxad::eOk);
    // Goes back to the start, so that reading sees what was just written.
    filer.reset();
    const Oxad::ErrorStatus es = into.vexInFields(&filer, version);
    // Reading must use up exactly what writing produced. A field filed on one side only at this
    // version would leave data over or run short.
    EXPECT_TRUE(filer.atEnd());
    return es;
  }

  OxDbDatabase db;
  PnDbNetworkPartDef* definition = nullptr;
  PnNetworkPartViewDef* view = nullptr;
};

TEST_F(ViewDefTest, SettingTheBodyBlockRebuildsTheOutlineOnlyWhenItChanges) {
  CountingOutliner outliner;
  const OxDbObjectId first = addBlock(db, L"First", separateCylinders(2));
  const OxDbObjectId second = addBlock(db, L"Second", separateCylinders(1));
  // The domain is set before the block, as the outline from the body block is wanted for a
  // structure.
  ASSERT_EQ(view->setDomain(PnDomain::eStructure), Oxad::eOk);
  ASSERT_EQ(view->setBlockId(first), Oxad::eOk);
  // The outliner runs once per solid, so two cylinders make two calls and two curves.
  EXPECT_EQ(CountingOutliner::calls(), 2);
  EXPECT_EQ(view->getOutline()->contentCount(), 2);
  ASSERT_EQ(view->setBlockId(first), Oxad::eOk);
  EXPECT_EQ(CountingOutliner::calls(), 2);
  // A new block replaces the outline.
  ASSERT_EQ(view->setBlockId(second), Oxad::eOk);
  // One more call for the single cylinder: 2 + 1 = 3. The curve count falls to 1, since the old
  // curves are dropped before the new one is added.
  EXPECT_EQ(CountingOutliner::calls(), 3);
  EXPECT_EQ(view->getOutline()->contentCount(), 1);
  EXPECT_EQ(view->getOutline()->colorAt(0), PnNetworkPartViewDef::kOutlineColor);
  // The part definition rebuilds the outline when asked.
  EXPECT_TRUE(definition->rebuildBodies());
  // rebuildBodies runs the outliner although the block is the same, which setBlockId would not do:
  // 3 + 1 = 4.
  EXPECT_EQ(CountingOutliner::calls(), 4);
  EXPECT_EQ(view->getOutline()->contentCount(), 1);
}

TEST_F(ViewDefTest, WithoutTheHiddenLineOutlinerTheOutlineIsNotBuilt) {
  // Saved by hand, since a CountingOutliner would fill the slot that has to be empty here. The
  // checks that follow do not end the test when they fail, so the last line still restores it.
  const auto saved = pnPartModelSlots().getSolidHiddenLineEdges;
  pnPartModelSlots().getSolidHiddenLineEdges = nullptr;
  const OxDbObjectId block = addBlock(db, L"Body", separateCylinders(1));
  view->setDomain(PnDomain::eStructure);
  // The id is stored before the outline is built, so a failing status does not mean that the block
  // was left unchanged.
  EXPECT_EQ(view->setBlockId(block), Oxad::eInvalidInput);
  EXPECT_EQ(view->getBlockId(), block);  // the id is kept
  EXPECT_EQ(view->getOutline()->contentCount(), 0);
  EXPECT_FALSE(definition->rebuildBodies());
  pnPartModelSlots().getSolidHiddenLineEdges = saved;
}

// The hidden-line outliner the module fills the slot with, on a working drawing.
class ViewDefOutlineTest : public ViewDefTest {
protected:
  void SetUp() override {
    // The base goes first because it creates the view whose domain is set below.
    ViewDefTest::SetUp();
    GkiHiddenLine::setSwitchedOff(false);
    // The availability is reset after each change of the switch, here and in the tests.
    resetHiddenLineAvailability();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    ASSERT_EQ(view->setDomain(PnDomain::eStructure), Oxad::eOk);
  }
  void TearDown() override {
    // The working database is this fixture's member, so it is unset before that member is
    // destroyed.
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
    GkiHiddenLine::setSwitchedOff(false);
    resetHiddenLineAvailability();
    ViewDefTest::TearDown();
  }
  std::vector<double> outlineLengths() const {
    std::vector<double> lengths;
    const EvCurveSet& outline = *view->getOutline();
    for (int i = 0; i < outline.contentCount(); ++i) {
      EXPECT_EQ(outline.kindAt(i), EvCurveSet::Kind::eLine);
      EXPECT_EQ(outline.colorAt(i), PnNetworkPartViewDef::kOutlineColor);
      lengths.push_back(outline.curveAt(i).length());
    }
    // Sorted so that the tests do not depend on the order in which the outliner delivers its
    // lines.
    std::sort(lengths.begin(), lengths.end());
    return lengths;
  }
};

TEST_F(ViewDefOutlineTest, ABodyBlockOfOneBoxGivesItsOutlineSeenAlongY) {
  const OxDbObjectId block = addBlock(db, L"Box", {{GkiBody::box(0, 0, 0, 2, 1, 3)}});
  ASSERT_EQ(view->setBlockId(block), Oxad::eOk);
  const std::vector<double> lengths = outlineLengths();
  ASSERT_EQ(lengths.size(), 4u);
  // Seen along Y the depth of 1 drops out and a rectangle of 2 by 3 remains. Its sorted edge
  // lengths are 2, 2, 3, 3, so the first two must be 2.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(lengths[i], i < 2 ? 2.0 : 3.0, 1e-9) << i;

  // The same block again builds nothing: an outline put in its place stays.
  EvCurveSet marker;
  // One line is easily told from the four of the box: a rebuild would bring the count back to 4.
  marker.addLine(OxGeLineSeg3d({0, 0, 0}, {5, 0, 0}), 1);
  ASSERT_EQ(view->setOutline(&marker), Oxad::eOk);
  ASSERT_EQ(view->setBlockId(block), Oxad::eOk);
  EXPECT_EQ(view->getOutline()->contentCount(), 1);

  // A block without solids leaves no outline.
  ASSERT_EQ(view->setBlockId(addBlock(db, L"Empty", {})), Oxad::eOk);
  EXPECT_EQ(view->getOutline()->contentCount(), 0);
}

TEST_F(ViewDefOutlineTest, WithHiddenLinesSwitchedOffTheOutlineHoldsNoCurve) {
  GkiHiddenLine::setSwitchedOff(true);
  resetHiddenLineAvailability();
  const OxDbObjectId block = addBlock(db, L"Box", {{GkiBody::box(0, 0, 0, 2, 1, 3)}});
  // Gives the same status as an empty slot, and no partly built outline may stay behind.
  EXPECT_EQ(view->setBlockId(block), Oxad::eInvalidInput);
  EXPECT_EQ(view->getOutline()->contentCount(), 0);
}

TEST_F(ViewDefTest, BlocksMustOpenAndComeFromNoReference) {
  const OxDbObjectId external = addBlock(db, L"Xref", {}, true);
  EXPECT_EQ(view->setBlockId(external), Oxad::eIsExternalReference);
  // A refused block is not stored, unlike one whose outline merely could not be built.
  EXPECT_TRUE(view->getBodyBlockId().isNull());
  EXPECT_EQ(view->setSolidBlockId(external), Oxad::eIsExternalReference);
  EXPECT_EQ(view->addBlock(1, external), Oxad::eIsExternalReference);
  // The definition's own id does open, but it is not a block.
  EXPECT_EQ(view->setBlockId(definition->objectId()), Oxad::eNotThatKindOfClass);
  // The null id equals a new definition's: nothing to do; once a block is set it does not open.
  EXPECT_EQ(view->setBlockId(OxDbObjectId()), Oxad::eOk);
  ASSERT_EQ(view->setBlockId(addBlock(db, L"Plain", {})), Oxad::eOk);
  EXPECT_EQ(view->setBlockId(OxDbObjectId()), Oxad::eNullObjectId);
}

TEST_F(ViewDefTest, BlocksByKeyAddOnceReplaceOnSetAndAnswerForAMissingBodyBlock) {
  const OxDbObjectId a = addBlock(db, L"A", {});
  const OxDbObjectId b = addBlock(db, L"B", {});
  // No body block is set in this test, so getBlockId answers with the block mapped to key 0 and
  // stays null until that key is filled.
  view->setDomain(PnDomain::eFitting);
  EXPECT_TRUE(view->getBlockId().isNull());
  ASSERT_EQ(view->addBlock(3, a), Oxad::eOk);
  EXPECT_TRUE(view->getBlockId().isNull());  // key 0 is not mapped
  // addBlock refuses a key in use and keeps its first block; setBlock below replaces it.
  EXPECT_EQ(view->addBlock(3, b), Oxad::eDuplicateRecordName);
  EXPECT_EQ(view->getBlock(3), a);
  ASSERT_EQ(view->setBlock(3, b), Oxad::eOk);
  EXPECT_EQ(view->getBlock(3), b);
  ASSERT_EQ(view->setBlock(0, a), Oxad::eOk);
  EXPECT_EQ(view->getBlockId(), a);
  // The part definition answers from the same map, so it sees the replaced block too.
  EXPECT_EQ(definition->getMappedBlockId(3), b);
  EXPECT_TRUE(view->getBlock(7).isNull());

  PnNetworkPartViewDef back;
  ASSERT_EQ(roundTrip(*view, back, 1214), Oxad::eOk);
  EXPECT_EQ(back.getBlockMap(), view->getBlockMap());
}

TEST_F(ViewDefTest, StructureRecordOfVersion420HasItsOutlineBuiltOnReading) {
  CountingOutliner outliner;
  const OxDbObjectId body = addBlock(db, L"Body", separateCylinders(3));
  const OxDbObjectId solid = addBlock(db, L"Solid", separateCylinders(1));
  PnNetworkPartViewDef written;
  written.setDomain(PnDomain::eStructure);
  written.setTitle(L"Body");
  written.setCaption(L"Solid");
  ASSERT_EQ(written.setBlockId(body), Oxad::eOk);
  ASSERT_EQ(written.setSolidBlockId(solid), Oxad::eOk);
  // Setting the body block has already run the outliner, so only the increase from here on counts
  // for the reading.
  const int built = CountingOutliner::calls();
  ASSERT_EQ(roundTrip(written, *view, 420), Oxad::eOk);
  // A record of version 420 carries no outline. Reading builds it from the body block, with one
  // call for each of the three cylinders.
  EXPECT_EQ(CountingOutliner::calls(), built + 3);
  EXPECT_EQ(view->getOutline()->contentCount(), 3);
  EXPECT_EQ(view->getTitle(), L"Body");
  EXPECT_EQ(view->getSolidBlockId(), solid);
  // A record with its outline reads it and builds nothing.
  PnNetworkPartViewDef again;
  ASSERT_EQ(roundTrip(*view, again, 1214), Oxad::eOk);
  EXPECT_EQ(CountingOutliner::calls(), built + 3);
  EXPECT_EQ(again.getOutline()->contentCount(), 3);
}

TEST_F(ViewDefTest, RecordsUpTo1032RebuildAnOutlineThatDoesNotCheck) {
  CountingOutliner outliner;
  const OxDbObjectId body = addBlock(db, L"Body", separateCylinders(1));
  view->setDomain(PnDomain::eStructure);
  ASSERT_EQ(view->setBlockId(body), Oxad::eOk);
  EvCurveSet broken;
  // A line that ends where it starts has no length, which makes the whole outline invalid.
  broken.addLine(OxGeLineSeg3d({1, 1, 1}, {1, 1, 1}), 1);
  // Takes the place of the good outline just built, so that the records written below contain the
  // broken one.
  ASSERT_EQ(view->setOutline(&broken), Oxad::eOk);
  PnNetworkPartViewDef old;
  old.setOwnerImp(definition->implementation());  // reaches the drawing's blocks
  const int before = CountingOutliner::calls();
  ASSERT_EQ(roundTrip(*view, old, 1032), Oxad::eOk);
  // One solid in the block makes one call, and the rebuilt outline replaces the broken one from
  // the record.
  EXPECT_EQ(CountingOutliner::calls(), before + 1);
  EXPECT_TRUE(old.getOutline()->isValid());
  PnNetworkPartViewDef later;
  ASSERT_EQ(roundTrip(*view, later, 1033), Oxad::eOk);
  // The count has not moved since the last reading: from 1033 on the outline is taken as filed,
  // even when it is invalid.
  EXPECT_EQ(CountingOutliner::calls(), before + 1);
  EXPECT_FALSE(later.getOutline()->isValid());
}

TEST_F(ViewDefTest, ConnectionPointsAndTheirRecordsFileByVersion) {
  view->setDomain(PnDomain::eStructure);
  ConnectionPoint plain(7, {1, 2, 3});
  ConnectionPoint withData(8, {4, 5, 6});
  withData.record = std::make_unique<PnNetworkPartRecord>();
  withData.record->addDataField(pntest::makeReal(L"PipeInnerDiameter", 0, 0.6));
  // The braces copy both points, so copying a point has to carry its record along although it is
  // held by a unique_ptr.
  ASSERT_EQ(view->setConnectionPoints({plain, withData}), Oxad::eOk);

  PnNetworkPartViewDef back;
  // Three neighbouring versions mark the steps: 1213 files points with their records, 1212 the
  // points alone, 1211 neither.
  ASSERT_EQ(roundTrip(*view, back, 1213), Oxad::eOk);
  std::vector<ConnectionPoint> points;
  back.getConnectionPoints(points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].id, 8u);
  EXPECT_TRUE(points[1].point.isEqualTo({4, 5, 6}));
  EXPECT_EQ(points[0].record, nullptr);
  ASSERT_NE(points[1].record, nullptr);
  EXPECT_DOUBLE_EQ(points[1].record->getFieldAt(0)->getDataField()->getDoubleValue(), 0.6);

  PnNetworkPartViewDef older;
  ASSERT_EQ(roundTrip(*view, older, 1212), Oxad::eOk);
  older.getConnectionPoints(points);
  // The list still held the two points of the earlier reading. Two and not four shows that
  // getConnectionPoints replaces the content.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].record, nullptr);
  PnNetworkPartViewDef oldest;
  ASSERT_EQ(roundTrip(*view, oldest, 1211), Oxad::eOk);
  oldest.getConnectionPoints(points);
  EXPECT_TRUE(points.empty());
}

TEST_F(ViewDefTest, CountsLargerThanTheRecordFailBeforeAnythingIsReserved) {
  // Writes a record by hand in the order in which vexInFields takes its fields, up to a count that
  // the rest of the record cannot satisfy.
  const auto damaged = [](int domain, bool withOutline) {
    OxDbMemoryFiler filer;
    filer.writeInt16(static_cast<std::int16_t>(domain));
    filer.writeString(L"");
    // A structure record has two further pairs of text and block id and its outline before the
    // count; the other domains come to it right after the first text.
    if (domain == PnDomain::eStructure) {
      filer.writeString(L"");
      filer.writeHardPointerId(OxDbHardPointerId());
      filer.writeString(L"");
      filer.writeHardPointerId(OxDbHardPointerId());
      if (withOutline) filer.writeUInt32(0);
    }
    filer.writeUInt32(0x10000000);  // points or map entries that are not there
    filer.writeInt32(1);
    return filer;
  };
  // The three domains take different ways to their count, and each must notice the damage.
  // Reserving room first would ask for more than 268 million entries, with a single number left to
  // read.
  for (int domain : {int(PnDomain::eStructure), int(PnDomain::eFitting), int(PnDomain::eAppurtenance)}) {
    OxDbMemoryFiler filer = damaged(domain, true);
    filer.reset();
    PnNetworkPartViewDef read;
    EXPECT_EQ(read.vexInFields(&filer, 1214), Oxad::eFilerError) << domain;
  }
}

TEST_F(ViewDefTest, CopyTakesTextsIdsAndShapesButNotBlockMapOrConnectionPoints) {
  const OxDbObjectId a = addBlock(db, L"A", {});
  PnNetworkPartViewDef source;
  source.setDomain(PnDomain::ePipe);
  source.setDescription(L"Pipe view");
  source.setTitle(L"T");
  source.setCaption(L"C");
  EvCurveSet shape;
  shape.addLine(OxGeLineSeg3d({0, 0, 0}, {0, 1, 0}), 3);
  source.setShape(&shape);
  source.setSolidBlockId(a);

  // The target gets a mapped block and a point that the source lacks, so a copy that took over
  // these parts as well would empty them.
  view->setBlock(5, a);
  view->setConnectionPoints({ConnectionPoint(1, {0, 0, 0})});
  ASSERT_EQ(view->copyFrom(&source), Oxad::eOk);
  EXPECT_EQ(view->getDomain(), PnDomain::ePipe);
  EXPECT_EQ(view->getTitle(), L"T");
  EXPECT_EQ(view->getSolidBlockId(), a);
  EXPECT_EQ(view->getShape()->contentCount(), 1);
  EXPECT_EQ(view->getBlock(5), a);
  std::vector<ConnectionPoint> points;
  view->getConnectionPoints(points);
  EXPECT_EQ(points.size(), 1u);
  // The part record is an object of another class, which copyFrom must refuse.
  EXPECT_EQ(view->copyFrom(definition->getPartRecord()), Oxad::eInvalidInput);

  auto copyOfShape = definition->createViewData();
  ASSERT_NE(copyOfShape, nullptr);
  EXPECT_EQ(copyOfShape->contentCount(), 1);
  // Passing no shape is an error and does not clear the present one, as the record written below
  // still has its curve.
  EXPECT_EQ(view->setShape(nullptr), Oxad::eKeyNotFound);

  PnNetworkPartViewDef pipe;
  ASSERT_EQ(roundTrip(*view, pipe, 1214), Oxad::eOk);
  EXPECT_EQ(pipe.getShape()->contentCount(), 1);
  EXPECT_EQ(pipe.getSecondShape()->contentCount(), 0);
}

TEST_F(ViewDefTest, DescriptionTextsPropertiesAndReferences) {
  EvRmCString text = L"unchanged";
  EXPECT_EQ(view->getDescription(text), Oxad::eInvalidInput);
  // A refused request leaves the caller's text untouched.
  EXPECT_EQ(text, L"unchanged");
  view->setDescription(L"Eccentric cone");
  view->setDomain(PnDomain::eStructure);
  std::vector<EvStringItem> items;
  view->listProperties(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].label, L"Description");
  EXPECT_EQ(items[0].value, L"Eccentric cone");
  EXPECT_EQ(items[1].value, L"2");

  const OxDbObjectId a = addBlock(db, L"A", {});
  const OxDbObjectId b = addBlock(db, L"B", {});
  view->setSolidBlockId(a);
  view->setBlock(1, b);
  EvReferencePass pass;
  view->reportReferences(pass);
  // The solid block is reported before the mapped ones, and the body block, which is not set, adds
  // no entry.
  ASSERT_EQ(pass.references().size(), 2u);
  EXPECT_EQ(pass.references()[0].id, a);
  EXPECT_EQ(pass.references()[1].id, b);
}

TEST_F(ViewDefTest, AuditAndValidationOfStructureBlocks) {
  PnNetworkPartViewDef alone;
  alone.setDomain(PnDomain::eStructure);
  // Nothing has given this view definition an owner, and for a structure both forms of validation
  // need one.
  EXPECT_EQ(alone.validate(false), Oxad::eInvalidOwnerObject);
  EXPECT_EQ(alone.validate(true), Oxad::eInvalidOwnerObject);
  PnNetworkPartViewDef pipe;
  pipe.setDomain(PnDomain::ePipe);
  EXPECT_EQ(pipe.validate(false), Oxad::eOk);
  EXPECT_EQ(pipe.validate(true), Oxad::eInvalidOwnerObject);  // needs its database object

  view->setDomain(PnDomain::eStructure);
  const OxDbObjectId a = addBlock(db, L"A", {});
  // A solid block without a body block is the single error the audit finds here.
  view->setSolidBlockId(a);
  OxDbAuditInfo report(false);
  EXPECT_EQ(view->audit(&report), Oxad::eOk);
  EXPECT_EQ(report.numErrors(), 1);
  EXPECT_EQ(report.numFixes(), 0);
  // With fixing off the audit only counts the error and leaves the id alone.
  EXPECT_EQ(view->getSolidBlockId(), a);
  OxDbAuditInfo fix(true);
  EXPECT_EQ(view->audit(&fix), Oxad::eOk);
  EXPECT_EQ(fix.numFixes(), 1);
  // The fix drops the solid block, as there is no body block it could go with.
  EXPECT_TRUE(view->getSolidBlockId().isNull());

  const OxDbObjectId b = addBlock(db, L"B", {});
  // With a body block set, the same solid block is acceptable and the audit has nothing to count.
  view->setBlockId(b);
  view->setSolidBlockId(a);
  EXPECT_EQ(view->validate(false), Oxad::eOk);
  EXPECT_EQ(view->validate(true), Oxad::eOk);
  OxDbAuditInfo clean(true);
  view->audit(&clean);
  EXPECT_EQ(clean.numErrors(), 0);
}

}  // namespace
