// PnLabelFrameworkTest.cpp — the label classes alike: their registration with the label framework, typed
// opens, the shared protocol, and how the labels and their display representations file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ev/EvAppKmx.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkModule.h"
#include "labels/PnDbCrossingPipeProfileLabel.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbPipeSectionLabel.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnDbSpanningPipeProfileLabel.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "labels/PnDbStructureSectionLabel.h"
#include "labels/PnDbViewCrossingPipeProfileLabel.h"
#include "labels/PnDbViewPipeLabel.h"
#include "labels/PnDbViewPipeProfileLabel.h"
#include "labels/PnDbViewStructureLabel.h"
#include "labels/PnDbViewStructureProfileLabel.h"
#include "land/PnLandLabelClassRecord.h"
#include "frame/PnNetworkApp.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbProxyEntity.h"
#include "ox/OxDbUtil.h"
#include "ox/OxHostHeap.h"
#include "pnv/PnBaseProtocols.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"
#include "pnv/PnvClassObjects.h"
#include "pnv/PnvVersionReports.h"

namespace {

// An exchange filer of another kind than the bag: it writes the representations' version.
class CopyExchangeFiler : public OxDbDxfFiler {
public:
  OxDb::FilerType filerType() const override { return OxDb::kCopyFiler; }
};
// The exchange filer's disk form, which labels refuse.
class DiskExchangeFiler : public OxDbDxfFiler {
public:
  OxDb::FilerType filerType() const override { return OxDb::kFileFiler; }
};

// An application of the test's own. Label records are looked up per application, so what is
// registered and forgotten here stays apart from the records of getNetworkApp().
class TestApp : public EvAppKmx {
public:
  TestApp() : EvAppKmx(L"PnLabelTestApp", nullptr, nullptr) {}
};

// Finds the protocol under its base class's descriptor and narrows it to the labeling protocol. It
// is attached to the label class, not to a label, which is why each call below takes the label as
// an argument.
const PnBaseProtocolsPnDbLabeling* protocolOf(OxRxClass* labelClass) {
  return PnBaseProtocolsPnDbLabeling::cast(labelClass->getX(PnBaseProtocols::desc()));
}

// Registers twice into one application, first undisturbed and then with an allocation refused, and
// compares by index, because the slot promises the order of the table and not just its members.
TEST(PnLabelClassRegistration, TheSlotAddsTheNineLabelClassesInTableOrderARefusedOneAsANullEntry) {
  const auto registerClasses = pnFrameCallbacks().registerLabelClasses;
  ASSERT_NE(registerClasses, nullptr) << "filled when the module loads";
  const std::vector<OxRxClass*> expected = {
      PnDbPipeLabel::desc(),          PnDbStructureLabel::desc(),        PnDbPipeProfileLabel::desc(),
      PnDbCrossingPipeProfileLabel::desc(), PnDbStructureProfileLabel::desc(), PnDbPipeSectionLabel::desc(),
      PnDbStructureSectionLabel::desc(), PnDbSpanningPipeLabel::desc(),  PnDbSpanningPipeProfileLabel::desc()};
  TestApp app;
  registerClasses(&app);
  const auto& records = PnLandLabelClassRecord::recordsOf(&app);
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_NE(records[i], nullptr);
    EXPECT_EQ(records[i]->labelClass(), expected[i]) << i;
    EXPECT_EQ(records[i]->moduleName(), L"PnNetwork130");
  }
  // Drops the records of the first round, so that the size and the indices checked below are those
  // of the second registration alone.
  PnLandLabelClassRecord::forget(&app);

  {
    // In force for this block alone. The refusal falls on the record at index 2: entries 1 and 3
    // are there, so the slot neither stops at a failed record nor closes the gap, and later
    // classes keep their index.
    const OxHostHeap::Refusal refusal(2);
    registerClasses(&app);
  }
  const auto& again = PnLandLabelClassRecord::recordsOf(&app);
  ASSERT_EQ(again.size(), expected.size()) << "a refused record is still an entry";
  EXPECT_NE(again[1], nullptr);
  EXPECT_EQ(again[2], nullptr);
  EXPECT_NE(again[3], nullptr);
  // The records are found by the application's address, and this application is a local, so they
  // go before it does.
  PnLandLabelClassRecord::forget(&app);

  // The module's own application has them from its start-up.
  EXPECT_EQ(PnLandLabelClassRecord::recordsOf(getNetworkApp()).size(), expected.size());
}

class LabelDrawing : public ::testing::Test {
protected:
  // Hands the object over to the drawing and closes it, so that a test can open it again by id in
  // the mode it needs. The check is an EXPECT because GoogleTest's ASSERT macros need a function
  // that returns void.
  template <class T>
  OxDbObjectId append(T* object) {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, object, id), Oxad::eOk);
    object->close();
    return id;
  }
  // New for each test, as GoogleTest builds a fixture object per test; labels of one test never
  // show up in another.
  OxDbDatabase db;
};

// Takes one object of each sort, a pipe label, a structure label and a proxy, and tries the typed
// opens on ids they must refuse before trying those they must accept.
TEST_F(LabelDrawing, TypedOpensRefuseOtherClassesNullIdsAndAMissingTransactionManager) {
  const OxDbObjectId pipeLabel = append(new PnDbPipeLabel);
  const OxDbObjectId structureLabel = append(new PnDbStructureLabel);
  const OxDbObjectId proxy = append(new OxDbProxyEntity);
  PnDbPipeLabel* asPipe = nullptr;
  PnDbStructureLabel* asStructure = nullptr;
  EXPECT_EQ(PnDbPipeLabel::open(asPipe, structureLabel, OxDb::kForRead), Oxad::eWrongObjectType);
  EXPECT_EQ(PnDbStructureLabel::open(asStructure, pipeLabel, OxDb::kForRead), Oxad::eWrongObjectType);
  EXPECT_EQ(PnDbPipeLabel::open(asPipe, OxDbObjectId::kNull, OxDb::kForRead), Oxad::eNullObjectId);
  // A proxy passes the class test: it is opened, found to be no label and closed again.
  EXPECT_EQ(PnDbPipeLabel::open(asPipe, proxy, OxDb::kForWrite), Oxad::eWrongObjectType);
  // An open for write succeeds only when nobody else holds the object, so this plain open shows
  // that the refused typed open left nothing behind.
  OxDbObject* reopened = nullptr;
  ASSERT_EQ(oxdbOpenObject(reopened, proxy, OxDb::kForWrite), Oxad::eOk) << "the proxy was closed again";
  reopened->close();

  ASSERT_EQ(PnDbPipeLabel::open(asPipe, pipeLabel, OxDb::kForRead), Oxad::eOk);
  asPipe->close();
  // Unlike the plain open above, the opens in here are not followed by close(): the transaction
  // holds what it opened until it ends.
  db.transactionManager()->startTransaction();
  EXPECT_EQ(PnDbStructureLabel::openInTransaction(asStructure, structureLabel, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(PnDbStructureLabel::openInTransaction(asStructure, pipeLabel, OxDb::kForRead), Oxad::eWrongObjectType);
  db.transactionManager()->endTransaction();
  // The label and the mode are those that gave eOk inside the transaction, so the missing manager
  // alone accounts for eInvalidInput.
  db.setTransactionManagerAvailable(false);
  EXPECT_EQ(PnDbStructureLabel::openInTransaction(asStructure, structureLabel, OxDb::kForRead), Oxad::eInvalidInput);
  db.setTransactionManagerAvailable(true);
}

// With no label there is nothing to ask, so queries answer false, zero, identity or a null id,
// operations answer an error status, and output arguments keep what the caller had in them.
TEST(PnLabelProtocol, ANullLabelGetsTheNeutralAnswers) {
  const PnBaseProtocolsPnDbLabeling* protocol = protocolOf(PnDbPipeLabel::desc());
  ASSERT_NE(protocol, nullptr) << "attached at load";
  // The outputs start with values that no neutral answer would give (7, 99 and 5), so a stray
  // write of zero would be noticed.
  OxGePoint3d location(7, 7, 7);
  std::uint32_t code = 99;
  PnvLabelRecord record;
  record.values[0] = 5;
  EXPECT_FALSE(protocol->isDragged(nullptr));
  EXPECT_FALSE(protocol->hasAnchor(nullptr));
  EXPECT_EQ(protocol->getStateFlags(nullptr), 0);
  EXPECT_EQ(protocol->getComponentCount(nullptr), 0);
  // Two statuses are in use: reading a component's location and setting the anchor code answer
  // eNullEntityPointer, while preparing and updating a label answer eNullArgument.
  EXPECT_EQ(protocol->getComponentLocation(nullptr, 0, location), Oxad::eNullEntityPointer);
  EXPECT_EQ(protocol->setAnchorCode(nullptr, 1), Oxad::eNullEntityPointer);
  EXPECT_EQ(protocol->prepareLabel(nullptr), Oxad::eNullArgument);
  EXPECT_EQ(protocol->updateLabel(nullptr), Oxad::eNullArgument);
  EXPECT_TRUE(protocol->getBlockTransform(nullptr) == OxGeMatrix3d::kIdentity);
  EXPECT_TRUE(protocol->getFeatureId(nullptr).isNull());
  EXPECT_TRUE(protocol->getFeatureReference(nullptr).id().isNull());
  EXPECT_FALSE(protocol->getAnchorCode(nullptr, code));
  EXPECT_EQ(code, 99u) << "untouched";
  EXPECT_FALSE(protocol->getLabelRecord(nullptr, record));
  EXPECT_EQ(record.values[0], 5u) << "untouched";
  EXPECT_FALSE(protocol->refreshLabelAnchor(nullptr));
  EXPECT_EQ(location, OxGePoint3d(7, 7, 7));
}

TEST(PnLabelProtocol, TheFlagWordPacksTheStateQueriesPipeLabelsNeverAnchoredOnAnOutline) {
  // Dragged (query 1), anchored on the outline (query 4), placed by a block transform
  // (query 8); nothing else.
  const auto prepared = [](PnDbFeatureLabel& label) {
    EXPECT_EQ(label.setDragged(0, true), Oxad::eOk);
    // This setting is what the outline query reports. The pipe label accepts it with eOk as well,
    // and still never answers that it is anchored on an outline.
    EXPECT_EQ(label.setSetting(1, true), Oxad::eOk);
    EXPECT_EQ(label.setBlockTransform(OxGeMatrix3d::translation(OxGeVector3d(5, 0, 0))), Oxad::eOk);
  };
  PnDbStructureLabel structure;
  prepared(structure);
  PnDbPipeLabel pipe;
  prepared(pipe);
  // Query n fills bit n: 0x0002 for query 1, 0x0010 for query 4 and 0x0100 for query 8 add up to
  // 0x0112. The pipe label lacks bit 4, which leaves 0x0102.
  EXPECT_EQ(protocolOf(PnDbStructureLabel::desc())->getStateFlags(&structure), 0x0112);
  EXPECT_EQ(protocolOf(PnDbPipeLabel::desc())->getStateFlags(&pipe), 0x0102);
  EXPECT_FALSE(protocolOf(PnDbPipeLabel::desc())->isAnchoredOnOutline(&pipe));
  // Bit 4 is present although the pipe class's protocol is asked, so the outline answer is decided
  // by the label passed in.
  EXPECT_EQ(protocolOf(PnDbPipeLabel::desc())->getStateFlags(&structure), 0x0112)
      << "the operations are the label's own, whichever class's protocol asks";
}

TEST(PnLabelProtocol, TheKindsOwnLookupFindsTheDrawingsClassObjectOfTheLabelledParts) {
  OxDbDatabase db;
  // The lookup only finds. Until obtain has made the class object in this drawing, the answer is a
  // null id.
  EXPECT_TRUE(protocolOf(PnDbPipeLabel::desc())->getLabelledClassObject(&db).isNull()) << "none made yet";
  // The names are those of the labelled parts, not of the labels; each label class's protocol
  // leads to the class object of its own part.
  const OxDbObjectId pipes = PnvClassObjects::obtain(&db, L"PnDbPipe");
  const OxDbObjectId structures = PnvClassObjects::obtain(&db, L"PnDbStructure");
  ASSERT_FALSE(pipes.isNull());
  EXPECT_EQ(protocolOf(PnDbPipeLabel::desc())->getLabelledClassObject(&db), pipes);
  EXPECT_EQ(protocolOf(PnDbStructureLabel::desc())->getLabelledClassObject(&db), structures);
  EXPECT_TRUE(protocolOf(PnDbPipeLabel::desc())->getLabelledClassObject(nullptr).isNull());
}

// The ids are asked of temporary labels that are in no drawing, so the answer depends on the class
// alone. The pipe label's id is compared with the literal, the structure label's only has to
// differ from it.
TEST(PnLabelClassIds, EachPlanLabelClassHasItsOwnComClassIdFromTheResourceLibrary) {
  WinGuid pipe;
  WinGuid structure;
  EXPECT_EQ(PnDbPipeLabel().subGetClassID(pipe), Oxad::eOk);
  EXPECT_EQ(PnDbStructureLabel().subGetClassID(structure), Oxad::eOk);
  WinGuid expected;
  ASSERT_TRUE(WinGuid::parse(L"{F4534612-1630-4DE0-A026-605CDDA8353A}", expected));
  EXPECT_TRUE(pipe == expected);
  EXPECT_FALSE(pipe == structure);
  WinGuid again;
  EXPECT_EQ(PnDbPipeLabel().subGetClassID(again), Oxad::eOk);
  EXPECT_TRUE(again == pipe) << "parsed once, the same every time";
}

// --- Filing. ------------------------------------------------------------------------------

TEST(PnLabelFiling, ExchangeFilingRefusesTheDiskFormAndRoundTripsElsewhereWithEachClassMarker) {
  PnDbStructureLabel label;
  DiskExchangeFiler disk;
  // The two directions refuse the disk form with different statuses: eNotImplemented on writing,
  // before any item goes out, and eBadDxfSequence on reading.
  EXPECT_EQ(label.dxfOutFields(&disk), Oxad::eNotImplemented);
  EXPECT_TRUE(disk.items().empty());
  EXPECT_EQ(label.dxfInFields(&disk), Oxad::eBadDxfSequence);
  EXPECT_EQ(disk.filerStatus(), Oxad::eBadDxfSequence) << "the filer carries the error";

  PnDbPipeLabel pipe;
  OxDbDxfBagFiler bag;
  ASSERT_EQ(pipe.dxfOutFields(&bag), Oxad::eOk);
  ASSERT_FALSE(bag.items().empty());
  // The base classes write first, so the marker of the most derived class is the last item of the
  // bag.
  const OxDbDxfItem& marker = bag.items().back();
  EXPECT_EQ(marker.groupCode, 100);
  EXPECT_EQ(std::get<std::wstring>(marker.value), L"PnDbPipeLabel");
  bag.reset();
  PnDbPipeLabel read;
  EXPECT_EQ(read.dxfInFields(&bag), Oxad::eOk);
  // A record of another class has another marker.
  bag.reset();
  PnDbStructureLabel other;
  // The bag is rewound and holds the pipe label's items, whose last marker names PnDbPipeLabel, so
  // the structure label does not find its own.
  EXPECT_EQ(other.dxfInFields(&bag), Oxad::eBadDxfSequence);
}

template <class Rep>
void writeRepresentationRecord(OxDbMemoryFiler& filer, std::int16_t version) {
  Rep rep;
  // The qualified call writes the base part alone. The representation's own dwgOutFields would add
  // the current version, and the record needs the version under test in that place.
  rep.PnDbDispRep::dwgOutFields(&filer);
  filer.writeInt16(version);
  filer.reset();
}

// A record read: refused below 127 and above the current version (a newer one reported),
// an older one reported, every file read recorded; a record that reads hands the filer's
// companion object (the read's bookkeeping) to the base module, a refused one does not.
template <class Rep>
void expectRepresentationVersions() {
  SCOPED_TRACE(Rep::desc()->name());
  struct Case {
    std::int16_t version;
    Oxad::ErrorStatus status;
    int older;
    int newer;
    // Expected only in the runs that give the filer a companion.
    int companions;
  };
  // The rows stand on both sides of each limit: 126 and 127 at the lower end, the current version
  // and the one after it at the upper. They need a current version above 127, or the third and
  // fourth rows would contradict each other on the older report.
  const Case cases[] = {
      {100, Oxad::eUnsupportedVersion, 0, 0, 0},
      {126, Oxad::eUnsupportedVersion, 0, 0, 0},
      {127, Oxad::eOk, 1, 0, 1},
      {Rep::gCurrentVersion, Oxad::eOk, 0, 0, 1},
      {static_cast<std::int16_t>(Rep::gCurrentVersion + 1), Oxad::eUnsupportedVersion, 0, 1, 0},
  };
  for (const Case& c : cases) {
    for (const bool withCompanion : {false, true}) {
      // The counts are kept per database, so each run has a new one and can expect exact numbers
      // instead of sums.
      OxDbDatabase db;
      OxDbDatabase companion;
      OxDbMemoryFiler filer(OxDb::kFileFiler);
      filer.setDatabase(&db);
      if (withCompanion) filer.setCompanion(&companion);
      writeRepresentationRecord<Rep>(filer, c.version);
      Rep read;
      EXPECT_EQ(read.dwgInFields(&filer), c.status) << c.version;
      const PnvVersionReports::Counts counts = PnvVersionReports::countsOf(&db);
      EXPECT_EQ(counts.older, c.older) << c.version;
      EXPECT_EQ(counts.newer, c.newer) << c.version;
      // This holds for the refused rows too: a record of version 100 fails to read, yet 100 is
      // what was last read. Recording therefore must not wait for the version check to pass.
      EXPECT_EQ(counts.lastRead, c.version) << "a file read is recorded";
      EXPECT_EQ(counts.auxiliary, withCompanion ? c.companions : 0) << c.version;
    }
  }
}

TEST(PnLabelFiling, RepresentationsReadTheirVersionsFromOneTwentySevenToTheCurrent) {
  expectRepresentationVersions<PnDbViewPipeLabel>();
  expectRepresentationVersions<PnDbViewPipeProfileLabel>();
  expectRepresentationVersions<PnDbViewStructureProfileLabel>();
  expectRepresentationVersions<PnDbViewCrossingPipeProfileLabel>();

  // Exchange: the version goes under group 170 (not to the bag); a newer one is refused.
  OxDbDatabase db;
  // A copy filer, because the version is left out for the bag and the disk form is refused
  // altogether.
  CopyExchangeFiler out;
  out.setDatabase(&db);
  PnDbViewStructureLabel rep;
  ASSERT_EQ(rep.dxfOutFields(&out), Oxad::eOk);
  ASSERT_FALSE(out.items().empty());
  EXPECT_EQ(out.items().back().groupCode, 170);
  CopyExchangeFiler newer;
  newer.setDatabase(&db);
  // Copies all items but the last, which is the version. Writing the limit as i + 1 < size()
  // avoids size() - 1, which would wrap around for an empty list.
  for (std::size_t i = 0; i + 1 < out.items().size(); ++i)
    newer.writeItem(out.items()[i].groupCode, out.items()[i].value);
  // Takes the place of the version left out above, so the record differs from a readable one in
  // this number alone.
  newer.writeInt16(170, static_cast<std::int16_t>(PnDbViewStructureLabel::gCurrentVersion + 1));
  newer.reset();
  PnDbViewStructureLabel read;
  EXPECT_EQ(read.dxfInFields(&newer), Oxad::eUnsupportedVersion);
  EXPECT_EQ(PnvVersionReports::countsOf(&db).newer, 1);
  OxDbDxfBagFiler bag;
  ASSERT_EQ(rep.dxfOutFields(&bag), Oxad::eOk);
  // With no version in the bag, a reader of the bag has none to check.
  for (const OxDbDxfItem& item : bag.items()) EXPECT_NE(item.groupCode, 170);
  DiskExchangeFiler disk;
  EXPECT_EQ(rep.dxfOutFields(&disk), Oxad::eNotImplemented);
  EXPECT_EQ(read.dxfInFields(&disk), Oxad::eBadDxfSequence);
  EXPECT_EQ(rep.labelClass(), PnDbStructureLabel::desc());
}

}  // namespace
