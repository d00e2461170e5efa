// The network's display representation record and reference decision, its display flag, change records, project store.
#include <gtest/gtest.h>

#include "PnDispRepRecordSupport.h"

#include "display/PnDbDispRepNetwork.h"
#include "display/PnDispRepTDataNetwork.h"
#include "frame/PnFrameCallbacks.h"
#include "network/PnDbNetwork.h"
#include "network/PnDbNetworkChangeInformation.h"
#include "network/PnImpNetwork.h"
#include "network/PnPseNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUtil.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnvBaseModule.h"
#include "pnv/PnvDisplayControl.h"
#include "pnv/PnvReferenceDisplay.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvVersionReports.h"

namespace {

using Rep = PnDbDispRepNetwork;

TEST(PnDbDispRepNetwork, RecordsOfAnUnsupportedVersionAreRefused) {
  OxDbDatabase db;
  expectOtherVersionsRefused<Rep>(db);
  OxDbMemoryFiler older(OxDb::kFileFiler);
  older.setDatabase(&db);
  // Version 127 is accepted, unlike the versions tried above: the read answers eOk, and the record
  // is only noted as older in the report of the filer's database.
  writeDispRepRecord<Rep>(older, 127);
  auto* read = new Rep;
  EXPECT_EQ(read->dwgInFields(&older), Oxad::eOk);
  delete read;
  // The report is looked up by database, which is why the filer was given one before the read.
  EXPECT_EQ(PnvVersionReports::countsOf(&db).older, 1);
  EXPECT_EQ(PnvVersionReports::countsOf(&db).lastRead, 127);
}

TEST(PnDbDispRepNetwork, TheExchangeFormReadsWithTheCurrentVersionWithoutGroup170) {
  auto* rep = new Rep;
  OxDbDxfBagFiler bag;  // the in-memory form writes no version group
  ASSERT_EQ(rep->dxfOutFields(&bag), Oxad::eOk);
  for (const OxDbDxfItem& item : bag.items()) EXPECT_NE(item.groupCode, Rep::kVersionGroupCode);
  // The same bag is written and then read, so it has to go back to its first item in between.
  bag.reset();
  EXPECT_EQ(rep->dxfInFields(&bag), Oxad::eOk);
  // A newer version in group 170 is refused; a missing marker gives eBadDxfSequence.
  OxDbDxfBagFiler newer;
  // The qualified call writes the base class part alone, which lets the test add its own marker
  // and version group after it.
  rep->PnDbDispRep::dxfOutFields(&newer);
  newer.writeSubclassMarker(L"PnDbDispRepNetwork");
  // One above the current version is the smallest number that counts as newer.
  newer.writeInt16(Rep::kVersionGroupCode, static_cast<std::int16_t>(Rep::gCurrentVersion + 1));
  newer.reset();
  EXPECT_EQ(rep->dxfInFields(&newer), Oxad::eUnsupportedVersion);
  OxDbDxfBagFiler bare;
  rep->PnDbDispRep::dxfOutFields(&bare);
  bare.reset();
  // The base part is present here, but the reader finds no marker for the derived part and stops
  // there.
  EXPECT_EQ(rep->dxfInFields(&bare), Oxad::eBadDxfSequence);
  delete rep;
  EXPECT_EQ(Rep::drawnClass(), PnDbNetwork::desc());
  EXPECT_EQ(Rep::cacheClass(), PnDispRepTDataNetwork::desc());
  PnDispRepTDataNetwork cache;
  EXPECT_EQ(cache.mode, 0x01000001);
  EXPECT_EQ(cache.textHeight, 25.0);
}

// The answers checked here are 0 for an object drawn as usual, 2 for one handled as a reference
// and 3 for an object of another class. An installed hook can replace them.
TEST(PnDbDispRepNetwork, AReferenceCopyIsDrawnAsAReferenceWhenTheBaseModuleDoesNotShowIt) {
  OxDbDatabase db;
  OxDbObjectId id;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetwork, id), Oxad::eOk);
  PnOpenedObject<PnDbNetwork> network(id, OxDb::kForRead);
  Rep rep;
  PnvReferenceDisplayContext context;
  EXPECT_EQ(rep.checkReferenceDisplay(network.get(), context), 0) << "an editable network is shown";
  EXPECT_EQ(context.object, network.get());
  // The lock is set by object id, and it alone turns the answer for the same open network from 0
  // into 2.
  ASSERT_TRUE(PnvReferenceLock::setLocked(id, true));
  // The step counter is shared by the whole program, so the test compares it with its value before
  // the call instead of with a fixed number.
  const int drawn = PnvReferenceDisplay::referenceStepCount();
  EXPECT_EQ(rep.checkReferenceDisplay(network.get(), context), 2);
  EXPECT_EQ(PnvReferenceDisplay::referenceStepCount(), drawn + 1);
  // The answer stays 2 while the store is not ready, but the drawing step is skipped, so the
  // counter must not move.
  PnvProjectStore::obtain(&db).setReady(false);
  EXPECT_EQ(rep.checkReferenceDisplay(network.get(), context), 2);
  EXPECT_EQ(PnvReferenceDisplay::referenceStepCount(), drawn + 1) << "not drawn while the store is not ready";
  // With this hook answering true, the network is drawn as usual although it is still locked.
  PnvReferenceDisplay::setBehaviour(nullptr, [](const OxDbObject*) { return true; }, nullptr, nullptr);
  EXPECT_EQ(rep.checkReferenceDisplay(network.get(), context), 0);
  // The first hook takes over the whole decision, and its number comes back unchanged.
  PnvReferenceDisplay::setBehaviour([](const OxDbObject*, PnvReferenceDisplayContext&) { return 7; }, nullptr,
                                    nullptr, nullptr);
  EXPECT_EQ(rep.checkReferenceDisplay(network.get(), context), 7);
  // The hooks are static and would outlive this test, so all four are cleared.
  PnvReferenceDisplay::setBehaviour(nullptr, nullptr, nullptr, nullptr);
  // A part is not a network. The context still holds the network from the calls above, so this
  // also shows that the object is cleared for a foreign class.
  PnDbNetworkPart part;
  EXPECT_EQ(rep.checkReferenceDisplay(&part, context), 3);
  EXPECT_EQ(context.object, nullptr);
}

TEST(PnDbNetworkDisplay, AnUnmarkedNetworkIsDrawnWhateverTheDisplayTestSays) {
  PnDbNetwork network;
  // Both switches are static. They are set so that any network that listens to them is refused,
  // which makes the unmarked one stand out.
  PnvDisplayControl::setDisplayTest(true);
  PnvDisplayControl::setLinkVerdict(false);
  EXPECT_TRUE(network.resolveDisplayFlag());
  PnImpNetwork::cast(network.implementation())->setMarkerAttribute(true);
  EXPECT_FALSE(network.resolveDisplayFlag()) << "a marked network follows the verdict";
  // With the display test off, the refusing verdict no longer counts, even for a marked network.
  PnvDisplayControl::setDisplayTest(false);
  EXPECT_TRUE(network.resolveDisplayFlag());
  // The verdict is put back to true so that later tests do not start with a refusal.
  PnvDisplayControl::setLinkVerdict(true);
}

TEST(PnDbNetworkChangeInformation, ListTestsSkipForeignRecordsAndRefuseEmptyLists) {
  PnDbNetworkChangeInformation first;
  first.setFlags(0x3);
  PnDbNetworkChangeInformation second;
  second.setFlags(0x1);
  PnDbChangeInformation foreign;
  // The list mixes a record of the base class with a null entry, and both must be passed over
  // without a match.
  const std::vector<const PnDbChangeInformation*> foreignOnly{&foreign, nullptr};
  const std::vector<const PnDbChangeInformation*> both{&first, &second};
  const std::vector<const PnDbChangeInformation*> empty;
  EXPECT_FALSE(PnDbNetworkChangeInformation::anyHasFlags(&foreignOnly, 0xFF));
  EXPECT_FALSE(PnDbNetworkChangeInformation::anyHasFlags(nullptr, 0xFF));
  // One match is enough: 0x3 & 0x2 is not zero for the first record, although the second has only
  // 0x1.
  EXPECT_TRUE(PnDbNetworkChangeInformation::anyHasFlags(&both, 0x2));
  // An empty list answers false here, although a plain test over all its elements would hold for
  // it.
  EXPECT_FALSE(PnDbNetworkChangeInformation::allWithinFlags(&empty, 0xFF));
  EXPECT_FALSE(PnDbNetworkChangeInformation::allWithinFlags(nullptr, 0xFF));
  EXPECT_TRUE(PnDbNetworkChangeInformation::allWithinFlags(&both, 0x3));
  // The first record has 0x3, and its bit 0x2 lies outside the mask 0x1, so the whole list fails
  // although the second record fits.
  EXPECT_FALSE(PnDbNetworkChangeInformation::allWithinFlags(&both, 0x1)) << "a flag outside the mask";
  EXPECT_FALSE(PnDbNetworkChangeInformation::allWithinFlags(&both, 0x4)) << "no flag in the mask";
  EXPECT_EQ(first.count(), 0x7FFFFFFF);
}

TEST(PnPseNetwork, DescribesASharedNetworkByItsLocationAndIsRegisteredAtStartUp) {
  PnPseNetwork extension;
  EXPECT_EQ(extension.typeCode(), PnDbNetwork::kShareTypeCode);
  extension.setLocation(L"C:\\Projects\\.\\Road", L"Storm", L"Shortcuts", L"PipeNetworks");
  // The four pieces are joined with backslashes, and the "." folder inside the first one drops
  // out.
  EXPECT_EQ(extension.getDescriptionText(), L"C:\\Projects\\Road\\Storm\\Shortcuts\\PipeNetworks");
  EXPECT_EQ(extension.referencedClassName(), L"PnDbNetwork");
  EXPECT_EQ(extension.createReferenceCommand(), L"_PnCreateNetworkReference");
  EXPECT_EQ(extension.referencedClass(), PnDbNetwork::desc());
  const std::vector<OxRxClass*>& registered = PnvBaseModule::instance().projectStoreClasses();
  // The test registers nothing itself, so the class must already be in the module's list from
  // start-up.
  EXPECT_NE(std::find(registered.begin(), registered.end(), PnPseNetwork::desc()), registered.end());
  // The factory hands out a bare pointer that the caller must delete, hence the unique_ptr.
  std::unique_ptr<PnPseNetwork> made(PnPseNetwork::create());
  EXPECT_TRUE(made->isKindOf(PnPseShareObjectBase::desc()));
}

}  // namespace
