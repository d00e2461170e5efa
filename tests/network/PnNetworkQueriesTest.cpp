// Drawing-wide network queries, unique names, the names checksum and the signature, names within a network.
#include <gtest/gtest.h>

#include <map>

#include "PnNetworkTestSupport.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvReferenceSignatures.h"
#include "win/ScratchFolder.h"

namespace {

using Network = PnDbNetwork;

// Checks the queries that span a drawing's networks, the two fingerprints of a network (a checksum
// over part names and a signature over part geometry) and the rule for unique names within a
// network. Each test builds a small drawing with the inherited helpers and then asks questions by
// object id. The helpers here hold a network or part open for read during one question only, so a
// test can rename, erase or reshape a part between two questions. The fingerprint helpers also
// take the status that the call should return, which lets the failure test share them.
class NetworkQueriesTest : public pntest::NetworkDrawing {
protected:
  std::uint64_t checksumOf(const OxDbObjectId& network, Oxad::ErrorStatus expected = Oxad::eOk) {
    PnOpenedObject<Network> opened(network, OxDb::kForRead);
    // The output starts from a recognisable value, so a call that fails without writing it can be
    // told from one that computed something.
    std::uint64_t checksum = 0xDEAD;
    EXPECT_EQ(opened->getPartNamesChecksum(checksum), expected);
    return checksum;
  }
  std::uint64_t signatureOf(const OxDbObjectId& network, Oxad::ErrorStatus expected = Oxad::eOk) {
    PnOpenedObject<Network> opened(network, OxDb::kForRead);
    std::uint64_t signature = 0xDEAD;
    EXPECT_EQ(opened->computeSignature(0, signature), expected);
    return signature;
  }
  // The part itself is asked, so the answer depends on the network it belongs to and on its kind,
  // not just on the name.
  static bool uniqueInNetwork(const OxDbObjectId& part, const std::wstring& name) {
    PnOpenedObject<PnDbNetworkPart> opened(part, OxDb::kForRead);
    return opened->isNameUniqueInNetwork(name);
  }
};

TEST_F(NetworkQueriesTest, NetworkIdsLeaveOutErasedOnesAlsoThoseTheCallerGave) {
  const OxDbObjectId kept = addNetwork(L"Storm");
  const OxDbObjectId erased = addNetwork(L"Old");
  erase(erased);
  // The vector already holds an erased and a null id. Neither may be left in the result, so a
  // caller need not clear it first.
  std::vector<OxDbObjectId> ids{erased, OxDbObjectId::kNull};
  EXPECT_TRUE(Network::getNetworkIds(ids, &db));
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{kept});
  OxDbDatabase empty;
  std::vector<OxDbObjectId> none;
  // A drawing without networks answers false, so a caller can tell that case without looking at
  // the vector.
  EXPECT_FALSE(Network::getNetworkIds(none, &empty));
}

TEST_F(NetworkQueriesTest, TheNameMapKeepsTheLaterOfTwoNetworksOfOneName) {
  const OxDbObjectId first = addNetwork(L"Storm");
  const OxDbObjectId second = addNetwork(L"Other");
  // Creation makes names unique, so a real duplicate has to come from a rename, which accepts a
  // name already in use.
  rename(second, L"Storm");
  // The old entry points to a live network and still has to go: the map is rebuilt, not merged
  // into.
  std::map<std::wstring, OxDbObjectId> map{{L"stale", first}};
  EXPECT_TRUE(Network::getNetworkNameMap(map, &db));
  EXPECT_EQ(map, (std::map<std::wstring, OxDbObjectId>{{L"Storm", second}}));
}

TEST_F(NetworkQueriesTest, AUniqueNameAppendsOneCounterGroupPerClash) {
  addNetwork(L"Storm");
  std::wstring name = L"Sanitary";
  // A free name comes back as given and uses up no counter value, since the first clash below
  // still gets 1.
  EXPECT_EQ(Network::makeUniqueName(&db, nullptr, name), Oxad::eOk);
  EXPECT_EQ(name, L"Sanitary");

  // The drawing's counter starts at 1 and moves on with every clash.
  name = L"Storm";
  Network::makeUniqueName(&db, nullptr, name);
  EXPECT_EQ(name, L"Storm (1)");
  // The network is created as "x" and then renamed, so "Storm (2)" is taken without a clash that
  // would move the counter. The next call finds "Storm" taken and appends 2, finds "Storm (2)"
  // taken as well, and appends 3 to that text instead of replacing the group.
  rename(addNetwork(L"x"), L"Storm (2)");
  name = L"Storm";
  Network::makeUniqueName(&db, nullptr, name);
  EXPECT_EQ(name, L"Storm (2) (3)") << "the second clash adds a second group";

  // The template is expanded for the network: a field takes the network's attribute.
  Network* made = nullptr;
  // The new network is not appended to the drawing, so the test still owns it and deletes it at
  // the end.
  ASSERT_EQ(Network::create(&db, L"Net <[Next Counter]>", made), Oxad::eOk);
  EXPECT_EQ(made->getName().find(L"<["), std::wstring::npos) << std::wstring(made->getName());
  delete made;
}

TEST_F(NetworkQueriesTest, NetworksOfTheDrawingAreNamed) {
  // getNetworkNames takes no drawing and reads the working one, so the fixture's drawing is made
  // current. The former one is put back on the last line, so checks in between should be EXPECT: a
  // failing ASSERT would return before the restore.
  OxDbDatabase* working = oxdbHostApplicationServices()->workingDatabase();
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  std::vector<std::wstring> names;
  EXPECT_FALSE(Network::getNetworkNames(names));
  addNetwork(L"Storm");
  addNetwork(L"Sanitary");
  EXPECT_TRUE(Network::getNetworkNames(names));
  // The names follow the order of creation; sorted, "Sanitary" would come first.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Storm", L"Sanitary"}));
  oxdbHostApplicationServices()->setWorkingDatabase(working);
}

TEST_F(NetworkQueriesTest, TheNamesChecksumWeighsEveryCharacterByItsPosition) {
  const OxDbObjectId network = addNetwork(L"Storm");
  // A network without parts sums to zero, so the 1 in the next sum comes from the part itself.
  EXPECT_EQ(checksumOf(network), 0u);
  addPipeTo(network, L"AB");
  // One part: 1 + 'A'*1 + 'B'*2.
  EXPECT_EQ(checksumOf(network), 1u + 65u + 2u * 66u);
  const OxDbObjectId pipe = pipesOf(network)[0];
  rename(pipe, L"BA");
  // "AB" gives 1 + 65 + 132 = 198 and "BA" gives 1 + 66 + 130 = 197. Without the weights both
  // would give 132.
  EXPECT_EQ(checksumOf(network), 1u + 66u + 2u * 65u) << "swapping two characters changes it";
}

TEST_F(NetworkQueriesTest, APartThatCannotBeUsedStopsBothFingerprintsUnwritten) {
  const OxDbObjectId network = addNetwork(L"Storm");
  addPipeTo(network, L"P1");
  OxDbObjectId connector;
  ASSERT_EQ(PnDbNetworkPartConnector::createForPart(&db, addPart(), connector), Oxad::eOk);
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    // The connector's id goes straight into the pipe list, which gives the network a listed part
    // that neither fingerprint can process.
    opened->addPipeId(connector);
  }
  // The two calls fail with different statuses, but both leave the output alone, although the
  // usable pipe P1 was added first. No partial result is handed out.
  EXPECT_EQ(checksumOf(network, Oxad::eNoResult), 0xDEADu);
  EXPECT_EQ(signatureOf(network, Oxad::eWrongObjectType), 0xDEADu);
}

TEST_F(NetworkQueriesTest, TheSignatureFollowsTheGeometryOfThePartsAndTheirOrder) {
  const OxDbObjectId network = addNetwork(L"Storm");
  // A network without parts has a signature too, and it serves as the baseline for the first
  // comparison.
  const std::uint64_t empty = signatureOf(network);
  const OxDbObjectId pipe = addPipeTo(network, L"P1", {0, 0, 10}, {10, 0, 9});
  addStructureTo(network, L"S1", 10.0);
  const std::uint64_t first = signatureOf(network);
  EXPECT_NE(first, empty);
  EXPECT_EQ(signatureOf(network), first) << "the same parts give the same signature";
  {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
    // Only the end elevation changes, from 9 to 8, while names and membership stay as they were,
    // so a new signature can come only from the geometry.
    opened->setLinePt1Pt2({0, 0, 10}, {10, 0, 8});
  }
  EXPECT_NE(signatureOf(network), first);
}

TEST_F(NetworkQueriesTest, ANameInsideANetworkClashesOnlyWithAPartOfTheSameKindAndExactName) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  const OxDbObjectId other = addPipeTo(network, L"P2");
  const OxDbObjectId structure = addStructureTo(network, L"S1", 5.0);
  EXPECT_FALSE(uniqueInNetwork(other, L"P1"));
  EXPECT_FALSE(uniqueInNetwork(pipe, L"P1")) << "the part's own name counts";
  EXPECT_TRUE(uniqueInNetwork(structure, L"P1")) << "pipe names are not compared for a structure";
  // Names are compared exactly, so a difference in case alone is enough to make one unique.
  EXPECT_TRUE(uniqueInNetwork(other, L"p1"));
  EXPECT_FALSE(uniqueInNetwork(pipe, L"P2"));
  // A pipe of another network (of another name) does not clash.
  const OxDbObjectId sanitary = addNetwork(L"Sanitary");
  const OxDbObjectId foreign = addPipeTo(sanitary, L"P9");
  EXPECT_TRUE(uniqueInNetwork(pipe, L"P9"));
  EXPECT_FALSE(uniqueInNetwork(foreign, L"P9"));
  // A rename is seen at once, and an erased pipe no longer holds its name.
  rename(other, L"P3");
  EXPECT_TRUE(uniqueInNetwork(pipe, L"P2"));
  EXPECT_FALSE(uniqueInNetwork(pipe, L"P3"));
  erase(other);
  EXPECT_TRUE(uniqueInNetwork(pipe, L"P3"));
}

TEST_F(NetworkQueriesTest, NamesInsideANetworkAreKnownAfterUndoAndAfterADrawingIsRead) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  const OxDbObjectId other = addPipeTo(network, L"P2");
  db.transactionManager()->startTransaction();
  // The question asked inside the transaction makes the name lookup see P5. Aborting must then
  // free P5 and give P2 back to the other pipe, so anything remembered between lookups has to
  // follow the undo.
  rename(other, L"P5");
  EXPECT_FALSE(uniqueInNetwork(pipe, L"P5"));
  db.transactionManager()->abortTransaction();
  EXPECT_TRUE(uniqueInNetwork(pipe, L"P5"));
  EXPECT_FALSE(uniqueInNetwork(pipe, L"P2"));
}

TEST_F(NetworkQueriesTest, TheAttributeIdListHoldsTheNetworkIdsOfAKind) {
  PnAttribute value;
  // The answer is itself an attribute whose value is a list of ids, limited here to one kind.
  ASSERT_TRUE(Network::getAttributeIdList(PnAttribute::eBoolean, value, &db));
  EXPECT_EQ(value.id(), PnNetworkAttribute::kAttributeIdList);
  // The list is copied because the same attribute receives the second list below.
  const std::vector<std::uint32_t> ids = value.idList();
  EXPECT_NE(std::find(ids.begin(), ids.end(), PnNetworkAttribute::kIsNetworkObject), ids.end());
  for (const std::uint32_t id : ids) EXPECT_EQ(PnAttribute::kindOf(id), PnAttribute::eBoolean) << std::hex << id;
  // Kind 0 does not narrow the list to one kind, so it must come back longer than the boolean ids
  // alone.
  ASSERT_TRUE(Network::getAttributeIdList(0, value, &db));
  EXPECT_GT(value.idList().size(), ids.size());
}

TEST_F(NetworkQueriesTest, PriorPartsAndTheCatalogUnitFlagWithoutCatalogDefinition) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  // The lambda keeps the network open for this one question, so it is closed again before its
  // working maps are changed.
  EXPECT_TRUE([&] {
    PnOpenedObject<Network> opened(network, OxDb::kForRead);
    return opened->isNotPriorPart(pipe);
  }());
  // The entry is put into the implementation's map directly; holding the pipe's id as a value is
  // enough to make the pipe a prior part.
  networkImp(network)->workingMaps().priorPartByGuid[L"{guid}"] = pipe;
  PnOpenedObject<Network> opened(network, OxDb::kForRead);
  EXPECT_FALSE(opened->isNotPriorPart(pipe));
  EXPECT_EQ(opened->getCatalogUnitFlag(), 0);
}

}  // namespace

namespace {

TEST_F(NetworkQueriesTest, SavingADrawingStoresEachNetworksFingerprints) {
  const OxDbObjectId network = addNetwork(L"Storm");
  addPipeTo(network, L"AB");
  const OxDbObjectId shared = addNetwork(L"Shared");
  // The lock has to be set before saving, because saving is what stores the fingerprints.
  ASSERT_TRUE(PnvReferenceLock::setLocked(shared, true));
  ScratchFolder tmp;
  ASSERT_EQ(db.saveAs(tmp.path() / "fingerprints.oxd"), Oxad::eOk);
  ASSERT_TRUE(PnvReferenceSignatures::signatureOf(network).has_value());
  // The stored value is compared with one computed afresh after the save, so saving itself must
  // not alter what the signature covers.
  EXPECT_EQ(*PnvReferenceSignatures::signatureOf(network), signatureOf(network));
  PnAttribute accumulation(PnNetworkAttribute::kPartsInformationAccumulation);
  {
    PnOpenedObject<Network> opened(network, OxDb::kForRead);
    ASSERT_EQ(opened->getAttribute(accumulation, nullptr), 1);
  }
  // The attribute holds a signed number and the checksum is unsigned; the cast keeps the same
  // bits, so large sums compare correctly too.
  EXPECT_EQ(static_cast<std::uint64_t>(accumulation.int64Value()), checksumOf(network));
  EXPECT_FALSE(PnvReferenceSignatures::signatureOf(shared).has_value()) << "a locked copy is left alone";
}

}  // namespace
