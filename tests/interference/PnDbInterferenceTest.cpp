// The interference object: its solid and location, names, attributes, refresh after edits and reads, erase and undo.
#include <gtest/gtest.h>

#include <filesystem>

#include "PnInterferenceTestSupport.h"
#include "interference/PnImpInterference.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxGeMatrix3d.h"
#include "pnv/PnAttribute.h"
#include "win/ScratchFolder.h"

namespace {

using pntest::InterferenceDrawing;
namespace Attr = PnInterferenceAttribute;

// Two overlapping structures of the network "Storm", "MH-3" and "MH-4", and a check that
// found their clash.
class InterferenceTest : public InterferenceDrawing {
protected:
  // Both boxes are 2 wide and centred on their x, so they span -1..1 and 0.5..2.5 and overlap in
  // 0.5..1. The network is checked against itself, which gives this one pair. The count is
  // asserted before front(), which needs a list that is not empty.
  void SetUp() override {
    InterferenceDrawing::SetUp();
    nameInterferences();
    net = network(L"Storm");
    a = boxAt(net, L"MH-3", {0, 0, 10}, 2.0, 2.0, 2.0);
    b = boxAt(net, L"MH-4", {1.5, 0, 10}, 2.0, 2.0, 2.0);
    int count = 0;
    int status = -1;
    createInterferenceCheck(status, definitionOf(net, net), checkId, count, &db, false);
    ASSERT_EQ(status, Oxad::eOk);
    ASSERT_EQ(count, 1);
    interference = interferencesOf(checkId).front();
  }
  // The structure is open for write only inside this function. A failed ASSERT here leaves just
  // the helper; the calling test goes on.
  static void moveTo(const OxDbObjectId& structureId, const OxGePoint3d& at) {
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForWrite);
    ASSERT_EQ(structure->setLocation(at), Oxad::eOk);
  }
  // a is the interference's part one and b its part two, an order the tests on names and on
  // reading back rely on.
  OxDbObjectId net, a, b, checkId, interference;
};

}  // namespace

TEST_F(InterferenceTest, TheLocationIsTheCentreOfTheSolidAndTheSolidIsHandedOutAsACopy) {
  // With b reaching from 0.5 and a up to 1, the centre in x is (0.5 + 1) / 2 = 0.75. The z of 9
  // lies one below the structures' 10, as the boxes reach down 2 from their location.
  PnOpenedObject<PnDbInterference> opened(interference, OxDb::kForWrite);
  // The overlap of x -1..1 with 0.5..2.5.
  EXPECT_TRUE(opened->getLocation().isEqualTo({0.75, 0, 9}, OxGeTol(1e-6, 1e-6)));
  auto solid = std::make_unique<OxDb3dSolid>();
  // The box is given by a corner and its sizes, so its centre is 10 + 2/2, 20 + 4/2, 30 + 6/2,
  // which is 11, 22, 33.
  solid->setBody(GkiBody::box(10, 20, 30, 2, 4, 6));
  // Ownership of the solid passes to the interference, and the local pointer is null afterwards.
  ASSERT_EQ(opened->setSolid(std::move(solid)), Oxad::eOk);
  EXPECT_EQ(opened->getLocation(), OxGePoint3d(11, 22, 33));
  std::unique_ptr<OxDb3dSolid> copy = opened->getSolid();
  ASSERT_NE(copy, nullptr);
  // Shifts only the copy. If getSolid handed out the inner solid, the extents read next would be
  // centred on x 111.
  copy->transformBy(OxGeMatrix3d::translation({100, 0, 0}));
  OxGeExtents3d extents;
  ASSERT_EQ(opened->getGeomExtents(extents), Oxad::eOk);
  EXPECT_EQ(extents.center(), OxGePoint3d(11, 22, 33));
  // Without a solid there are no extents, and the location stays.
  ASSERT_EQ(opened->setSolid(nullptr), Oxad::eOk);
  EXPECT_EQ(opened->getGeomExtents(extents), Oxad::eNullExtents);
  EXPECT_EQ(opened->getLocation(), OxGePoint3d(11, 22, 33));
  EXPECT_EQ(opened->getSolid(), nullptr);
}

TEST_F(InterferenceTest, MovingOrCopyingItDoesNothing) {
  OxGePoint3d before;
  {
    PnOpenedObject<PnDbInterference> opened(interference, OxDb::kForWrite);
    before = opened->getLocation();
    // Both calls report success although they change nothing, so a caller can't tell from the
    // status that the move was ignored.
    EXPECT_EQ(opened->transformBy(OxGeMatrix3d::translation({5, 5, 0})), Oxad::eOk);
    EXPECT_EQ(opened->setLocation({9, 9, 9}), Oxad::eOk);
    EXPECT_EQ(opened->getLocation(), before);
  }
  const std::size_t objects = db.numObjects();
  OxDbIdMapping map;
  // The clone also succeeds without adding an object, for the interference and for its check
  // alike.
  ASSERT_EQ(db.deepCloneObjects({interference, checkId}, db.modelSpaceId(), map), Oxad::eOk);
  EXPECT_EQ(db.numObjects(), objects);
}

TEST_F(InterferenceTest, ItsNameIsUniqueAmongTheDrawingsInterferences) {
  PnOpenedObject<PnDbInterference> opened(interference, OxDb::kForWrite);
  const EvRmCString name = opened->getName();
  // rfind with position 0 can match only at the start, so this tests for the prefix.
  EXPECT_EQ(name.rfind(L"Clash ", 0), 0u);
  // The interference's own current name counts as taken too, so setting it again is a duplicate
  // and not a silent success.
  EXPECT_EQ(opened->setName(name), Oxad::eDuplicateRecordName);
  EXPECT_FALSE(opened->isNameUnused(name));
  EXPECT_EQ(opened->setName(L"clash"), Oxad::eOk);
  EXPECT_EQ(opened->getName(), L"clash");
  // The name in use is now "clash", and "Clash" is still free: names are compared with regard to
  // case.
  EXPECT_TRUE(opened->isNameUnused(L"Clash"));
}

TEST_F(InterferenceTest, PartNamesReadWithTheirNetworkAndTheCheckByName) {
  PnOpenedObject<PnDbInterference> opened(interference, OxDb::kForRead);
  const auto text = [&](std::uint32_t id) {
    PnAttribute value(id);
    return opened->getAttribute(value, nullptr) != 0 ? std::wstring(value.text()) : std::wstring(L"<none>");
  };
  // The network part name joins the part's name and its network's with a slash and a space; the
  // plain part names below leave the network out.
  EXPECT_EQ(text(Attr::kSourceNetworkPartName), L"MH-3/ Storm");
  EXPECT_EQ(text(Attr::kTargetNetworkPartName), L"MH-4/ Storm");
  EXPECT_EQ(text(Attr::kPartOneName), L"MH-3");
  EXPECT_EQ(text(Attr::kPartTwoName), L"MH-4");
  EXPECT_EQ(text(Attr::kCheckName), L"Run");
  PnAttribute location(Attr::kLocation);
  ASSERT_EQ(opened->getAttribute(location, nullptr), 1);
  EXPECT_EQ(location.pointValue(), opened->getLocation());
  EvRmCString summary;
  ASSERT_EQ(opened->getSummaryText(summary), Oxad::eOk);
  // Only the presence of both names is tested, so the wording of the summary is free to change.
  EXPECT_NE(summary.find(opened->getName()), std::wstring::npos);
  EXPECT_NE(summary.find(L"Run"), std::wstring::npos);
}

TEST_F(InterferenceTest, TheRecordRoundTripsAndTheSolidIsBuiltAgainWhenItIsRead) {
  OxGePoint3d location;
  EvRmCString name;
  {
    PnOpenedObject<PnDbInterference> opened(interference, OxDb::kForRead);
    location = opened->getLocation();
    name = opened->getName();
  }
  ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "interferences.oxd";
  ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  OxDbDatabase reread(false);
  ASSERT_EQ(reread.readVexFile(file), Oxad::eOk);
  // The drawing read back becomes the working database while its interferences are examined.
  oxdbHostApplicationServices()->setWorkingDatabase(&reread);
  std::vector<OxDbObjectId> ids;
  ASSERT_TRUE(PnDbInterference::collectInterferenceIds(ids, &reread));
  ASSERT_EQ(ids.size(), 1u);
  PnOpenedObject<PnDbInterference> read(ids.front(), OxDb::kForRead);
  EXPECT_EQ(read->getName(), name);
  EXPECT_TRUE(read->getLocation().isEqualTo(location));
  OxDbObjectId one;
  OxDbObjectId two;
  read->getPartOneId(one);
  read->getPartTwoId(two);
  // Object ids belong to one open database, so parts and check are compared by handle, which is
  // kept through saving and reading.
  EXPECT_EQ(one.handle(), a.handle());
  EXPECT_EQ(two.handle(), b.handle());
  OxDbObjectId owner;
  read->getInterferenceCheckId(owner);
  EXPECT_EQ(owner.handle(), checkId.handle());
  EXPECT_NE(read->getSolid(), nullptr);
  // The second database is destroyed when the test ends, so the working database must be set back
  // to the fixture's before that.
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(InterferenceTest, AnInterferenceWhosePartsNoLongerClashIsErasedWhenTheDrawingIsRead) {
  // Moved without a command's end: the interference is still there when the drawing is saved.
  moveTo(b, {10, 0, 10});
  // Makes sure the stale interference really goes into the file; otherwise the read would have
  // nothing to erase.
  ASSERT_FALSE(isErased(interference));
  ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "stale.oxd";
  ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  OxDbDatabase reread(false);
  ASSERT_EQ(reread.readVexFile(file), Oxad::eOk);
  oxdbHostApplicationServices()->setWorkingDatabase(&reread);
  std::vector<OxDbObjectId> ids;
  // False here means that no interference was found in the drawing.
  EXPECT_FALSE(PnDbInterference::collectInterferenceIds(ids, &reread));
  std::vector<OxDbObjectId> checks;
  ASSERT_TRUE(PnDbInterferenceCheck::collectInterferenceCheckIds(checks, &reread));
  PnOpenedObject<PnDbInterferenceCheck> check(checks.front(), OxDb::kForRead);
  EXPECT_EQ(check->getInterferenceCount(), 0);
  // The check itself survives the read with an empty list, and is marked out of date because it
  // lost its result.
  EXPECT_TRUE(check->isOutOfDate());
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(InterferenceTest, ACommandThatEditedAPartRefreshesItOrErasesIt) {
  // Still clashing: it stays, with the solid of the new overlap.
  oxedEditor()->commandWillStart(L"MOVE");
  moveTo(b, {1.0, 0, 10});
  oxedEditor()->commandEnded(L"MOVE");
  ASSERT_FALSE(isErased(interference));
  {
    PnOpenedObject<PnDbInterference> opened(interference, OxDb::kForRead);
    // With b at x 1 its box spans 0..2, so the overlap with -1..1 is 0..1 and its centre 0.5.
    EXPECT_TRUE(opened->getLocation().isEqualTo({0.5, 0, 9}, OxGeTol(1e-6, 1e-6)));
  }
  oxedEditor()->commandWillStart(L"MOVE");
  // At x 10 the box spans 9..11, well clear of the other part's -1..1.
  moveTo(b, {10, 0, 10});
  // The move alone erases nothing; the work is held back until the command has ended.
  EXPECT_FALSE(isErased(interference));
  oxedEditor()->commandEnded(L"MOVE");
  EXPECT_TRUE(isErased(interference));
  EXPECT_EQ(interferencesOf(checkId).size(), 0u);
  EXPECT_TRUE(isOutOfDate(checkId));
}

TEST_F(InterferenceTest, ErasingAPartErasesItAndTheCheckDelistsIt) {
  // No command is started or ended here: erasing a part takes the interference with it at once,
  // unlike a move.
  erase(a);
  EXPECT_TRUE(isErased(interference));
  EXPECT_TRUE(interferencesOf(checkId).empty());
  EXPECT_TRUE(isOutOfDate(checkId));
}

TEST_F(InterferenceTest, AnUndoneEraseListsItAgain) {
  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  erase(interference);
  EXPECT_TRUE(interferencesOf(checkId).empty());
  // Aborting rolls back the erase together with the check's list, so the interference must be
  // there exactly once, not missing or listed twice.
  ASSERT_EQ(transactions->abortTransaction(), Oxad::eOk);
  EXPECT_FALSE(isErased(interference));
  EXPECT_EQ(interferencesOf(checkId), (std::vector<OxDbObjectId>{interference}));
  // Unerasing lists it again too.
  erase(interference);
  {
    PnDbInterference* opened = nullptr;
    // The last argument allows an erased object to be opened. The object is held by a plain
    // pointer here, so it has to be closed by hand.
    ASSERT_EQ(PnDbInterference::open(opened, interference, OxDb::kForWrite, true), Oxad::eOk);
    // Passing false takes the erase back.
    ASSERT_EQ(opened->erase(false), Oxad::eOk);
    opened->close();
  }
  EXPECT_EQ(interferencesOf(checkId), (std::vector<OxDbObjectId>{interference}));
}

TEST_F(InterferenceTest, WithoutACheckItIsErasedAllTheSame) {
  {
    PnOpenedObject<PnDbInterference> opened(interference, OxDb::kForWrite);
    // Cuts the link from the interference to its check only; the check's own list keeps the entry,
    // as the end of the test shows.
    ASSERT_EQ(opened->clearInterferenceCheckId(), Oxad::eOk);
    // Without a check to refer to, the update reports false.
    EXPECT_FALSE(opened->update());
  }
  erase(interference);
  EXPECT_TRUE(isErased(interference));
  // The check was not told.
  EXPECT_EQ(interferencesOf(checkId), (std::vector<OxDbObjectId>{interference}));
}

TEST_F(InterferenceTest, ExchangeFilesAreRefusedAndTheStyleMustNotBeNull) {
  // This object is made on its own and never added to a database.
  PnDbInterference made;
  OxDbDxfTextFiler file;
  EXPECT_EQ(made.dxfOutFields(&file), Oxad::eNotImplemented);
  EXPECT_EQ(made.dxfInFields(&file), Oxad::eBadDxfSequence);
  // Reading also leaves the error on the filer, besides returning it.
  EXPECT_EQ(file.filerStatus(), Oxad::eBadDxfSequence);
  EXPECT_EQ(made.setStyleId(OxDbObjectId::kNull), Oxad::eNullObjectId);
  // Only null is refused: the id of a check, which is no style, is accepted and handed back as
  // given.
  EXPECT_EQ(made.setStyleId(checkId), Oxad::eOk);
  EXPECT_EQ(made.getStyleId(), checkId);
  EXPECT_EQ(PnDbInterference::getObjectType(), 11);
}
