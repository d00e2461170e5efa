// The interference check object: criteria, defaults, filing, notices from its networks, erasing and its attribute bin.
#include <gtest/gtest.h>

#include <filesystem>

#include "PnInterferenceTestSupport.h"
#include "ev/EvObjectRegistry.h"
#include "ev/EvReferenceCollector.h"
#include "interference/PnImpInterferenceCheck.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxDbUndoFiler.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnvDrawingUnits.h"
#include "win/ScratchFolder.h"

namespace {

using pntest::InterferenceDrawing;
namespace Attr = PnInterferenceCheckAttribute;

// Exercises the interference check object against a small drawing: one network holding two
// overlapping boxes, so that a check of the network with itself finds a single clash. Most tests
// call runCheck() first and then change, erase, save or reopen what it made. Others use a bare
// check or its implementation object with a filer, to reach criteria, record layout and refusals
// without a run. Objects are opened in short blocks so that they are closed again before the next
// step needs them, and the object ids created in SetUp are shared by the tests.
class CheckTest : public InterferenceDrawing {
protected:
  void SetUp() override {
    InterferenceDrawing::SetUp();
    net = network(L"Storm");
    // Both boxes are 2 units a side and stand 1 unit apart along x, so they share half their
    // volume and the check has exactly one pair to find.
    a = boxAt(net, L"A", {0, 0, 10}, 2.0, 2.0, 2.0);
    b = boxAt(net, L"B", {1, 0, 10}, 2.0, 2.0, 2.0);
  }
  // Checks the network against itself, the same id serving as source and target. The status is
  // compared with EXPECT because ASSERT cannot be used in a function that returns a value.
  OxDbObjectId runCheck() {
    OxDbObjectId checkId;
    int count = 0;
    int status = -1;
    createInterferenceCheck(status, definitionOf(net, net), checkId, count, &db, false);
    EXPECT_EQ(status, Oxad::eOk);
    return checkId;
  }
  // A second check of the network, with a clearance: it finds the same clash.
  OxDbObjectId runCheckOfOtherCriteria() {
    PnInterferenceCheckDefinition definition = definitionOf(net, net);
    definition.criteria.applyProximity = true;
    definition.criteria.proximityDistance = 0.1;
    OxDbObjectId checkId;
    int count = 0;
    int status = -1;
    createInterferenceCheck(status, definition, checkId, count, &db, false);
    EXPECT_EQ(status, Oxad::eOk);
    return checkId;
  }
  // SetUp fills the first three; live stays null except in the test on unerasing.
  OxDbObjectId net, a, b, live;
};

// A value object that has no number to give.
class NoNumber : public PnAttributeValueObject {
public:
  // Answering false stands for a value that exists but cannot be read, which is a different path
  // from an attribute that is absent.
  bool getReal(double&) const override { return false; }
};

// The mode decides which number counts in a comparison: the distance in mode 0, the scale factor
// in mode 1.
PnProximityCriteria criteriaOf(bool apply, std::uint32_t mode, double distance, double factor) {
  PnProximityCriteria criteria;
  criteria.applyProximity = apply;
  criteria.proximityMode = mode;
  criteria.proximityDistance = distance;
  criteria.proximityScaleFactor = factor;
  return criteria;
}

}  // namespace

// Mode 7 is treated like mode 1: distances 1 and 9 are equal as long as both factors are 2. A
// different mode or a different apply flag makes criteria unequal even when both numbers agree.
TEST(ProximityCriteria, EqualityComparesOnlyTheValueTheModeUses) {
  struct Case {
    PnProximityCriteria a;
    PnProximityCriteria b;
    bool equal;
  } cases[] = {
      {criteriaOf(true, 0, 1.0, 2.0), criteriaOf(true, 0, 1.0, 5.0), true},
      {criteriaOf(true, 0, 1.0, 2.0), criteriaOf(true, 0, 1.5, 2.0), false},
      {criteriaOf(true, 1, 1.0, 2.0), criteriaOf(true, 1, 9.0, 2.0), true},
      {criteriaOf(true, 1, 1.0, 2.0), criteriaOf(true, 1, 1.0, 2.5), false},
      {criteriaOf(true, 7, 1.0, 2.0), criteriaOf(true, 7, 9.0, 2.0), true},
      {criteriaOf(true, 0, 1.0, 2.0), criteriaOf(false, 0, 1.0, 2.0), false},
      {criteriaOf(true, 0, 1.0, 2.0), criteriaOf(true, 1, 1.0, 2.0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(areProximityCriteriaEqual(c.a, c.b), c.equal);
}

TEST_F(CheckTest, CriteriaThatCannotBeReadKeepThePresetsAndAnswerNothingToChooseFrom) {
  PnDbInterferenceCheck check;
  // Values unlike the class's own presets, so a failed read that overwrote them would show.
  PnProximityCriteria criteria = criteriaOf(true, 1, 4.0, 5.0);
  EXPECT_EQ(check.getCriteria(criteria), Oxad::eNothingToChooseFrom);
  EXPECT_TRUE(areProximityCriteriaEqual(criteria, criteriaOf(true, 1, 4.0, 5.0)));
  // Compared separately, because in mode 1 the equality above ignores the distance.
  EXPECT_EQ(criteria.proximityDistance, 4.0);

  // Both numbers are stored and come back, although mode 0 uses the distance alone.
  ASSERT_EQ(check.setCriteria(criteriaOf(true, 0, 0.5, 3.0)), Oxad::eOk);
  ASSERT_EQ(check.getCriteria(criteria), Oxad::eOk);
  EXPECT_TRUE(criteria.applyProximity);
  EXPECT_EQ(criteria.proximityDistance, 0.5);
  EXPECT_EQ(criteria.proximityScaleFactor, 3.0);

  // A distance held by a value object that gives no number cannot be read either.
  PnAttribute computed(Attr::kDistance);
  computed.setValueObject(std::make_shared<NoNumber>());
  // setAttribute answers 1 when it takes a value and 0 when it refuses, not an error status.
  ASSERT_EQ(check.setAttribute(computed, nullptr), 1);
  PnProximityCriteria preset;
  EXPECT_EQ(check.getCriteria(preset), Oxad::eNothingToChooseFrom);
  // A newly made criteria object starts with a distance of 10, and the failed read leaves it
  // there.
  EXPECT_EQ(preset.proximityDistance, 10.0);
}

// The default follows the drawing's unit: 10 feet are 120 inches, while metric drawings get a
// round 3 metres, or 3000 millimetres, rather than 10 feet converted.
TEST_F(CheckTest, DefaultCriteriaAreTenFeetOrThreeMetresInDrawingUnits) {
  struct Case {
    int unit;
    double distance;
  } cases[] = {{PnvLinearUnit::eFeet, 10.0}, {PnvLinearUnit::eInches, 120.0}, {PnvLinearUnit::eMeters, 3.0},
               {PnvLinearUnit::eMillimeters, 3000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    OxDbDatabase drawing;
    PnvDrawingUnits::setDrawingUnit(&drawing, c.unit);
    PnDbInterferenceCheck check;
    ASSERT_EQ(check.setDefaultCriteria(&drawing), Oxad::eOk);
    // Each field starts with something other than the expected default, so a read that left one
    // untouched would fail below.
    PnProximityCriteria criteria = criteriaOf(true, 1, 0.0, 0.0);
    ASSERT_EQ(check.getCriteria(criteria), Oxad::eOk);
    EXPECT_FALSE(criteria.applyProximity);
    EXPECT_EQ(criteria.proximityMode, PnProximityCriteria::kDistanceMode);
    EXPECT_NEAR(criteria.proximityDistance, c.distance, 1e-9);
    EXPECT_EQ(criteria.proximityScaleFactor, 2.0);
  }
}

TEST_F(CheckTest, TheRecordRoundTripsThroughADrawingFile) {
  const OxDbObjectId checkId = runCheck();
  {
    // The block closes the check before the drawing is saved.
    PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForWrite);
    check->setDescription(L"Storm against itself");
    check->setOutOfDate(true);
    check->setCriteria(criteriaOf(true, 1, 0.75, 1.5));
  }
  std::vector<OxDbObjectId> interferences = interferencesOf(checkId);
  ASSERT_EQ(interferences.size(), 1u);
  ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "checks.oxd";
  ASSERT_EQ(db.saveAs(file), Oxad::eOk);

  OxDbDatabase reread(false);
  ASSERT_EQ(reread.readVexFile(file), Oxad::eOk);
  // The objects read back belong to the second database, so it is the working one until the end of
  // the test, when the fixture's is put back.
  oxdbHostApplicationServices()->setWorkingDatabase(&reread);
  std::vector<OxDbObjectId> checks;
  ASSERT_TRUE(PnDbInterferenceCheck::collectInterferenceCheckIds(checks, &reread));
  ASSERT_EQ(checks.size(), 1u);
  PnOpenedObject<PnDbInterferenceCheck> check(checks.front(), OxDb::kForRead);
  EXPECT_EQ(check->getName(), L"Run");
  EXPECT_EQ(check->getDescription(), L"Storm against itself");
  EXPECT_TRUE(check->isOutOfDate());
  PnProximityCriteria criteria;
  ASSERT_EQ(check->getCriteria(criteria), Oxad::eOk);
  // Passes with a distance of 0.0 against the stored 0.75, since mode 1 compares the factor only.
  // The next line therefore checks the distance itself.
  EXPECT_TRUE(areProximityCriteriaEqual(criteria, criteriaOf(true, 1, 0.0, 1.5)));
  EXPECT_EQ(criteria.proximityDistance, 0.75);
  OxDbObjectId source;
  OxDbObjectId target;
  check->getNetworkIds(source, target);
  // Ids belong to the database they were opened in, so objects of the two databases are matched by
  // handle, which the file keeps.
  EXPECT_EQ(source.handle(), net.handle());
  EXPECT_EQ(target.handle(), net.handle());
  std::vector<OxDbObjectId> read;
  check->getInterferenceIds(read);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.front().handle(), interferences.front().handle());
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(CheckTest, ACountLargerThanTheRecordIsAFilerErrorAndNothingIsListed) {
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  // The record starts with the fields of the base part. They have to be written first, or the
  // reader would not find the count where it expects it.
  PnImpGeo().vexOutFields(&filer, 1214);
  // Announces a million entries and supplies one. The reader has to refuse this rather than keep
  // the one entry it could get.
  filer.writeUInt32(1000000);
  filer.writeHardPointerId(a);
  filer.reset();
  PnImpInterferenceCheck read;
  // Listed beforehand, so the empty list after the failure shows that reading dropped the old
  // entries too.
  read.addInterferenceId(b);
  EXPECT_EQ(read.vexInFields(&filer, 1214), Oxad::eFilerError);
  EXPECT_TRUE(read.interferenceIds().empty());
  EXPECT_TRUE(read.sourceNetworkId().isNull());

  // A record that ends after the list stops at the first item missing: the networks and
  // the flag keep what they were.
  OxDbMemoryFiler shortened(OxDb::kFileFiler);
  PnImpGeo().vexOutFields(&shortened, 1214);
  shortened.writeUInt32(2);
  shortened.writeHardPointerId(a);
  shortened.writeHardPointerId(b);
  // The source network is present but the target is missing. The source still reads as null
  // afterwards: the two are taken together or not at all.
  shortened.writeHardPointerId(net);
  shortened.reset();
  PnImpInterferenceCheck partly;
  // Set before reading so that a flag put back to false would be noticed.
  partly.setOutOfDate(true);
  EXPECT_NE(partly.vexInFields(&shortened, 1214), Oxad::eOk);
  EXPECT_EQ(partly.interferenceIds(), (std::vector<OxDbObjectId>{a, b}));
  EXPECT_TRUE(partly.sourceNetworkId().isNull());
  EXPECT_TRUE(partly.isOutOfDate());
}

TEST_F(CheckTest, RecordsOfVersions483To512TakeTheRenderMaterialOfTheirStyle) {
  const OxDbObjectId material = boxAt({}, L"Material stand-in", {50, 50, 0}, 1.0, 1.0, 1.0);
  OxDbObjectId mappingId;
  auto* mapping = new PnDbRenderMaterialMapping;
  ASSERT_EQ(db.addOxDbObject(mappingId, mapping), Oxad::eOk);
  ASSERT_EQ(mapping->setMaterialId(material), Oxad::eOk);
  mapping->close();
  // The range includes both ends: 483 and 512 take the material, their neighbours 482 and 513 do
  // not.
  for (const auto& [version, migrated] : {std::pair{std::int16_t{482}, false}, std::pair{std::int16_t{483}, true},
                                          std::pair{std::int16_t{512}, true}, std::pair{std::int16_t{513}, false}}) {
    SCOPED_TRACE(version);
    PnImpInterferenceCheck written;
    PnAttribute style(PnInterferenceFrameworkAttribute::kStyleId);
    style.setObjectIdValue(mappingId);
    // The style goes straight into the attribute bin, as the record needs only the id. Here
    // obtain() is used to get a bin to write to, while of() below may answer null.
    PnAttributeBin::obtain(&written)->setAttribute(style);
    OxDbUndoFiler filer;
    filer.setObjectVersion(version);
    ASSERT_EQ(written.vexOutFields(&filer, version), Oxad::eOk);
    filer.reset();
    PnImpInterferenceCheck read;
    ASSERT_EQ(read.vexInFields(&filer, version), Oxad::eOk);
    PnAttribute stored(PnInterferenceFrameworkAttribute::kRenderMaterial);
    const PnAttributeBin* bin = PnAttributeBin::of(&read);
    // The null test comes first because a record read without attributes may have no bin; stored
    // is compared only if the bin really gave a value.
    const bool has = bin != nullptr && bin->getAttribute(stored);
    EXPECT_EQ(has && stored.objectIdValue() == material, migrated);
  }
}

TEST_F(CheckTest, ExchangeFilesAreRefusedAndOtherExchangeFilersCarryTheMarkers) {
  PnDbInterferenceCheck check;
  OxDbDxfTextFiler file;
  EXPECT_EQ(check.dxfOutFields(&file), Oxad::eNotImplemented);
  // A refused write must leave no text behind, not even a marker.
  EXPECT_EQ(file.toText(), std::string());
  EXPECT_EQ(check.dxfInFields(&file), Oxad::eBadDxfSequence);
  // When reading, the refusal is also left on the filer, so a caller that looks only there sees
  // it.
  EXPECT_EQ(file.filerStatus(), Oxad::eBadDxfSequence);
}

TEST_F(CheckTest, TheClassIdIsWithheldDuringQuickSelection) {
  PnDbInterferenceCheck check;
  WinGuid id;
  EXPECT_EQ(check.subGetClassID(id), Oxad::eOk);
  // The class id is refused from this notice until the matching end notice, after which the same
  // id is given again.
  oxedEditor()->commandWillStart(L"QSELECT");
  WinGuid withheld;
  EXPECT_EQ(check.subGetClassID(withheld), Oxad::eRefusedInCommand);
  oxedEditor()->commandEnded(L"QSELECT");
  EXPECT_EQ(check.subGetClassID(withheld), Oxad::eOk);
  EXPECT_EQ(withheld, id);
}

TEST_F(CheckTest, AChangedNetworkPutsTheCheckOutOfDateAnErasedOneErasesItAtTheCommandsEnd) {
  const OxDbObjectId checkId = runCheck();
  ASSERT_FALSE(isOutOfDate(checkId));
  {
    PnOpenedObject<PnDbNetwork> changed(net, OxDb::kForWrite);
    ASSERT_EQ(changed->setDescription(L"changed"), Oxad::eOk);
  }
  EXPECT_TRUE(isOutOfDate(checkId));

  // Collected while the check is still there to be asked; afterwards only their own erased state
  // can be looked at.
  const std::vector<OxDbObjectId> interferences = interferencesOf(checkId);
  oxedEditor()->commandWillStart(L"ERASE");
  erase(net);
  // Erasing the network only marks the check for later. It and its interferences go when the
  // command's end is announced, so code running within the command still finds the check.
  EXPECT_FALSE(isErased(checkId));
  oxedEditor()->commandEnded(L"ERASE");
  EXPECT_TRUE(isErased(checkId));
  for (const OxDbObjectId& id : interferences) EXPECT_TRUE(isErased(id));
}

TEST_F(CheckTest, ACheckWithinOneNetworkNamesItOnce) {
  const OxDbObjectId checkId = runCheck();
  PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForRead);
  EvReferenceCollector collector;
  check->collectRelations(collector);
  // Source and target are the same network here, and the collector must hold it once, not twice.
  EXPECT_EQ(collector.idsOf(EvReferenceCollector::kThird), (std::vector<OxDbObjectId>{net}));
  // Both name attributes still answer, each with the one network's name.
  for (const std::uint32_t id : {Attr::kSourceNetworkName, Attr::kTargetNetworkName}) {
    PnAttribute name(id);
    ASSERT_EQ(check->getAttribute(name, nullptr), 1);
    EXPECT_EQ(name.text(), L"Storm");
  }
}

TEST_F(CheckTest, ErasingACheckErasesItsInterferencesAndAnAbortBringsAllBack) {
  const OxDbObjectId checkId = runCheck();
  const std::vector<OxDbObjectId> interferences = interferencesOf(checkId);
  ASSERT_EQ(interferences.size(), 1u);
  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  erase(checkId);
  // Unlike the erasing of a network, this takes effect at once and needs no command to end.
  EXPECT_TRUE(isErased(interferences.front()));
  ASSERT_EQ(transactions->abortTransaction(), Oxad::eOk);
  EXPECT_FALSE(isErased(checkId));
  EXPECT_FALSE(isErased(interferences.front()));
  // The abort restores the list as well as the erased states.
  EXPECT_EQ(interferencesOf(checkId), interferences);

  // Entries that are erased already, or name no interference, are dropped: the walk ends.
  {
    PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForWrite);
    check->addInterference(a);
    check->addInterference(a);
    // One interference from the run plus box a make 2: adding the same id again does not lengthen
    // the list.
    EXPECT_EQ(check->getInterferenceCount(), 2);
  }
  // An interference erased on its own leaves its check's list, so only box a remains there.
  erase(interferences.front());
  EXPECT_EQ(interferencesOf(checkId), (std::vector<OxDbObjectId>{a}));
  {
    PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForWrite);
    EXPECT_EQ(check->eraseInterferences(), Oxad::eOk);
    EXPECT_EQ(check->getInterferenceCount(), 0);
  }
  // Box a was dropped from the list but not erased, as it is a network part and no interference.
  EXPECT_FALSE(isErased(a));
}

TEST_F(CheckTest, TheNetworkNamesAreReadOnlyAndAnEmptyCheckHasNoExtents) {
  PnDbInterferenceCheck check;
  PnAttribute name(Attr::kSourceNetworkName);
  name.setText(L"other");
  // Answers 0 as the name is derived from the network. The read that follows replaces "other" with
  // an empty text, because this check has no network.
  EXPECT_EQ(check.setAttribute(name, nullptr), 0);
  ASSERT_EQ(check.getAttribute(name, nullptr), 1);
  EXPECT_EQ(name.text(), L"");
  PnAttribute description(PnCommonAttribute::kDescription);
  description.setText(L"about it");
  EXPECT_EQ(check.setAttribute(description, nullptr), 1);
  EXPECT_EQ(check.getDescription(), L"about it");
  OxGeExtents3d extents(OxGePoint3d(1, 2, 3), OxGePoint3d(4, 5, 6));
  EXPECT_EQ(check.getGeomExtents(extents), Oxad::eOk);
  // With nothing listed the call succeeds and leaves the caller's extents as they were, so eOk
  // alone does not mean that they were filled.
  EXPECT_EQ(extents.minPoint(), OxGePoint3d(1, 2, 3));
  EXPECT_EQ(check.setStyleId(a), Oxad::eInvalidInput);
  EXPECT_TRUE(check.getStyleId().isNull());
  std::vector<std::uint32_t> ids;
  check.listAttributeIds(ids);
  // Guards the subtraction below, which would wrap around for a shorter list.
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[ids.size() - 2], Attr::kSourceNetworkName);
  EXPECT_EQ(ids.back(), Attr::kTargetNetworkName);
}

TEST_F(CheckTest, UnerasingACheckKeepsTheInterferencesItLists) {
  const OxDbObjectId checkId = runCheck();
  const OxDbObjectId first = interferencesOf(checkId).front();
  erase(checkId);
  EXPECT_TRUE(isErased(first));
  // A live interference listed by the erased check stays when the check comes back.
  live = interferencesOf(runCheckOfOtherCriteria()).front();
  PnDbInterferenceCheck* check = nullptr;
  // The last argument lets an erased object be opened, which is needed both to add to its list and
  // to unerase it.
  ASSERT_EQ(PnDbInterferenceCheck::open(check, checkId, OxDb::kForWrite, true), Oxad::eOk);
  ASSERT_EQ(check->addInterference(live), Oxad::eOk);
  ASSERT_EQ(check->erase(false), Oxad::eOk);
  check->close();
  EXPECT_FALSE(isErased(live));
  // The first interference, erased along with the check, is not listed again. Unerasing revives
  // the check with what it lists now, whereas an aborted transaction restores the former state.
  EXPECT_EQ(interferencesOf(checkId), (std::vector<OxDbObjectId>{live}));
}

TEST_F(CheckTest, AMatchingCheckWhoseCriteriaDoNotReadIsNeitherTakenApartNorCleared) {
  const OxDbObjectId checkId = runCheck();
  const std::vector<OxDbObjectId> interferences = interferencesOf(checkId);
  {
    PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForWrite);
    check->setOutOfDate(true);
    // Without its distance the check's criteria no longer read, though its networks still match
    // the definition.
    PnAttributeBin::of(check->implementation())->removeAttribute(Attr::kDistance);
  }
  int status = 0;
  OxDbObjectId found;
  // The definition's criteria are the presets a failed read leaves.
  findOrCreateInterferenceCheck(status, found, definitionOf(net, net), &db);
  // Reported as no check at all, with a null id; the check found unreadable keeps its
  // interferences and its flag.
  EXPECT_EQ(status, PnInterferenceCheckStatus::kNoCheck);
  EXPECT_TRUE(found.isNull());
  EXPECT_EQ(interferencesOf(checkId), interferences);
  EXPECT_TRUE(isOutOfDate(checkId));
}

TEST_F(CheckTest, ARunOfANetworkThatDoesNotOpenAnswersTheOpenStatus) {
  const OxDbObjectId checkId = runCheck();
  int status = 0;
  runInterferenceCheck(status, checkId, definitionOf(OxDbObjectId::kNull, OxDbObjectId::kNull), &db, false);
  EXPECT_EQ(status, Oxad::eNullObjectId);
  // The source opens and the target id belongs to a box, so the answer is the wrong class rather
  // than a null id. Both statuses come from opening the networks.
  runInterferenceCheck(status, checkId, definitionOf(net, a), &db, false);
  EXPECT_EQ(status, Oxad::eNotThatKindOfClass);
}

TEST_F(CheckTest, TheDefaultNameComesFromThePipeSettingsTemplateAndItsCounter) {
  // The template sits in the drawing's settings and must be there before the default names are
  // asked for. Its first field is filled from the source network, its second from a counter.
  PnvDrawingSettings::setString(&db, PnDbInterferenceCheck::kNameTemplateNode, Attr::kNameTemplate,
                                L"Check of <[InterferenceCheckSourceNetworkName]> <[Next Counter]>");
  const OxDbObjectId checkId = runCheck();
  PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForRead);
  EvRmCString first;
  EvRmCString second;
  ASSERT_EQ(check->getDefaultName(first), Oxad::eOk);
  ASSERT_EQ(check->getDefaultName(second), Oxad::eOk);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the name and leaves the counter's value open.
  EXPECT_EQ(first.rfind(L"Check of Storm ", 0), 0u);
  EXPECT_NE(first, second) << "each default name takes the next counter";
  PnAttribute ids;
  ASSERT_TRUE(PnDbInterferenceCheck::getCheckSettingsAttributeIds(0, ids, &db));
  EXPECT_NE(std::find(ids.idList().begin(), ids.idList().end(), Attr::kDistance), ids.idList().end());
}
