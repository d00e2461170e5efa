// The network's id lists, name, locked copies and erase with its parts.
#include <gtest/gtest.h>

#include "PnNetworkTestSupport.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvEntityFlags.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvTextConversion.h"
#include "win/WinGuid.h"

namespace {

using Network = PnDbNetwork;

// Exercises the network's pipe and structure id lists and what depends on them: the name check,
// locked copies, erasing, opening by id, dependent notifications, the listing and refreshing. The
// tests build objects in the fixture's drawing, act on them through opened handles, and often
// compare the stored lists behind networkImp with what the public methods report. Those two can
// differ, because stored lists keep erased and null ids that getters filter out. Where an object
// is opened or erased again later, its write opening sits in an inner block so that it ends first.
class NetworkListsTest : public pntest::NetworkDrawing {};

TEST_F(NetworkListsTest, APipeIsListedOnceAndRemovingAnAbsentIdChangesNothing) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipe({0, 0, 0}, {1, 0, 0});
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    ASSERT_EQ(opened->addPipeId(pipe), Oxad::eOk);
    // Adding a listed pipe again reports success, so eOk does not tell a caller that the list
    // grew.
    ASSERT_EQ(opened->addPipeId(pipe), Oxad::eOk);
    EXPECT_FALSE(opened->removePipeId(addPart()));
  }
  EXPECT_EQ(networkImp(network)->storedPipeIds(), std::vector<OxDbObjectId>{pipe});
  // Without write access nothing is added.
  PnOpenedObject<Network> reading(network, OxDb::kForRead);
  // The id is a new pipe, so the refusal comes from the missing write access and not from a
  // duplicate.
  EXPECT_EQ(reading->addPipeId(addPipe({0, 0, 0}, {2, 0, 0})), Oxad::eNotOpenForWrite);
  EXPECT_EQ(networkImp(network)->storedPipeIds().size(), 1u);
}

TEST_F(NetworkListsTest, AnIdInBothListsIsRemovedFromThePipeListOnly) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId part = addStructure({0, 0, 5}, 0, 6, 4);
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    // The pipe list accepts this id although it belongs to a structure, which is how one id comes
    // to be in both lists.
    opened->addPipeId(part);
    opened->addStructureId(part);
    // One call takes out one entry: the pipe list is tried first, and a hit there leaves the
    // structure list alone.
    ASSERT_EQ(opened->removePartId(part), Oxad::eOk);
  }
  EXPECT_TRUE(networkImp(network)->storedPipeIds().empty());
  EXPECT_EQ(networkImp(network)->storedStructureIds(), std::vector<OxDbObjectId>{part});
}

TEST_F(NetworkListsTest, ReadersGetOnlyLiveIdsAndTheStoredListStays) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId first = addPipeTo(network, L"P1");
  const OxDbObjectId erased = addPipeTo(network, L"P2");
  const OxDbObjectId last = addPipeTo(network, L"P3");
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    // A null id is stored like any other and becomes the fourth entry; it is the getters that
    // leave it out.
    opened->addPipeId(OxDbObjectId::kNull);
  }
  {
    // A pipe erased without leaving the list (an erased pipe leaves its own network's).
    PnOpenedObject<PnDbNetworkPartBase> part(erased, OxDb::kForWrite);
    part->setNetworkId(OxDbObjectId::kNull);
  }
  erase(erased);
  // Starts with an unrelated id to show that getPipeIds replaces the vector's content instead of
  // appending to it.
  std::vector<OxDbObjectId> ids{addPart()};
  {
    PnOpenedObject<Network> opened(network, OxDb::kForRead);
    opened->getPipeIds(ids);
    // Membership is answered from the stored list, so an erased pipe still counts as listed even
    // though getPipeIds skips it.
    EXPECT_TRUE(opened->listsPipe(erased));
  }
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{first, last}));
  EXPECT_EQ(networkImp(network)->storedPipeIds(),
            (std::vector<OxDbObjectId>{first, erased, last, OxDbObjectId::kNull}));
  // Parts: pipes, then structures.
  const OxDbObjectId structure = addStructureTo(network, L"S1", 5.0);
  PnOpenedObject<Network> opened(network, OxDb::kForRead);
  // The vector still holds first and last from the earlier call; they appear once in the result
  // because getPartIds replaces the content as well.
  opened->getPartIds(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{first, last, structure}));
}

TEST_F(NetworkListsTest, ALockedCopyRefusesEveryListEditWithoutAnAccessCheck) {
  const OxDbObjectId network = addNetwork(L"Shared");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  const OxDbObjectId structure = addStructureTo(network, L"S1", 5.0);
  // The parts have to be added before this point, since a locked network refuses additions.
  ASSERT_TRUE(PnvReferenceLock::setLocked(network, true));
  const OxDbObjectId other = addPipe({0, 0, 0}, {1, 1, 0});
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    EXPECT_EQ(opened->addPipeId(other), Oxad::eLockedReferenceCopy);
    EXPECT_EQ(opened->removePartId(pipe), Oxad::eLockedReferenceCopy);
    // This method returns a bool, so a refusal looks the same as an absent id; the stored list
    // checked below shows that the structure is still there.
    EXPECT_FALSE(opened->removeStructureId(structure));
    EXPECT_EQ(opened->eraseAllParts(), Oxad::eLockedReferenceCopy);
  }
  EXPECT_EQ(networkImp(network)->storedPipeIds(), std::vector<OxDbObjectId>{pipe});
  EXPECT_EQ(networkImp(network)->storedStructureIds(), std::vector<OxDbObjectId>{structure});
  // eraseAllParts must stop before touching the parts themselves, not just keep their ids in the
  // lists.
  EXPECT_TRUE(pipe.isValid());
  EXPECT_TRUE(structure.isValid());
  // Read-only openings too: the lock answers before the access check.
  PnOpenedObject<Network> reading(network, OxDb::kForRead);
  EXPECT_EQ(reading->addPipeId(other), Oxad::eLockedReferenceCopy);
  EXPECT_FALSE(reading->listsPipe(other));
}

TEST_F(NetworkListsTest, ANetworkNameIsNotUniqueWhenAnyNetworkHasItTheOwnOneIncluded) {
  const OxDbObjectId storm = addNetwork(L"Storm");
  addNetwork(L"Sanitary");
  PnOpenedObject<Network> opened(storm, OxDb::kForRead);
  // The opened network is not left out of the comparison, so asking about its current name gives
  // false.
  EXPECT_FALSE(opened->isNameUnique(L"Storm"));
  EXPECT_FALSE(opened->isNameUnique(L"Sanitary"));
  EXPECT_TRUE(opened->isNameUnique(L"storm")) << "names compare with case";
  EXPECT_TRUE(opened->isNameUnique(L"Water"));
}

TEST_F(NetworkListsTest, ErasingTheNetworkErasesItsPartsAndConnectorsAndRemembersTheirGuids) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  const OxDbObjectId structure = addStructureTo(network, L"S1", 5.0);
  OxDbObjectId connector;
  WinGuid pipeGuid;
  {
    PnOpenedObject<PnDbNetworkPart> part(pipe, OxDb::kForWrite);
    ASSERT_EQ(part->addConnectionSlot(), Oxad::eOk);
    // Both the connector id and the GUID are taken now, while the pipe is open, because the erase
    // below takes the pipe with it. The GUID is copied by value, so it does not depend on the
    // pipe's memory afterwards.
    connector = part->getConnectorId(1);
    pipeGuid = *part->getGuid();
  }
  ASSERT_TRUE(connector.isValid());
  erase(network);
  EXPECT_TRUE(pipe.isErased());
  EXPECT_TRUE(structure.isErased());
  EXPECT_TRUE(connector.isErased());
  const PnNetworkWorkingMaps& maps = networkImp(network)->workingMaps();
  const std::wstring text = PnvTextConversion::guidText(pipeGuid);
  ASSERT_EQ(maps.erasedGuidById.count(pipe), 1u);
  // The two maps mirror each other: id to GUID text, and the same text back to the id.
  EXPECT_EQ(maps.erasedGuidById.at(pipe), text);
  EXPECT_EQ(maps.erasedIdByGuid.at(text), pipe);
  // Two entries stand for the pipe and the structure. The connector is erased along with them but
  // is not remembered here.
  EXPECT_EQ(maps.erasedGuidById.size(), 2u);
  EXPECT_TRUE(networkImp(network)->storedPipeIds().empty());
  EXPECT_TRUE(networkImp(network)->storedStructureIds().empty());

  // Un-erasing the network brings none of them back.
  {
    PnDbNetwork* reopened = nullptr;
    // The network is erased at this point, so the last argument is needed to open it at all.
    ASSERT_EQ(PnDbNetwork::open(reopened, network, OxDb::kForWrite, true), Oxad::eOk);
    ASSERT_EQ(reopened->erase(false), Oxad::eOk);
    reopened->close();
  }
  // Restoring the network therefore does not undo the erase of its parts; they would have to be
  // un-erased on their own.
  EXPECT_TRUE(pipe.isErased());
  EXPECT_TRUE(structure.isErased());
}

TEST_F(NetworkListsTest, ErasingALockedCopyReleasesItsReferenceAndKeepsItsParts) {
  const OxDbObjectId network = addNetwork(L"Shared");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  ASSERT_TRUE(PnvReferenceLock::setLocked(network, true));
  erase(network);
  // The hook runs exactly once for the erase, and unlike with an unlocked network the pipe stays
  // alive.
  EXPECT_EQ(PnvReferenceLock::referenceHookCalls(network), 1);
  EXPECT_TRUE(pipe.isValid());
}

TEST_F(NetworkListsTest, OpeningByIdChecksTheClass) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipe({0, 0, 0}, {1, 0, 0});
  // A non-null dummy value proves that a failed open resets the pointer; left at null, the check
  // below would pass without any work by open. It must never be dereferenced.
  PnDbNetwork* opened = reinterpret_cast<PnDbNetwork*>(1);
  EXPECT_EQ(PnDbNetwork::open(opened, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  EXPECT_EQ(opened, nullptr);
  EXPECT_EQ(PnDbNetwork::open(opened, pipe, OxDb::kForRead), Oxad::eWrongObjectType);
  // The id and class are right here, so the missing transaction is the sole reason for the
  // failure; the same call succeeds once one is started.
  EXPECT_EQ(PnDbNetwork::openInTransaction(opened, network, OxDb::kForRead), Oxad::eNoActiveTransactions);
  db.transactionManager()->startTransaction();
  EXPECT_EQ(PnDbNetwork::openInTransaction(opened, network, OxDb::kForRead), Oxad::eOk);
  EXPECT_NE(opened, nullptr);
  // The pointer obtained inside the transaction is not closed by the test, whereas the plain open
  // below needs its own close.
  db.transactionManager()->endTransaction();
  PnDbNetworkBase* base = nullptr;
  // Opening through the base class accepts a network, so the class check allows derived types and
  // does not demand an exact match.
  EXPECT_EQ(PnDbNetworkBase::open(base, network, OxDb::kForRead), Oxad::eOk);
  base->close();
}

}  // namespace

namespace {

TEST_F(NetworkListsTest, DependentsReportedInABatchRegisterTheNetworkOnce) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId first = addPart();
  const OxDbObjectId second = addPart();
  PnBaseServices* services = getBaseServices();
  ASSERT_NE(services, nullptr);
  // Counts afresh on each call, looking just at entries whose first member is this network, so
  // registrations for other objects do not disturb the result.
  const auto registrations = [&] {
    return std::count_if(services->deferredRegistrations().begin(), services->deferredRegistrations().end(),
                         [&](const auto& entry) { return entry.first == network; });
  };
  PnOpenedObject<Network> opened(network, OxDb::kForWrite);
  PnOpenedObject<OxDbObject> a(first, OxDb::kForRead);
  PnOpenedObject<OxDbObject> b(second, OxDb::kForRead);
  opened->onDependentErased(a.get(), false);
  EXPECT_EQ(registrations(), 0) << "an un-erase is not kept";
  opened->onDependentModified(a.get());
  opened->onDependentErased(b.get(), true);
  opened->onDependentModified(a.get());
  // Three kept notifications, two modified and one erased, share a single registration.
  EXPECT_EQ(registrations(), 1);
  // Repeats are kept in the order they arrive: the first part was reported modified twice and is
  // listed twice.
  EXPECT_EQ(opened->pendingModified(), (std::vector<OxDbObjectId>{first, first}));
  EXPECT_EQ(opened->pendingErased(), std::vector<OxDbObjectId>{second});
}

TEST_F(NetworkListsTest, TheListingNamesTheNetworkItsDescriptionAndKind) {
  const OxDbObjectId network = addNetwork(L"Storm");
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    opened->setDescription(L"Rain water");
  }
  std::vector<std::wstring> lines;
  // The sink holds a reference to the local lines vector, so the previous sink has to be put back
  // before that vector goes away.
  const auto previous = OxEdCommandLine::setCaptureSink([&](const std::wstring& text) { lines.push_back(text); });
  {
    PnOpenedObject<Network> opened(network, OxDb::kForRead);
    opened->list();
  }
  OxEdCommandLine::setCaptureSink(previous);
  // Guards the iterator arithmetic below, which needs three lines, and also requires at least one
  // line ahead of them.
  ASSERT_GE(lines.size(), 4u);
  const std::vector<std::wstring> tail(lines.end() - 3, lines.end());
  // The labels come from the module's string resources, so the test follows their wording instead
  // of fixing it.
  EXPECT_EQ(tail[0], loadModuleString(1246) + L"Storm");
  EXPECT_EQ(tail[1], loadModuleString(1256) + L"Rain water");
  EXPECT_EQ(tail[2], loadModuleString(1249) + L"PnDbNetwork");
  WinGuid id;
  PnOpenedObject<Network> opened(network, OxDb::kForRead);
  EXPECT_EQ(opened->subGetClassID(id), Oxad::eOk);
  EXPECT_FALSE(id.isNull());
}

TEST_F(NetworkListsTest, RefreshingTouchesEveryListedPart) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    ASSERT_EQ(opened->refreshAllParts(), Oxad::eOk);
  }
  PnOpenedObject<PnDbPipe> touched(pipe, OxDb::kForRead);
  // The pipe was never opened for write by the test after being added, so the mark comes from
  // refreshAllParts reaching it through the network's list.
  EXPECT_TRUE(touched->isGraphicsModified());
  EXPECT_FALSE(PnvEntityFlags::firstFlag(touched.get()));
}

}  // namespace
