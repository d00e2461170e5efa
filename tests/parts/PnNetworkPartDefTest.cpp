// Part definitions and their dictionary: find-or-create by name, the owned record, the
// coordinate system, filing, and the part body built from the definition's blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "PnPartsTestSupport.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnImpNetworkPartDef.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPartDataStatus.h"
#include "support/PnModuleEnvironment.h"
#include "win/ScratchFolder.h"

namespace {

using pntest::addBlock;
using pntest::BlockEntity;
using pntest::separateCylinders;

// Test fixture for part definitions. GoogleTest builds a new fixture object for each test, so a
// test starts with its own database and the names, blocks and definitions of one test cannot
// collide with those of another.
class PartDefTest : public ::testing::Test {
protected:
  void SetUp() override { pntest::fillVocabularies(); }

  // A new definition of that name, open for write (the caller closes it).
  PnDbNetworkPartDef* newDefinition(const wchar_t* name, OxDbObjectId* idOut = nullptr) {
    OxDbObjectId id;
    // The checks here are EXPECT and not ASSERT because a fatal assertion can only be used in a
    // function that returns void. A name that is already in the dictionary gives
    // eDuplicateRecordName and so fails this check: use a name once per database.
    EXPECT_EQ(PnDictNetworkPartDef(&db).findOrCreatePartDef(name, id), Oxad::eOk);
    if (idOut) *idOut = id;
    PnDbNetworkPartDef* definition = nullptr;
    EXPECT_EQ(oxdbOpenObject(definition, id, OxDb::kForWrite), Oxad::eOk);
    return definition;
  }
  // Gives the data object behind the definition, through which the tests reach the transform, the
  // reference point and the kept body.
  static PnImpNetworkPartDef* imp(PnDbNetworkPartDef* definition) {
    return PnImpNetworkPartDef::cast(definition->implementation());
  }

  OxDbDatabase db;
};

TEST_F(PartDefTest, OneNameGivesOneSharedDefinition) {
  PnDictNetworkPartDef dictionary(&db);
  OxDbObjectId first;
  OxDbObjectId second;
  OxDbObjectId other;
  EXPECT_FALSE(dictionary.hasPartDef(L"Concrete Pipe 300", first));
  ASSERT_EQ(dictionary.findOrCreatePartDef(L"Concrete Pipe 300", first), Oxad::eOk);
  // A repeated name reports eDuplicateRecordName but still hands out the id of the existing
  // definition, so a caller must treat this status as "found" and not as a failure.
  ASSERT_EQ(dictionary.findOrCreatePartDef(L"Concrete Pipe 300", second), Oxad::eDuplicateRecordName);
  EXPECT_EQ(second, first);
  ASSERT_EQ(dictionary.findOrCreatePartDef(L"Concrete Pipe 450", other), Oxad::eOk);
  EXPECT_NE(other, first);
  OxDbObjectId found;
  // The lookup ignores case: the lower-case spelling finds the definition made as "Concrete Pipe
  // 300".
  EXPECT_TRUE(dictionary.hasPartDef(L"concrete pipe 300", found));
  EXPECT_EQ(found, first);
  EXPECT_FALSE(PnDictNetworkPartDef::getDictionaryId(&db).isNull());
  EXPECT_EQ(first.objectClass(), PnDbNetworkPartDef::desc());

  // Without a drawing there is no dictionary: nothing happens.
  OxDbObjectId none;
  // The status is eOk although nothing was made, so only the null id tells the caller that there
  // is no definition.
  EXPECT_EQ(PnDictNetworkPartDef(nullptr).findOrCreatePartDef(L"Any", none), Oxad::eOk);
  EXPECT_TRUE(none.isNull());
  EXPECT_TRUE(PnDictNetworkPartDef::getDictionaryId(nullptr).isNull());
}

TEST_F(PartDefTest, SetPartRecordRefusesNullAndTheOwnedRecord) {
  PnDbNetworkPartDef* definition = newDefinition(L"Def");
  PnNetworkPartRecord* owned = definition->getPartRecordForWrite();
  owned->addDataField(pntest::makeReal(L"WallThickness", 0, 0.05));
  // The record the definition already owns is refused instead of being replaced by itself. The
  // field count read below through the same pointer would fail if the call had freed or emptied
  // the record.
  EXPECT_EQ(definition->setPartRecord(owned), PnPartDataStatus::eFieldNotServed);
  EXPECT_EQ(definition->setPartRecord(nullptr), PnPartDataStatus::eFieldNotServed);
  ASSERT_EQ(definition->getPartRecord(), owned);
  EXPECT_EQ(owned->getFieldCount(), 1);  // still alive and unchanged

  auto* replacement = new PnNetworkPartRecord;
  // On success the definition takes ownership of the new record. From here on neither
  // `replacement` nor the earlier `owned` pointer is the test's to delete, and `owned` is not used
  // again.
  ASSERT_EQ(definition->setPartRecord(replacement), Oxad::eOk);
  EXPECT_EQ(definition->getPartRecord(), replacement);
  EXPECT_EQ(replacement->ownerObject(), definition);
  definition->close();

  // Reads need the definition open.
  EXPECT_EQ(definition->getPartRecord(), nullptr);
  auto* refused = new PnNetworkPartRecord;
  // A refused record stays with the caller, which is why the test deletes it. After a successful
  // set the same delete would free a record that the definition owns.
  EXPECT_EQ(definition->setPartRecord(refused), Oxad::eNotOpenForWrite);
  delete refused;
}

TEST_F(PartDefTest, RotationIsMeasuredFromTheArbitraryAxisOfTheNormal) {
  PnImpNetworkPartDef def;
  OxGeMatrix3d m;
  // The arguments are the origin and the X, Y and Z axes. With the normal along +Z the arbitrary
  // axis is world X, so an X axis of (0, 1, 0) lies a quarter turn from it and the rotation is
  // pi/2.
  m.setCoordSystem({0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  def.setTransform(m);
  EXPECT_NEAR(def.getRotation(), std::numbers::pi / 2, 1e-12);
  m.setCoordSystem({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  def.setTransform(m);
  EXPECT_NEAR(def.getRotation(), 0.0, 1e-12);
  // An X axis of (0, -1, 0) could be read as -pi/2. The expected 3*pi/2 fixes the result as a
  // positive angle within one full turn.
  m.setCoordSystem({0, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
  def.setTransform(m);
  EXPECT_NEAR(def.getRotation(), 3 * std::numbers::pi / 2, 1e-12);
}

TEST_F(PartDefTest, DefinitionSurvivesSaveAndReopenWithCoordinateSystemAndWideIntegers) {
  ScratchFolder tmp;
  // The rotation is applied first and the translation second, so the origin lands on (10, 20, 3).
  // The tilted rotation axis keeps the normal off world Z, so a reader that fell back to a default
  // axis would be noticed.
  const OxGeMatrix3d placement =
      OxGeMatrix3d::translation({10, 20, 3}) * OxGeMatrix3d::rotation(0.7, OxGeVector3d(0, 0.3, 1).normal());
  {
    OxDbObjectId id;
    PnDbNetworkPartDef* definition = newDefinition(L"Manhole 1200", &id);
    PnImpNetworkPartDef* data = imp(definition);
    data->setTransform(placement);
    ASSERT_EQ(data->setReferencePoint({1, 2, 3}), Oxad::eOk);
    PnNetworkPartRecord* record = definition->getPartRecordForWrite();
    // Both values are outside the 16-bit range. Cut to 16 bits, 70000 would come back as 70000 -
    // 65536 = 4464 and -70000 as -4464.
    record->addDataField(pntest::makeInteger(L"StructHeight", 0, 70000));
    record->addDataField(pntest::makeInteger(L"StructHeight", 1, -70000));
    PnNetworkPartViewDef* view = definition->getViewDefForWrite();
    view->setDomain(PnDomain::eFitting);
    view->setDescription(L"A fitting");
    definition->close();
    // A part uses it: a save purges the definitions no part uses.
    OxDbObjectId partId;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetworkPart, partId), Oxad::eOk);
    EvWriteScope<PnDbNetworkPart> part(partId);
    ASSERT_EQ(part->setPartDefinition(id), Oxad::eOk);
    ASSERT_EQ(db.saveAs(tmp.path() / "defs.oxd"), Oxad::eOk);
  }
  // The file is read into a second database, so nothing checked below can come from the objects
  // still held in memory by `db`.
  OxDbDatabase read(false);
  ASSERT_EQ(read.readVexFile(tmp.path() / "defs.oxd"), Oxad::eOk);
  OxDbObjectId id;
  ASSERT_TRUE(PnDictNetworkPartDef(&read).hasPartDef(L"Manhole 1200", id));
  EvReadScope<PnDbNetworkPartDef> definition(id);
  ASSERT_TRUE(definition.isOpen());
  const auto* data = PnImpNetworkPartDef::cast(definition->implementation());
  EXPECT_TRUE(data->getTransform().isEqualTo(placement));
  OxGePoint3d origin;
  OxGeVector3d x, y, z;
  // The placement is split into its origin and axes so that the separate getters are checked too,
  // and not only the whole matrix.
  placement.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(data->getOrigin().isEqualTo(origin));
  EXPECT_TRUE(data->xAxis().isEqualTo(x));
  EXPECT_TRUE(data->yAxis().isEqualTo(y));
  EXPECT_TRUE(data->getNormal().isEqualTo(z));
  EXPECT_TRUE(data->getReferencePoint().isEqualTo({1, 2, 3}));
  const PnNetworkPartRecord* record = definition->getPartRecord();
  ASSERT_EQ(record->getFieldCount(), 2);
  // The two fields share one name and differ by index, so this also checks that the record keeps
  // their order.
  EXPECT_EQ(record->getFieldAt(0)->getDataField()->getIntValue(), 70000);
  EXPECT_EQ(record->getFieldAt(1)->getDataField()->getIntValue(), -70000);
  EvRmCString description;
  ASSERT_EQ(definition->getViewDef()->getDescription(description), Oxad::eOk);
  EXPECT_EQ(description, L"A fitting");
}

TEST_F(PartDefTest, ExchangeFormCarriesTheSubclassMarkers) {
  PnDbNetworkPartDef* definition = newDefinition(L"Def");
  OxDbDxfBagFiler bag;
  ASSERT_EQ(definition->dxfOutFields(&bag), Oxad::eOk);
  // Rewinds the bag so that the items just written are read from the start.
  bag.reset();
  EXPECT_EQ(definition->dxfInFields(&bag), Oxad::eOk);
  OxDbDxfBagFiler cut;
  // Copies the items except the last one. Writing the test as i + 1 < size() also works for an
  // empty bag, where size() - 1 would wrap round to a huge unsigned number.
  for (std::size_t i = 0; i + 1 < bag.items().size(); ++i) cut.writeItem(bag.items()[i].groupCode, bag.items()[i].value);
  cut.reset();
  // Losing just the final item is enough to fail the read: the reader insists on it and does not
  // accept the end of the data in its place.
  EXPECT_EQ(definition->dxfInFields(&cut), Oxad::eBadDxfSequence);
  definition->close();
}

TEST_F(PartDefTest, BodyOfTwoDisjointSolidsIsTheirUnionBuiltOnce) {
  const OxDbObjectId body = addBlock(db, L"Body", separateCylinders(2));
  PnDbNetworkPartDef* definition = newDefinition(L"Def");
  ASSERT_EQ(definition->getViewDefForWrite()->setBlockId(body), Oxad::eOk);
  // The definition is only open for read from here on, so building and keeping the body must work
  // without write access.
  definition->downgradeOpen();
  OxDb3dSolid solid;
  ASSERT_EQ(definition->getBodySolid(&solid), Oxad::eOk);
  EXPECT_EQ(solid.body().solidCount(), 2);
  // Each cylinder has a volume of pi * 0.25, so two that do not touch give about 1.571. An overlap
  // or a lost solid would make the sum smaller.
  EXPECT_NEAR(solid.body().volume(), 2 * std::numbers::pi * 0.25, 1e-9);
  // The kept body is handed out again as it stands: the same shape, nothing rebuilt.
  OxDb3dSolid again;
  ASSERT_EQ(definition->getBodySolid(&again), Oxad::eOk);
  EXPECT_EQ(again.body().shape(), solid.body().shape());
  OxGeExtents3d extents;
  ASSERT_EQ(definition->getBodyExtents(extents), Oxad::eOk);
  EXPECT_NEAR(extents.maxPoint().x, 2.5, 1e-6);
  definition->close();
}

TEST_F(PartDefTest, WithoutSolidsInTheBodyBlockTheSolidBlocksFirstBodyIsUsed) {
  const OxDbObjectId emptyBody = addBlock(db, L"EmptyBody", {});
  const OxDbObjectId solids = addBlock(db, L"Solids", {{GkiBody::box(0, 0, 0, 1, 1, 1)}, {GkiBody::cylinder(5, 0, 0, 1, 1)}});
  const OxDbObjectId noSolids = addBlock(db, L"NoSolids", {});
  PnDbNetworkPartDef* definition = newDefinition(L"Def");
  PnNetworkPartViewDef* view = definition->getViewDefForWrite();
  ASSERT_EQ(view->setBlockId(emptyBody), Oxad::eOk);
  ASSERT_EQ(view->setSolidBlockId(solids), Oxad::eOk);
  OxDb3dSolid solid;
  ASSERT_EQ(definition->getBodySolid(&solid), Oxad::eOk);
  // The volume is that of the unit box alone. Had the cylinder, the second entity of the solid
  // block, been united with it, the volume would be larger.
  EXPECT_NEAR(solid.body().volume(), 1.0, 1e-9);

  ASSERT_EQ(view->setSolidBlockId(noSolids), Oxad::eOk);
  // The result true does not say that a body could be made: the next call still reports that the
  // solid block holds none.
  ASSERT_TRUE(definition->rebuildBodies());
  EXPECT_EQ(definition->getBodySolid(&solid), PnPartDataStatus::eNoBodyInSolidBlock);
  // Pins the number behind the enumerator, so that inserting or reordering status values does not
  // change it unnoticed.
  EXPECT_EQ(static_cast<int>(PnPartDataStatus::eNoBodyInSolidBlock), -315);
  EXPECT_FALSE(imp(definition)->hasKeptBody());  // a failed build is not kept
  OxGeExtents3d extents;
  // The extents report their own status for a missing body, not the one getBodySolid gives.
  // Callers of the two methods must check for different values.
  EXPECT_EQ(definition->getBodyExtents(extents), Oxad::eInvalidExtents);
  definition->close();
}

TEST_F(PartDefTest, BodyEntitiesAreTakenAsTheyAreAndEmptySolidsSkipped) {
  // The empty body comes first, so the build has to step over it to reach the box.
  const OxDbObjectId body = addBlock(db, L"Body", {{GkiBody()}, {GkiBody::box(0, 0, 0, 1, 2, 3), true}});
  PnDbNetworkPartDef* definition = newDefinition(L"Def");
  ASSERT_EQ(definition->getViewDefForWrite()->setBlockId(body), Oxad::eOk);
  OxDb3dSolid solid;
  ASSERT_EQ(definition->getBodySolid(&solid), Oxad::eOk);
  // Only the box counts: 1 * 2 * 3 = 6.
  EXPECT_NEAR(solid.body().volume(), 6.0, 1e-9);
  definition->close();
}

// A solid whose body was damaged in its drawing (kept as its bytes) is left out of the
// definition's body, as a body that fails the modeler's check is; the others are united.
TEST_F(PartDefTest, DamagedSolidsOfTheBodyBlockAreLeftOut) {
  std::vector<std::uint8_t> bytes;
  // The damage is done to the written bytes of a sound cylinder, so the rest of the data stays
  // well formed.
  ASSERT_TRUE(GkiBody::cylinder(9, 0, 0, 0.5, 1.0).write(bytes));
  const std::string text(bytes.begin(), bytes.end());
  // Finds the offset of the first byte after the line that contains "Curves ". The bytes are
  // searched as text, but the offset applies to `bytes` as well because both have the same length
  // and order.
  const std::size_t first = text.find('\n', text.find("Curves ")) + 1;
  // Overwrites 49 - 25 = 24 bytes with zeros in place. The length does not change, so whatever
  // follows keeps its position. These offsets depend on the written layout: if it changes, they
  // must be chosen anew.
  std::fill(bytes.begin() + static_cast<long>(first + 25), bytes.begin() + static_cast<long>(first + 49), 0);
  const GkiBody damaged = GkiBody::fromBytes(bytes.data(), bytes.size());
  // Makes sure that the damage took effect. Otherwise a wrong solid count further down would point
  // at the definition and not at this setup.
  ASSERT_TRUE(damaged.isDamaged());
  std::vector<pntest::BlockEntity> entities = separateCylinders(2);
  // The damaged solid goes between the two sound ones, so the build must carry on after meeting it
  // to reach the second cylinder.
  entities.insert(entities.begin() + 1, {damaged});
  const OxDbObjectId body = addBlock(db, L"Body", entities);
  PnDbNetworkPartDef* definition = newDefinition(L"Def");
  ASSERT_EQ(definition->getViewDefForWrite()->setBlockId(body), Oxad::eOk);
  OxDb3dSolid solid;
  ASSERT_EQ(definition->getBodySolid(&solid), Oxad::eOk);
  // Two solids and not three, with the volume of the two sound cylinders: the damaged one adds
  // nothing and does not make the call fail.
  EXPECT_EQ(solid.body().solidCount(), 2);
  EXPECT_NEAR(solid.body().volume(), 2 * std::numbers::pi * 0.25, 1e-9);
  definition->close();
}

TEST_F(PartDefTest, CopyingADefinitionCopiesItsDataAndLeavesTheKeptBody) {
  const OxDbObjectId body = addBlock(db, L"Body", separateCylinders(1));
  PnDbNetworkPartDef* source = newDefinition(L"Source");
  source->getPartRecordForWrite()->addDataField(pntest::makeReal(L"WallThickness", 0, 0.05));
  source->getViewDefForWrite()->setBlockId(body);
  OxGeMatrix3d m = OxGeMatrix3d::translation({5, 0, 0});
  imp(source)->setTransform(m);
  PnDbNetworkPartDef* target = newDefinition(L"Target");
  OxDb3dSolid solid;
  EXPECT_EQ(target->getBodySolid(&solid), Oxad::eNullObjectId);  // no block: nothing kept
  ASSERT_EQ(imp(target)->copyFrom(imp(source)), Oxad::eOk);
  // The copy brings the block id but no body. The target has to build its own from that block when
  // it is asked for one.
  EXPECT_FALSE(imp(target)->hasKeptBody());
  EXPECT_EQ(target->getPartRecord()->getFieldCount(), 1);
  EXPECT_EQ(target->getBlockId(), body);
  EXPECT_TRUE(imp(target)->getTransform().isEqualTo(m));
  // A part record is not a definition, so the copy is refused by the class of its source.
  EXPECT_EQ(imp(target)->copyFrom(source->getPartRecord()), Oxad::eInvalidInput);
  source->close();
  target->close();
}

TEST_F(PartDefTest, DrawingAuditReachesTheViewDefinitionOfEveryDefinition) {
  PnDbNetworkPartDef* definition = newDefinition(L"Manhole");
  definition->getViewDefForWrite()->setDomain(PnDomain::eStructure);
  // The definition is closed first, so that the audit can open it.
  definition->close();
  OxDbAuditInfo report(false);
  db.audit(&report);
  // The first audit only reports. Because it leaves the error in place, the second one, made with
  // true, still finds it and counts one fix.
  EXPECT_EQ(report.numErrors(), 1);
  OxDbAuditInfo fix(true);
  db.audit(&fix);
  EXPECT_EQ(fix.numFixes(), 1);
}

}  // namespace

// A shape set through the view definition is part of the definition's state: aborting the
// transaction that set it gives the definition back its old shapes, for a pipe definition
// (whose shapes are filed) and for a structure definition alike.
TEST_F(PartDefTest, AbortingATransactionRestoresTheViewDefinitionsShapes) {
  for (const int domain : {PnDomain::ePipe, PnDomain::eStructure}) {
    SCOPED_TRACE(domain);
    OxDbObjectId id;
    {
      // The two rounds of the loop share one database, so each needs a definition name of its own.
      PnDbNetworkPartDef* definition = newDefinition(domain == PnDomain::ePipe ? L"Pipe shapes" : L"Structure shapes", &id);
      ASSERT_EQ(definition->getViewDefForWrite()->setDomain(domain), Oxad::eOk);
      EvCurveSet circle;
      circle.addCircle(OxGeCircArc3d(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, 0.225), 1);
      ASSERT_EQ(definition->getViewDefForWrite()->setShape(&circle), Oxad::eOk);
      // The one-circle shape is set and closed before the transaction starts, which makes it the
      // state that the abort must return to.
      definition->close();
    }
    OxDbTransactionManager* transactions = db.transactionManager();
    transactions->startTransaction();
    {
      // The inner scope closes the definition before the transaction is aborted.
      EvWriteScope<PnDbNetworkPartDef> definition(id);
      ASSERT_TRUE(definition.isOpen());
      EvCurveSet two;
      two.addLine(OxGeLineSeg3d(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0)), 1);
      two.addLine(OxGeLineSeg3d(OxGePoint3d(1, 0, 0), OxGePoint3d(1, 1, 0)), 1);
      ASSERT_EQ(definition->getViewDefForWrite()->setShape(&two), Oxad::eOk);
      ASSERT_EQ(definition->getViewDefForWrite()->setSecondShape(&two), Oxad::eOk);
      // Shows that the change was really in place. Without it, the count of 1 after the abort
      // could also mean that the new shape was never set.
      EXPECT_EQ(definition->getViewDef()->getShape()->contentCount(), 2);
    }
    ASSERT_EQ(transactions->abortTransaction(), Oxad::eOk);
    EvReadScope<PnDbNetworkPartDef> definition(id);
    ASSERT_TRUE(definition.isOpen());
    ASSERT_NE(definition->getViewDef()->getShape(), nullptr);
    EXPECT_EQ(definition->getViewDef()->getShape()->contentCount(), 1);
    // The second shape was first set inside the transaction, so after the abort it must be empty
    // again. It is still returned as an object with no content.
    EXPECT_EQ(definition->getViewDef()->getSecondShape()->contentCount(), 0);
  }
}
