// The network's drawing-file record: the marker, the flags' version gate, the lists as stored, the last version read.
#include <gtest/gtest.h>

#include "PnNetworkTestSupport.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUndoFiler.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnvCompletionHooks.h"
#include "win/ScratchFolder.h"

namespace {

// Writes a network's fields into an in-memory filer, reads them into a fresh object and compares
// what arrives, for chosen versions and filer types. Tests that need odd contents, such as null
// ids or a false count, put the record together by hand after the base fields instead of using
// roundTrip. The last two work on the database object, through a saved drawing and through the
// exchange form. The hook counter and the last read version are static and outlive a test, so the
// counter is compared with a value taken beforehand.
class NetworkRecordTest : public pntest::NetworkDrawing {
protected:
  // A record of the implementation at the version, read back into a fresh one through a
  // filer of the type.
  static void roundTrip(const PnImpNetwork& source, PnImpNetwork& target, std::int16_t version,
                        OxDb::FilerType type) {
    // The type matters to the reader: a file filer marks an unmarked record, while undo and copy
    // filers leave it unmarked.
    OxDbMemoryFiler filer(type);
    // Both calls need the same version, since it decides whether the flags are in the record. A
    // failed ASSERT leaves just this helper, so the calling test goes on to its own checks.
    ASSERT_EQ(source.vexOutFields(&filer, version), Oxad::eOk);
    filer.reset();
    ASSERT_EQ(target.vexInFields(&filer, version), Oxad::eOk);
    // Data left over would mean that reader and writer disagree on the layout, even where the
    // compared fields happen to match.
    EXPECT_TRUE(filer.atEnd());
  }
  std::vector<OxDbObjectId> someIds(int count) {
    std::vector<OxDbObjectId> ids;
    for (int i = 0; i < count; ++i) ids.push_back(addPart());
    return ids;
  }
};

TEST_F(NetworkRecordTest, AMarkedRecordBefore834HasNoFlagsAndStillReadsBothLists) {
  PnImpNetwork source;
  source.setReferenceSurfaceFlag(true);  // marks the record
  source.setReferenceAlignmentFlag(true);
  const std::vector<OxDbObjectId> ids = someIds(3);
  source.addPipeId(ids[0]);
  source.addPipeId(ids[1]);
  source.insertStructureByElevation(ids[2]);
  PnImpNetwork old;
  // 833 is the last version without flags. They read as false although the source has them set,
  // and the correct lists show that the reader expects no flag data in front of them.
  roundTrip(source, old, 833, OxDb::kFileFiler);
  EXPECT_FALSE(old.referenceSurfaceFlag());
  EXPECT_FALSE(old.referenceAlignmentFlag());
  EXPECT_EQ(old.storedPipeIds(), (std::vector<OxDbObjectId>{ids[0], ids[1]}));
  EXPECT_EQ(old.storedStructureIds(), std::vector<OxDbObjectId>{ids[2]});
  PnImpNetwork current;
  // The same source one version later carries the flags, so the two round trips pin both sides of
  // the gate.
  roundTrip(source, current, 834, OxDb::kFileFiler);
  EXPECT_TRUE(current.referenceSurfaceFlag());
  EXPECT_TRUE(current.referenceAlignmentFlag());
}

TEST_F(NetworkRecordTest, AFileRecordWithoutTheMarkerComesOutMarkedAndTheNextSaveWritesTheFlags) {
  PnImpNetwork unmarked;
  ASSERT_FALSE(unmarked.isMarked());
  const int hooksBefore = PnvCompletionHooks::runCount();
  PnImpNetwork read;
  roundTrip(unmarked, read, 1214, OxDb::kFileFiler);
  EXPECT_TRUE(read.isMarked());
  EXPECT_TRUE(read.markerAttribute());
  // Marking the record on reading runs the completion hooks once. The second round trip below
  // starts from a marked source and must leave the count alone.
  EXPECT_EQ(PnvCompletionHooks::runCount(), hooksBefore + 1);
  read.setReferenceSurfaceFlag(true);
  PnImpNetwork again;
  roundTrip(read, again, 1214, OxDb::kFileFiler);
  EXPECT_TRUE(again.referenceSurfaceFlag()) << "the flags are in the record from now on";
  EXPECT_EQ(PnvCompletionHooks::runCount(), hooksBefore + 1) << "a marked record is not upgraded again";

  // The legacy marker bit is dropped in favour of the attribute; its record had the flags.
  PnImpNetwork legacy;
  // Only the bit is set here, not the attribute, so the source stands for a record marked in the
  // older way.
  legacy.setFlagByte(PnImpNetwork::kLegacyMarkerBit);
  PnImpNetwork upgraded;
  roundTrip(legacy, upgraded, 1214, OxDb::kFileFiler);
  EXPECT_EQ(upgraded.flagByte() & PnImpNetwork::kLegacyMarkerBit, 0);
  EXPECT_TRUE(upgraded.markerAttribute());
}

TEST_F(NetworkRecordTest, UndoAndCopyRecordsWithoutTheMarkerStayUnmarked) {
  for (const OxDb::FilerType type : {OxDb::kUndoFiler, OxDb::kCopyFiler}) {
    PnImpNetwork unmarked;
    const std::vector<OxDbObjectId> ids = someIds(1);
    unmarked.addPipeId(ids[0]);
    PnImpNetwork read;
    roundTrip(unmarked, read, 1214, type);
    EXPECT_FALSE(read.isMarked()) << type;
    // The record stays unmarked, but its list must still arrive whole.
    EXPECT_EQ(read.storedPipeIds(), ids) << type;
  }
}

TEST_F(NetworkRecordTest, NullAndRepeatedIdsSurviveAWriteAndARead) {
  const std::vector<OxDbObjectId> ids = someIds(2);
  // Four entries: a null between two uses of the same id, then a second id. Reading must neither
  // skip the null nor merge the repeated id.
  const std::vector<OxDbObjectId> stored{ids[0], OxDbObjectId::kNull, ids[0], ids[1]};
  // Lists as a file holds them: written by hand after the base record.
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  // The reader takes the base fields first. No flags follow them, because this record has no
  // marker, so the lists come next even at version 1214.
  PnImpNetworkBase().vexOutFields(&filer, 1214);
  // Each list is a 32-bit count followed by that many hard pointer ids, here 4 and then the four
  // entries, written twice.
  for (int list = 0; list < 2; ++list) {
    filer.writeUInt32(static_cast<std::uint32_t>(stored.size()));
    for (const OxDbObjectId& id : stored) filer.writeHardPointerId(id);
  }
  filer.reset();
  PnImpNetwork read;
  ASSERT_EQ(read.vexInFields(&filer, 1214), Oxad::eOk);
  EXPECT_EQ(read.storedPipeIds(), stored);
  EXPECT_EQ(read.storedStructureIds(), stored);
  PnImpNetwork again;
  roundTrip(read, again, 1214, OxDb::kFileFiler);
  EXPECT_EQ(again.storedPipeIds(), stored);
  EXPECT_EQ(again.storedStructureIds(), stored);
  // Adding a listed id still lists it once more only when it was not there.
  again.addPipeId(ids[1]);
  // The id is already the last of the four, so the size stays 4. The repeated entry that came from
  // the file is kept as well.
  EXPECT_EQ(again.storedPipeIds().size(), stored.size());
}

TEST_F(NetworkRecordTest, ACountLargerThanTheRecordIsAFilerError) {
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  PnImpNetworkBase().vexOutFields(&filer, 1214);
  // The count promises a million ids but a single one follows, so the reader runs out of data.
  filer.writeUInt32(1000000);
  filer.writeHardPointerId(addPart());
  filer.reset();
  PnImpNetwork read;
  // The target starts with a pipe, so the empty list at the end shows that a failed read does not
  // keep the earlier contents.
  read.addPipeId(addPart());
  EXPECT_EQ(read.vexInFields(&filer, 1214), Oxad::eFilerError);
  EXPECT_TRUE(read.storedPipeIds().empty());
}

TEST_F(NetworkRecordTest, TheLastNetworkReadSetsTheLastReadVersion) {
  PnImpNetwork source;
  PnImpNetwork read;
  roundTrip(source, read, 600, OxDb::kFileFiler);
  EXPECT_EQ(PnDbNetwork::lastReadVersion(), 600);
  // Reading 500 after 600 shows that the value is replaced by each read and is not the highest
  // version seen.
  roundTrip(source, read, 500, OxDb::kFileFiler);
  EXPECT_EQ(PnDbNetwork::lastReadVersion(), 500);
}

TEST_F(NetworkRecordTest, ANetworkKeepsItsNameListsAndFlagsThroughADrawingFile) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  const OxDbObjectId high = addStructureTo(network, L"S1", 10.0);
  const OxDbObjectId low = addStructureTo(network, L"S2", 5.0);
  {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForWrite);
    opened->setReferenceAlignmentFlag(true);
    opened->setDescription(L"Rain water");
  }
  ScratchFolder tmp;
  ASSERT_EQ(db.saveAs(tmp.path() / "network.oxd"), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(tmp.path() / "network.oxd"), Oxad::eOk);
  std::vector<OxDbObjectId> networks;
  ASSERT_TRUE(PnDbNetwork::getNetworkIds(networks, &reopened));
  ASSERT_EQ(networks.size(), 1u);
  PnOpenedObject<PnDbNetwork> read(networks[0], OxDb::kForRead);
  EXPECT_EQ(read->getName(), L"Storm");
  EXPECT_EQ(read->getDescription(), L"Rain water");
  EXPECT_TRUE(read->getReferenceAlignmentFlag());
  EXPECT_FALSE(read->getReferenceSurfaceFlag());
  std::vector<OxDbObjectId> ids;
  read->getPipeIds(ids);
  ASSERT_EQ(ids.size(), 1u);
  // Ids belong to their own database, so the reopened drawing is compared by handle, which an
  // object keeps through the file.
  EXPECT_EQ(ids[0].handle(), pipe.handle());
  // The vector still holds the pipe id from the call above. A size of 2 shows that the call
  // replaces the contents and does not append.
  read->getStructureIds(ids);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].handle(), high.handle());
  EXPECT_EQ(ids[1].handle(), low.handle());
}

TEST_F(NetworkRecordTest, TheExchangeFormCarriesTheFourMarkers) {
  const OxDbObjectId network = addNetwork(L"Storm");
  OxDbDxfBagFiler bag;
  {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForRead);
    ASSERT_EQ(opened->dxfOutFields(&bag), Oxad::eOk);
  }
  std::vector<std::wstring> markers;
  for (const OxDbDxfItem& item : bag.items())
    if (item.groupCode == kOxDxfSubclassMarker) markers.push_back(std::get<std::wstring>(item.value));
  // Classes further up may write markers of their own first, so just the last four are compared.
  // The subtraction needs at least four markers.
  const std::vector<std::wstring> tail(markers.end() - 4, markers.end());
  EXPECT_EQ(tail, (std::vector<std::wstring>{L"PnImpNetworkBase", L"PnImpNetwork", L"PnDbNetworkBase", L"PnDbNetwork"}));
  bag.reset();
  // The object is never added to a database, so the test owns it and deletes it.
  auto* read = new PnDbNetwork;
  EXPECT_EQ(read->dxfInFields(&bag), Oxad::eOk);
  delete read;

  // A missing marker is refused.
  OxDbDxfBagFiler cut;
  // The bound leaves out just the last item. Written as i + 1 < size, it also holds for an empty
  // bag, where size - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < bag.items().size(); ++i) cut.writeItem(bag.items()[i].groupCode, bag.items()[i].value);
  cut.reset();
  auto* refused = new PnDbNetwork;
  EXPECT_EQ(refused->dxfInFields(&cut), Oxad::eBadDxfSequence);
  delete refused;
}

}  // namespace
