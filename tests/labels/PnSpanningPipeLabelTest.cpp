// PnSpanningPipeLabelTest.cpp — spanning pipe plan labels: their lists and record, the walk that keeps the run
// joined, creation and the transfer to a copied network.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <set>
#include <vector>

#include "PnSpanningLabelSupport.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbTransactionManager.h"
#include "pnv/PnFeatureAnchorDefinition.h"

namespace {

namespace Id = PnLabelId;
using spantest::SpanDrawing;

// Checks the lists of pipes and structures a spanning label holds, from editing and creation
// through its record and its walk to the transfer to a copied network. Lists are kept as given, in
// order and with repeats, until the walk prunes them to what joins the reference pipe. The shared
// fixture lays three pipes end to end with structures at x = 10 and 20 but links none of them; the
// walk tests link their own parts. Record tests write to a memory filer, rewind it and read with
// the same version.
class SpanningLabels : public SpanDrawing {
protected:
  void SetUp() override {
    SpanDrawing::SetUp();
    p1 = pipe(L"P1", {0, 0, 10}, {10, 0, 9});
    p2 = pipe(L"P2", {10, 0, 9}, {20, 0, 8});
    p3 = pipe(L"P3", {20, 0, 8}, {30, 0, 7});
    s1 = structure(L"S1", 10.0);
    s2 = structure(L"S2", 20.0);
  }
  OxDbObjectId p1, p2, p3, s1, s2;
};

// --- Lists. ---------------------------------------------------------------------------------

TEST_F(SpanningLabels, ListOperationsKeepOrderRefuseRepeatsOnAddAndRemoveFromPipesFirst) {
  const OxDbObjectId id = label({p1, p2}, {s1}, p1);
  ASSERT_FALSE(id.isNull());
  EvWriteScope<PnDbSpanningPipeLabel> open(id);
  // Adding a listed id succeeds without changing the list, so eOk does not tell that something was
  // added.
  ASSERT_EQ(open->addPipe(p1), Oxad::eOk);
  std::vector<OxDbObjectId> ids;
  open->getPipes(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{p1, p2})) << "a listed id is not added again";
  ASSERT_EQ(open->addPipe(p3), Oxad::eOk);
  EXPECT_FALSE(open->removePipe(s2)) << "not listed";
  EXPECT_TRUE(open->removePipe(p1));
  // The same vector is passed again without being cleared: the call replaces its contents instead
  // of appending to them.
  open->getPipes(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{p2, p3})) << "the rest keeps its order";
  // An id in both lists leaves the pipes only.
  ASSERT_EQ(open->setStructures({s1, p2}), Oxad::eOk);
  // P2 is now in both lists. One call removes one entry from the pipes, and a second call would be
  // needed for the structures.
  EXPECT_TRUE(open->removePart(p2));
  open->getPipes(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{p3}));
  open->getStructures(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{s1, p2}));
  EXPECT_TRUE(open->removePart(s1)) << "from the structures when no pipe is it";
  // setPipes takes the ids as they are.
  ASSERT_EQ(open->setPipes({p2, p2, p1}), Oxad::eOk);
  open->getPipes(ids);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{p2, p2, p1}));
  int count = 0;
  open->getSpannedPartCount(count);
  // The pipe list holds three entries with P2 twice, and the structure list still holds P2. The
  // expected 3 therefore counts pipe entries with repeats and no structures.
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(open->isPipeSpanned(p1));
  EXPECT_FALSE(open->isPipeSpanned(p3));
}

TEST_F(SpanningLabels, TheLabelsOfAPartAreThoseAnchoredOnItNotThoseWhoseRunHoldsIt) {
  // Both labels span the same parts and differ only in the pipe they are anchored on, which is
  // what the lookup goes by.
  const OxDbObjectId onP1 = label({p1, p2}, {s1}, p1);
  const OxDbObjectId onP2 = label({p1, p2}, {s1}, p2);
  std::set<OxDbObjectId> found;
  EXPECT_TRUE(PnDbSpanningPipeLabel::getLabelsOfPart(found, p1, &db, false));
  EXPECT_EQ(found, (std::set<OxDbObjectId>{onP1}));
  // False means that no label was found, here although P3 exists and is a pipe.
  EXPECT_FALSE(PnDbSpanningPipeLabel::getLabelsOfPart(found, p3, &db, false));
  EXPECT_TRUE(PnDbSpanningPipeLabel::getAllLabels(found, &db, false));
  EXPECT_EQ(found, (std::set<OxDbObjectId>{onP1, onP2}));
}

TEST_F(SpanningLabels, ANullStyleMakesNoLabelAndTheRunIsStoredAsGiven) {
  double parameter = 0.5;
  std::set<OxDbObjectId> before;
  PnDbSpanningPipeLabel::getAllLabels(before, &db, false);
  // A refused creation returns a null id, so callers have to test the id before opening it.
  EXPECT_TRUE(PnDbSpanningPipeLabel::create({}, {p1}, {}, p1, {}, parameter, &db, false).isNull());
  EXPECT_TRUE(PnDbSpanningPipeLabel::create(style, {p1}, {}, s1, {}, parameter, &db, false).isNull())
      << "the reference must be a pipe";
  std::set<OxDbObjectId> after;
  PnDbSpanningPipeLabel::getAllLabels(after, &db, false);
  // Comparing the whole set before and after also catches a label that was added to the drawing
  // before the refusal.
  EXPECT_EQ(before, after) << "nothing added";
  // Reversed and unjoined: stored so, and the run starts at the first given pipe.
  const OxDbObjectId id = label({p2, p1}, {s2, s1, s1}, p1);
  EXPECT_EQ(pipesOfLabel(id), (std::vector<OxDbObjectId>{p2, p1}));
  EXPECT_EQ(structuresOfLabel(id), (std::vector<OxDbObjectId>{s2, s1, s1}));
  EvReadScope<PnDbSpanningPipeLabel> open(id);
  // Creation sets both the reference part and the feature the label is anchored on, and P1 need
  // not be listed first for it.
  EXPECT_EQ(open->getReferencePart(), p1);
  EXPECT_EQ(open->getFeatureId(), p1);
  double start = 0.0;
  EXPECT_EQ(open->getSpanStartElevation(start), Oxad::eOk);
  // P2 falls from 9 at x = 10 to 8 at x = 20. P1 joins it at x = 10, so the free end is the one at
  // height 8.
  EXPECT_DOUBLE_EQ(start, 8.0) << "P2's start lies on P1's end: the run starts at P2's outer end";
}

// --- Record. --------------------------------------------------------------------------------

class SpanningRecords : public SpanningLabels {
protected:
  // The label base's record of a label, then the fields of an older record by hand.
  static void writeOldRecord(OxDbMemoryFiler& filer, const PnImpFeatureLabel& base, std::int16_t version,
                             const std::vector<OxDbObjectId>& pipes, const std::vector<OxDbObjectId>& structures) {
    // The qualified call writes the base's fields only. The list fields have to follow directly,
    // since the reader takes them in this order.
    ASSERT_EQ(base.PnImpFeatureLabel::vexOutFields(&filer, version), Oxad::eOk);
    for (const auto* list : {&pipes, &structures}) {
      // Each list is a 32-bit count followed by that many ids, pipes before structures. A
      // different order would be read into the wrong list.
      filer.writeUInt32(static_cast<std::uint32_t>(list->size()));
      for (const OxDbObjectId& id : *list) filer.writeSoftPointerId(id);
    }
    // The flag for showing the spanned pipes closes the record.
    filer.writeBool(true);
  }
};

TEST_F(SpanningRecords, ARoundTripKeepsBothListsInOrderWithRepeatsAndTheFlagButNotTheReferencePart) {
  PnImpSpanningPipeLabel written;
  // P2 is listed twice and out of geometric order, so sorting or removing repeats on the way would
  // show.
  written.setPipes({p2, p1, p2});
  written.setStructures({s2, s1});
  written.setShowSpannedPipes(true);
  written.setReferencePart(p1);
  OxDbMemoryFiler filer(OxDb::kCopyFiler);
  filer.setDatabase(&db);
  ASSERT_EQ(written.vexOutFields(&filer, PnDbSpanningPipeLabel::gCurrentVersion), Oxad::eOk);
  // Rewinds the filer, so that the reader starts at the first field written.
  filer.reset();
  PnImpSpanningPipeLabel read;
  // The reader starts with P3 as its reference. Ending with null shows that the read clears a
  // stale part and does not merely skip it.
  read.setReferencePart(p3);
  ASSERT_EQ(read.vexInFields(&filer, PnDbSpanningPipeLabel::gCurrentVersion), Oxad::eOk);
  EXPECT_EQ(read.getPipes(), (std::vector<OxDbObjectId>{p2, p1, p2}));
  EXPECT_EQ(read.getStructures(), (std::vector<OxDbObjectId>{s2, s1}));
  EXPECT_TRUE(read.showSpannedPipes());
  EXPECT_TRUE(read.getReferencePart().isNull()) << "in memory only";
}

TEST_F(SpanningRecords, OlderRecordsReadIdsAndBefore655MoveTheOldAlignment) {
  const OxDbObjectId alignment = addLandObject<PnDbAlignment>(L"Axis");
  struct Case {
    std::int16_t version;
    bool moved;
  };
  // Version 654 lies below the limit of 655 and moves the alignment; 657 lies above it and does
  // not, though it still stores plain ids.
  for (const Case c : {Case{654, true}, Case{657, false}}) {
    PnImpFeatureLabel base;
    PnAttribute old(Id::kReferenceAlignment);
    old.setObjectIdValue(alignment);
    // The alignment is put into entry 0 of the base, where the older record keeps it.
    ASSERT_TRUE(base.setEntryValue(0, old));
    OxDbMemoryFiler filer(OxDb::kCopyFiler);
    filer.setDatabase(&db);
    // The record is put together by hand from a base object, so the test does not depend on how
    // the label itself writes old versions.
    writeOldRecord(filer, base, c.version, {p1, p2}, {s1});
    filer.reset();
    PnImpSpanningPipeLabel read;
    ASSERT_EQ(read.vexInFields(&filer, c.version), Oxad::eOk) << c.version;
    EXPECT_EQ(read.getPipes(), (std::vector<OxDbObjectId>{p1, p2})) << c.version;
    EXPECT_EQ(read.getStructures(), (std::vector<OxDbObjectId>{s1})) << c.version;
    EXPECT_TRUE(read.showSpannedPipes());
    PnAttribute value(0);
    // The lookup succeeds only if the value is still in entry 0, so a moved alignment has to be
    // gone from there and not just copied.
    EXPECT_EQ(read.getEntryValue(0, Id::kReferenceAlignment, value), !c.moved) << c.version;
    PnvObjectReference xref;
    // Asks for the place the alignment moves to. For 657 it stays null, because the old entry is
    // not carried over.
    PnLabelReferenceAlignment::getReferenceAlignmentAttribute(read, 0, xref);
    EXPECT_EQ(xref.id(), c.moved ? alignment : OxDbObjectId::kNull) << c.version;
  }
  // From 658 on the lists are references; the old alignment entry is left as it is.
  PnImpSpanningPipeLabel written;
  PnAttribute old(Id::kReferenceAlignment);
  old.setObjectIdValue(alignment);
  ASSERT_TRUE(written.setEntryValue(0, old));
  written.setPipes({p3});
  OxDbMemoryFiler filer(OxDb::kCopyFiler);
  filer.setDatabase(&db);
  // Version 658 is given explicitly, so this part keeps testing the first version with references
  // even when the current version rises.
  ASSERT_EQ(written.vexOutFields(&filer, 658), Oxad::eOk);
  filer.reset();
  PnImpSpanningPipeLabel read;
  ASSERT_EQ(read.vexInFields(&filer, 658), Oxad::eOk);
  EXPECT_EQ(read.getPipes(), (std::vector<OxDbObjectId>{p3}));
  PnAttribute value(0);
  EXPECT_TRUE(read.getEntryValue(0, Id::kReferenceAlignment, value));
}

TEST_F(SpanningRecords, ACountLargerThanTheRecordStopsTheReadWithoutReservingIt) {
  // Covers both forms of the lists, the plain ids of 657 and the references of the current
  // version.
  for (const std::int16_t version : {std::int16_t(657), PnDbSpanningPipeLabel::gCurrentVersion}) {
    PnImpFeatureLabel base;
    OxDbMemoryFiler filer(OxDb::kCopyFiler);
    filer.setDatabase(&db);
    ASSERT_EQ(base.PnImpFeatureLabel::vexOutFields(&filer, version), Oxad::eOk);
    // Claims 2,147,483,647 pipes while a single id follows, so the reader must notice the end of
    // the data instead of relying on the count.
    filer.writeUInt32(0x7FFFFFFF);
    filer.writeSoftPointerId(p1);
    filer.reset();
    PnImpSpanningPipeLabel read;
    // The label already lists one pipe, so after the failed read at most one may be there, whether
    // kept or read.
    read.setPipes({p2});
    EXPECT_NE(read.vexInFields(&filer, version), Oxad::eOk) << version;
    EXPECT_LE(read.getPipes().size(), 1u) << version;
  }
}

TEST_F(SpanningRecords, AFileReadReattachesToTheStylesAnchorCodeUndoAndCopyReadsDoNot) {
  const OxDbObjectId id = label({p1, p2}, {s1}, p1);
  {
    EvWriteScope<PnDbSpanningPipeLabel> open(id);
    // Differs from the code of the fixture's style, so a label that follows its style again can be
    // told from one that keeps its own code.
    ASSERT_EQ(open->setAnchorCode(0x0800B635), Oxad::eOk) << "as an older style asked";
  }
  const auto codeOf = [](const PnDbFeatureLabel& label) {
    std::uint32_t code = 0;
    label.getAnchorCode(code);
    return code;
  };
  // A copy keeps what it copies.
  {
    EvReadScope<PnDbSpanningPipeLabel> open(id);
    OxDbMemoryFiler copy(OxDb::kCopyFiler);
    copy.setDatabase(&db);
    // The filer carries the version of the label, so writing and reading agree on the layout of
    // the record.
    copy.setObjectVersion(open->objectVersion());
    ASSERT_EQ(open->dwgOutFields(&copy), Oxad::eOk);
    copy.reset();
    // The copy lives on the stack and is never added to the drawing, so it does not count among
    // the labels looked up further down.
    PnDbSpanningPipeLabel twin;
    ASSERT_EQ(twin.dwgInFields(&copy), Oxad::eOk);
    EXPECT_EQ(codeOf(twin), 0x0800B635u);
  }
  // Undoing a change reads the undo record back: the code stays.
  OxDbTransactionManager* transactions = db.transactionManager();
  transactions->startTransaction();
  {
    OxDbObject* object = nullptr;
    ASSERT_EQ(transactions->getObject(object, id, OxDb::kForWrite), Oxad::eOk);
    // The changed flag has nothing to do with the anchor. It only gives the undo a record of the
    // label to read back.
    ASSERT_EQ(PnDbSpanningPipeLabel::cast(object)->setShowSpannedPipes(true), Oxad::eOk);
  }
  transactions->abortTransaction();
  {
    EvReadScope<PnDbSpanningPipeLabel> open(id);
    // The flag being off again shows that the undo record was read, so the unchanged code below
    // means something.
    EXPECT_FALSE(open->showSpannedPipes()) << "undone";
    EXPECT_EQ(codeOf(*open.get()), 0x0800B635u);
  }
  // A drawing read from its file follows the style.
  while (transactions->numActiveTransactions() > 0) transactions->endTransaction();
  // The process number in the name keeps test runs at the same time from writing to one file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pn-span-reattach-" + std::to_string(::getpid()) + ".oxd");
  ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(file), Oxad::eOk);
  std::filesystem::remove(file);
  std::set<OxDbObjectId> labels;
  ASSERT_TRUE(PnDbSpanningPipeLabel::getAllLabels(labels, &reopened, false));
  // The drawing holds a single label, so the first one found is it. The assertion before guards
  // the dereference of an empty set.
  EvReadScope<PnDbSpanningPipeLabel> open(*labels.begin());
  // The stored 0x0800B635 gives way to the code of the style's component, which the fixture set to
  // the default anchor.
  EXPECT_EQ(codeOf(*open.get()), Id::kDefaultAnchorCode);
  std::vector<OxDbObjectId> pipes;
  open->getPipes(pipes);
  EXPECT_EQ(pipes.size(), 2u);
  EXPECT_TRUE(open->getReferencePart().isNull()) << "not filed";
}

// --- The walk. ------------------------------------------------------------------------------

class SpanWalk : public SpanDrawing {};

TEST_F(SpanWalk, TheWalkKeepsWhatJoinsTheReferencePipeThroughListedPartsInListOrder) {
  const OxDbObjectId q1 = pipe(L"P1", {0, 0, 0}, {1, 0, 0});
  const OxDbObjectId q2 = pipe(L"P2", {1, 0, 0}, {2, 0, 0});
  const OxDbObjectId q3 = pipe(L"P3", {3, 0, 0}, {4, 0, 0});
  const OxDbObjectId t1 = structure(L"S1", 1);
  const OxDbObjectId t2 = structure(L"S2", 2);
  const OxDbObjectId t9 = structure(L"S9", 9);
  const OxDbObjectId unlisted = structure(L"U", 3);
  link(q1, t1);
  link(q2, t1);
  // P2 carries three links: S1 towards P1, S2, and U, which is left out of the label and is the
  // only way to P3.
  link(q2, t2);
  link(q2, unlisted);
  link(q3, unlisted);
  const OxDbObjectId id = label({q3, q1, q2}, {t2, t1, t9}, q1);
  {
    EvWriteScope<PnDbSpanningPipeLabel> open(id);
    // Clears the reference, so the walk has to find it again. P3 heads the pipe list, so getting
    // P1 back cannot come from taking the first pipe.
    ASSERT_EQ(open->setReferencePart(OxDbObjectId::kNull), Oxad::eOk);
    ASSERT_EQ(open->updateSpannedParts(), Oxad::eOk);
    EXPECT_EQ(open->getReferencePart(), q1);
  }
  // The walk goes P1, S1, P2, S2 and stops at U because U is not listed. The kept pipes stay in
  // list order, not in the order reached.
  EXPECT_EQ(pipesOfLabel(id), (std::vector<OxDbObjectId>{q1, q2})) << "P3 joins only through U";
  EXPECT_EQ(structuresOfLabel(id), (std::vector<OxDbObjectId>{t2, t1})) << "S9 joins nothing";

  struct Case {
    const char* what;
    std::vector<OxDbObjectId> pipes;
    std::vector<OxDbObjectId> structures;
    OxDbObjectId reference;
    std::vector<OxDbObjectId> keptPipes;
    std::vector<OxDbObjectId> keptStructures;
  };
  // In the first row P1's only neighbour S1 is not listed, so the walk finds nothing and keeps the
  // lists instead of emptying them. In the second P1 still serves as the start without being
  // listed. In the third S9 is dropped while the repeats stay.
  const Case cases[] = {
      {"no listed neighbour: unchanged", {q3, q2}, {t9}, q1, {q3, q2}, {t9}},
      {"an unlisted reference pipe is not added", {q2}, {t1}, q1, {q2}, {t1}},
      {"a part listed twice stays twice", {q1, q2, q2}, {t1, t1, t9}, q1, {q1, q2, q2}, {t1, t1}},
  };
  for (const Case& c : cases) {
    const OxDbObjectId walked = label(c.pipes, c.structures, c.reference);
    {
      EvWriteScope<PnDbSpanningPipeLabel> open(walked);
      open->updateSpannedParts();
    }
    EXPECT_EQ(pipesOfLabel(walked), c.keptPipes) << c.what;
    EXPECT_EQ(structuresOfLabel(walked), c.keptStructures) << c.what;
  }
}

TEST_F(SpanWalk, ARunOfFiftyThousandPartsIsPrunedOnTheDefaultStack) {
  // P0 S0 P1 S1 ... : 25,000 pipes and 25,000 structures in a chain; the last structure is
  // listed twice over but a stray pipe at the end joins nothing.
  constexpr int kPipes = 25000;
  std::vector<OxDbObjectId> pipes;
  std::vector<OxDbObjectId> structures;
  // One definition of each kind is made up front and shared by all the parts.
  const OxDbObjectId pipeDef = pipeDefinition();
  const OxDbObjectId structureDef = structureDefinition();
  for (int i = 0; i < kPipes; ++i) {
    // Pipe i runs from x = i to i + 1, and structure i stands at its end.
    pipes.push_back(addPipe({double(i), 0, 0}, {double(i) + 1, 0, 0}, pipeDef));
    structures.push_back(addStructure({double(i) + 1, 0, 0}, 0.0, 1.0, 0.0, structureDef));
    link(pipes.back(), structures.back());
    // Ties each pipe back to the structure before it. The first pipe has none, hence the test on
    // i.
    if (i > 0) link(pipes.back(), structures[i - 1]);
  }
  const OxDbObjectId stray = addPipe({-5, 0, 0}, {-4, 0, 0}, pipeDef);
  std::vector<OxDbObjectId> listed = pipes;
  listed.push_back(stray);
  // Starting from the first pipe makes the chain as long as it can be: a walk that called itself
  // for each part would nest about 50,000 calls deep.
  const OxDbObjectId id = label(listed, structures, pipes.front());
  {
    EvWriteScope<PnDbSpanningPipeLabel> open(id);
    open->updateSpannedParts();
  }
  // Comparing the full list checks that 25,000 pipes keep their order and only the stray one at
  // the end is gone.
  EXPECT_EQ(pipesOfLabel(id), pipes);
  EXPECT_EQ(structuresOfLabel(id).size(), structures.size());
}

// --- Transfer. ------------------------------------------------------------------------------

TEST_F(SpanningLabels, TheTransferMapsTheRunThroughTheNetworksMapAndLeavesTheSourceAlone) {
  // The transfer is called through the network's slot table, as a function pointer that has to be
  // filled beforehand.
  const auto transfer = pnNetworkSlots().transferSpanningPipeLabels;
  ASSERT_NE(transfer, nullptr) << "filled at load";
  const OxDbObjectId source = label({p3, p1, p2}, {s2, s1}, p1);
  const OxDbObjectId target = pipe(L"P1 copy", {100, 0, 10}, {110, 0, 9});
  const OxDbObjectId p2Copy = pipe(L"P2 copy", {110, 0, 9}, {120, 0, 8});
  const OxDbObjectId s1Copy = structure(L"S1 copy", 110.0);
  const OxDbObjectId copyNetwork = addNetwork(L"Copy");
  PnImpNetwork* imp = networkImp(copyNetwork);
  // P3 and S2 are left out of the map on purpose, so the source's lists contain parts without a
  // counterpart.
  imp->workingMaps().sourceToCopy = {{p1, target}, {p2, p2Copy}, {s1, s1Copy}};
  const OxDbObjectId alignment = addLandObject<PnDbAlignment>(L"Axis");
  std::set<OxDbObjectId> before;
  PnDbSpanningPipeLabel::getAllLabels(before, &db, false);
  {
    // The source pipe is needed for reading only, while the new pipe comes in open for write and
    // has to go back the same way.
    PnOpenedObject<PnDbNetworkPart> from(p1, OxDb::kForRead);
    PnOpenedObject<PnDbNetworkPart> to(target, OxDb::kForWrite);
    transfer(*imp, *from, *to, style, alignment);
    EXPECT_TRUE(to->isWriteEnabled()) << "the new pipe is handed back open for write";
  }
  std::set<OxDbObjectId> made;
  // The new label is found through the new pipe, which also shows that it is anchored there and
  // not on the source pipe.
  ASSERT_TRUE(PnDbSpanningPipeLabel::getLabelsOfPart(made, target, &db, false));
  ASSERT_EQ(made.size(), 1u);
  const OxDbObjectId twin = *made.begin();
  // The source lists P3, P1, P2. P3 falls out and the other two are mapped in place, so their
  // order is kept.
  EXPECT_EQ(pipesOfLabel(twin), (std::vector<OxDbObjectId>{target, p2Copy})) << "P3 has no copy: dropped";
  EXPECT_EQ(structuresOfLabel(twin), (std::vector<OxDbObjectId>{s1Copy}));
  {
    EvReadScope<PnDbSpanningPipeLabel> open(twin);
    EXPECT_EQ(open->getReferencePart(), target);
    EXPECT_EQ(open->getStyleId(), style);
    PnvObjectReference own;
    ASSERT_TRUE(open->getReferenceAlignment(own));
    // The alignment is the one handed to the transfer; the source label was given none of its own.
    EXPECT_EQ(own.id(), alignment);
  }
  EXPECT_EQ(pipesOfLabel(source), (std::vector<OxDbObjectId>{p3, p1, p2})) << "the source is unchanged";
  EXPECT_EQ(structuresOfLabel(source), (std::vector<OxDbObjectId>{s2, s1}));

  // A new pipe that cannot take the change again gets no label, and the one made for it
  // is not left behind (the leak check would see it).
  const OxDbObjectId other = pipe(L"P1 other", {200, 0, 10}, {210, 0, 9});
  {
    PnOpenedObject<PnDbNetworkPart> from(p1, OxDb::kForRead);
    // Opened for notify instead of for write, so the transfer cannot give the pipe back in the
    // state it needs.
    PnOpenedObject<PnDbNetworkPart> to(other, OxDb::kForNotify);
    ASSERT_TRUE(to);
    transfer(*imp, *from, *to, style, alignment);
  }
  // Asks about the second pipe only. The label made earlier on the first copy stays in the
  // drawing.
  EXPECT_FALSE(PnDbSpanningPipeLabel::getLabelsOfPart(made, other, &db, false));
}

}  // namespace
