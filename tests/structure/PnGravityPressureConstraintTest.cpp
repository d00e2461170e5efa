// The gravity-pressure constraint: its records, filing at every version it takes, the exchange form, and the structure's erase.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "ev/EvObjectVersions.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbFileFiler.h"
#include "ox/OxDbUndoFiler.h"
#include "parts/PnTypedObjectHolder.h"
#include "pnv/PnAttributeBin.h"
#include "structure/PnDbGravityPressureConstraintBase.h"

namespace {

using Constraint = PnDbGravityPressureConstraintBase;
using Record = Constraint::ConnectionRecord;

// Checks how a gravity-pressure constraint keeps its connection records, files them and reports
// the versions it meets. This subclass makes the record list editable, so tests can fill a
// constraint and let a plain base object read the result. Where a test needs a version or content
// that the normal writer does not give, it builds the record by hand in the order the reader
// expects: host fields, version, framework record, bin. Filers are reset after such writing so
// that reading begins at the start. The remaining tests cover the erase of the owning structure
// and the typed open.
class EditableConstraint : public Constraint {
public:
  EditableConstraint() = default;
  explicit EditableConstraint(const OxDbObjectId& referenceId) : Constraint(referenceId) {}
  // The record is appended as given, with no check of its validity and no search for the same
  // part.
  Oxad::ErrorStatus addConnection(const ConnectionRecord& record) override {
    recordsForWrite().push_back(record);
    return Oxad::eOk;
  }
  // The index must lie between 0 and the count less one, as it is not checked. The counter lets a
  // test see that a general removal went through this override.
  Oxad::ErrorStatus removeConnectionAt(int index) override {
    recordsForWrite().erase(recordsForWrite().begin() + index);
    ++removals;
    return Oxad::eOk;
  }
  int removals = 0;
};

class ConstraintTest : public pntest::StructureDrawing {
protected:
  // The record of a constraint: host fields, version, framework record, bin.
  static void writeRecord(OxDbDwgFiler& filer, std::int16_t version, const PnAttributeBin& bin) {
    Constraint empty;
    // The qualified call writes the host class's fields alone; a virtual call would run the
    // constraint's own writer and add a second version and bin. A failing ASSERT leaves just this
    // helper, and the calling test goes on.
    ASSERT_EQ(empty.OxDbObject::dwgOutFields(&filer), Oxad::eOk);
    filer.writeInt16(version);
    ASSERT_EQ(empty.implementation()->vexOutFields(&filer, version), Oxad::eOk);
    ASSERT_EQ(bin.dwgOutFields(&filer), Oxad::eOk);
    // Rewinds the filer, so the caller can read at once.
    filer.reset();
  }
};

}  // namespace

TEST_F(ConstraintTest, TheRecordsRoundTripAndAnIndexAtTheCountGivesTheEmptyRecord) {
  const OxDbObjectId part = addPipe({0, 0, 0}, {1, 0, 0});
  const OxDbObjectId reference = addPipe({0, 0, 0}, {2, 0, 0});
  EditableConstraint written(reference);
  written.addConnection({1, part, 0});
  // The second record's part is also the constraint's reference, which shows that the two ids are
  // kept apart and that a search by part looks at the records.
  written.addConnection({2, reference, 1});
  OxDbUndoFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  Constraint read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  // Nothing is left over, so the reader consumed as much as the writer filed.
  EXPECT_TRUE(filer.atEnd());
  EXPECT_EQ(read.getReferenceId(), reference);
  ASSERT_EQ(read.getConnectionCount(), 2);
  EXPECT_EQ(read.getConnectionAt(0), (Record{1, part, 0}));
  EXPECT_EQ(read.getConnectionAt(1), (Record{2, reference, 1}));
  // With two records the valid indices are 0 and 1. Index 2 gives a default record instead of
  // failing, and a caller recognises it by its key of -1.
  EXPECT_EQ(read.getConnectionAt(2), Record{});
  EXPECT_EQ(read.getConnectionAt(2).key, -1);
  EXPECT_EQ(read.getConnectionByPartId(reference), (Record{2, reference, 1}));
  int index = -1;
  EXPECT_TRUE(read.findConnectionIndex(reference, index));
  EXPECT_EQ(index, 1);
  // A null id matches neither record. The answer is in the return value, so the index should be
  // used after true alone.
  EXPECT_FALSE(read.findConnectionIndex(OxDbObjectId::kNull, index));
}

TEST_F(ConstraintTest, VersionsOutsideTheReadersRangeAreRefused) {
  struct Case {
    std::int16_t version;
    Oxad::ErrorStatus status;
  };
  // An empty bin is enough here, as the cases differ in nothing but the version: 126 is just below
  // the range, 127 is accepted, the current version is accepted and the next one is refused.
  const PnAttributeBin bin(nullptr);
  for (const Case& c : {Case{126, Oxad::eUnsupportedVersion}, Case{127, Oxad::eOk},
                        Case{Constraint::getCurrentVersion(), Oxad::eOk},
                        Case{static_cast<std::int16_t>(Constraint::getCurrentVersion() + 1), Oxad::eUnsupportedVersion}}) {
    // All cases share the same check, so the trace tells which version failed.
    SCOPED_TRACE(c.version);
    OxDbUndoFiler filer;
    writeRecord(filer, c.version, bin);
    Constraint read;
    EXPECT_EQ(read.dwgInFields(&filer), c.status);
  }
}

TEST_F(ConstraintTest, AGroupWithoutKeyReadsAsAnInvalidRecordAndOtherElementsAreSkipped) {
  PnAttributeBin bin(nullptr);
  PnAttribute kind(Constraint::kKindAttr);
  kind.setIntValue(1);
  PnAttribute part(Constraint::kPartAttr);
  part.setObjectIdValue(addPipe({0, 0, 0}, {1, 0, 0}));
  PnAttribute group(Constraint::kRecordAttr);
  // The group has a kind and a part but no key. Its key therefore keeps the default of -1, and the
  // record is stored although it is not valid.
  group.setMembers({kind, part});
  PnAttribute other(0x190A7199);
  PnAttribute records(Constraint::kRecordsAttr);
  // The list holds two elements, but one of them does not carry the record attribute's id. The
  // count of 1 below shows that it is skipped without ending the read.
  records.setMembers({group, other});
  bin.setAttribute(records);
  OxDbUndoFiler filer;
  writeRecord(filer, Constraint::getCurrentVersion(), bin);
  Constraint read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  ASSERT_EQ(read.getConnectionCount(), 1);
  EXPECT_EQ(read.getConnectionAt(0).key, -1);
  EXPECT_FALSE(Constraint::isValidConnectedPartRecord(read.getConnectionAt(0)));
  // The same part with a key of 1 is valid, so the missing key is what made the other record
  // invalid.
  EXPECT_TRUE(Constraint::isValidConnectedPartRecord({1, part.objectIdValue(), 0}));
}

TEST_F(ConstraintTest, AGroupCountBeyondTheRecordFailsTheRead) {
  OxDbUndoFiler filer;
  Constraint empty;
  // The record is built here by hand because writeRecord takes a real bin, and a real bin would
  // file a count that matches its content.
  ASSERT_EQ(empty.OxDbObject::dwgOutFields(&filer), Oxad::eOk);
  filer.writeInt16(Constraint::getCurrentVersion());
  ASSERT_EQ(empty.implementation()->vexOutFields(&filer, Constraint::getCurrentVersion()), Oxad::eOk);
  // A bin of one value: the records attribute claiming a million groups.
  filer.writeUInt32(1);
  // The records value as the bin files it, its group count claiming a million groups.
  filer.writeUInt32(Constraint::kRecordsAttr);
  // These are the value's plain fields ahead of its group count. Their order and types must agree
  // with the bin's own filing; otherwise the read would fail for another reason and the test would
  // pass without reaching the count.
  filer.writeBool(false);
  filer.writeUInt32(0);
  filer.writeInt64(0);
  filer.writeDouble(0.0);
  filer.writeSoftPointerId(OxDbObjectId::kNull);
  filer.writeString(L"");
  // No group follows the count, so the filer runs out at the first one.
  filer.writeUInt32(1000000);
  filer.reset();
  Constraint read;
  EXPECT_NE(read.dwgInFields(&filer), Oxad::eOk);
  // The failed read leaves no partly filled list behind.
  EXPECT_EQ(read.getConnectionCount(), 0);
}

TEST_F(ConstraintTest, TheExchangeFileIsRefusedAndOtherFilersCarryMarkersAndVersion) {
  Constraint constraint;
  OxDbDxfTextFiler onDisk;
  EXPECT_EQ(constraint.dxfOutFields(&onDisk), Oxad::eNotImplemented);
  // The refusal comes before anything is written, so the file gets no half record.
  EXPECT_TRUE(onDisk.items().empty());
  EXPECT_EQ(constraint.dxfInFields(&onDisk), Oxad::eBadDxfSequence);
  OxDbDxfBagFiler bag;
  // The bag takes the same call that the text filer was refused, so the kind of filer decides.
  ASSERT_EQ(constraint.dxfOutFields(&bag), Oxad::eOk);
  bag.reset();
  EXPECT_EQ(constraint.dxfInFields(&bag), Oxad::eOk);
}

TEST_F(ConstraintTest, AnExchangeRecordOfANewerVersionIsRefusedAndRecordedOnTheDrawing) {
  using Age = EvObjectVersions::Age;
  Constraint constraint;
  OxDbDxfBagFiler written;
  ASSERT_EQ(constraint.dxfOutFields(&written), Oxad::eOk);
  // The bag leaves the version group out; an exchange record of a later release has one
  // after its first subclass marker.
  const std::int16_t newer = static_cast<std::int16_t>(Constraint::getCurrentVersion() + 1);
  OxDbDxfBagFiler record;
  // The drawing has to be known to the filer, since the newer version is recorded there.
  record.setDatabase(&db);
  bool versioned = false;
  // The items are copied one by one in their order, because the version must sit at a fixed place
  // between them and not at the end.
  for (const OxDbDxfItem& item : written.items()) {
    record.writeItem(item.groupCode, item.value);
    // An item can hold values of several types; get_if gives null for one that is not text, and
    // the condition below checks for it.
    const auto* text = std::get_if<std::wstring>(&item.value);
    // The flag keeps the insertion to the first marker with the constraint's class name. Markers
    // of other classes are copied without a version.
    if (!versioned && item.groupCode == kOxDxfSubclassMarker && text != nullptr && *text == Constraint::kClassName) {
      record.writeInt16(170, newer);
      versioned = true;
    }
  }
  // Without the inserted group the record would be an ordinary one, and the refusal below would
  // test nothing.
  ASSERT_TRUE(versioned);
  Constraint read;
  EXPECT_EQ(read.dxfInFields(&record), Oxad::eUnsupportedVersion);
  ASSERT_EQ(EvObjectVersions::count(&db, Age::kNewer), 1u);
  for (const EvObjectVersions::Entry& entry : EvObjectVersions::entries(&db))
    if (entry.age == Age::kNewer) {
      EXPECT_EQ(entry.className, Constraint::kClassName);
      EXPECT_EQ(entry.version, newer);
    }
}

TEST_F(ConstraintTest, RemovingAllConnectionsGoesFromTheLastAndTheBaseRemovesNothing) {
  Constraint base;
  // A constraint without records has nothing to remove, and that counts as success.
  EXPECT_EQ(base.removeAllConnections(), Oxad::eOk);
  EditableConstraint editable;
  editable.addConnection({1, addPipe({0, 0, 0}, {1, 0, 0}), 0});
  editable.addConnection({1, addPipe({0, 0, 0}, {1, 0, 0}), 1});
  // The override erases at the index it is given, so rising indices would not work: of two
  // records, index 1 is out of range once index 0 is gone.
  EXPECT_EQ(editable.removeAllConnections(), Oxad::eOk);
  // Two removals for two records show that the base class empties the list through the virtual
  // removal and not by clearing it directly.
  EXPECT_EQ(editable.removals, 2);
  EXPECT_EQ(editable.getConnectionCount(), 0);
}

TEST_F(ConstraintTest, ErasingTheStructureClearsItsConstraint) {
  const OxDbObjectId network = addNetwork(L"Sewer");
  const OxDbObjectId structure = addStructureTo(network, L"S1", 10.0);
  OxDbObjectId constraintId;
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    // Creating the dictionary changes the structure and so needs it open for write. The block
    // closes it again before the next one opens it for read.
    ASSERT_EQ(s->createExtensionDictionary(), Oxad::eOk);
  }
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    PnOpenedObject<OxDbDictionary> dictionary(s->extensionDictionary(), OxDb::kForWrite);
    auto* constraint = new EditableConstraint;
    // The record is added before the constraint is filed, so there is something for the erase to
    // clear.
    constraint->addConnection({1, addPipe({0, 0, 0}, {1, 0, 0}), 0});
    ASSERT_EQ(dictionary->setAt(Constraint::kDictionaryKey, constraint, constraintId), Oxad::eOk);
    // Filing leaves the new constraint open, and it must be closed before the erase and the later
    // open can reach it.
    constraint->close();
  }
  erase(structure);
  Constraint* constraint = nullptr;
  // The last argument admits an erased object: the constraint sits in the erased structure's
  // dictionary and may have been erased along with it.
  ASSERT_EQ(oxdbOpenObject(constraint, constraintId, OxDb::kForRead, true), Oxad::eOk);
  EXPECT_EQ(constraint->getConnectionCount(), 0);
  constraint->close();
}

TEST_F(ConstraintTest, SubAttributesRegisteredTwiceAreListedTwice) {
  // The registrations are static and outlast a test, so they are cleared before and after. Entries
  // left by another test would change the counts.
  Constraint::clearListAttributeIds();
  // The first number is the sub-attribute and the second the attribute it is listed under; the
  // lookups below ask by the second.
  Constraint::registerListAttributeId(0x0101, 0x1905D133);
  Constraint::registerListAttributeId(0x0101, 0x1905D133);
  EXPECT_EQ(Constraint::getListAttributeIds(0x1905D133).count(), 2);
  EXPECT_TRUE(Constraint::getListAttributeIds(0x1905D134).isEmpty());
  Constraint::clearListAttributeIds();
}

TEST_F(ConstraintTest, AFileReadRecordsEveryVersionOnTheDrawingOlderAndNewerOnesApartAndHandsOnTheCompanion) {
  using Age = EvObjectVersions::Age;
  const PnAttributeBin bin(nullptr);
  const std::int16_t current = Constraint::getCurrentVersion();
  OxDbDictionary companion;
  for (const std::int16_t version : {std::int16_t(127), current, static_cast<std::int16_t>(current + 1),
                                     std::int16_t(126)}) {
    OxDbFileFiler filer(&db);
    writeRecord(filer, version, bin);
    // Set after the writing, since the companion matters to the read alone.
    filer.setCompanion(&companion);
    Constraint read;
    // The status is ignored on purpose: two of the four versions are refused, and what counts is
    // what they leave on the drawing.
    read.dwgInFields(&filer);
  }
  const std::vector<EvObjectVersions::Entry> entries = EvObjectVersions::entries(&db);
  EXPECT_EQ(EvObjectVersions::count(&db, Age::kRead), 4u);
  // All four versions count as read, but 126 does not count as older. That group holds 127, an old
  // version which is still accepted.
  ASSERT_EQ(EvObjectVersions::count(&db, Age::kOlder), 1u);
  ASSERT_EQ(EvObjectVersions::count(&db, Age::kNewer), 1u);
  for (const EvObjectVersions::Entry& entry : entries) {
    EXPECT_EQ(entry.className, Constraint::kClassName);
    if (entry.age == Age::kOlder) {
      EXPECT_EQ(entry.version, 127);
    }
    if (entry.age == Age::kNewer) {
      EXPECT_EQ(entry.version, current + 1);
    }
  }
  // Only the records that are read hand their companion on.
  EXPECT_EQ(EvObjectVersions::companionCount(&db), 2u);
  // Undo and copy filers record nothing.
  OxDbUndoFiler undo;
  // The undo filer knows the drawing too, so the unchanged count below is due to its kind and not
  // to a missing database.
  undo.setDatabase(&db);
  writeRecord(undo, 127, bin);
  Constraint read;
  ASSERT_EQ(read.dwgInFields(&undo), Oxad::eOk);
  EXPECT_EQ(EvObjectVersions::count(&db, Age::kRead), 4u);
}

TEST_F(ConstraintTest, TheStructureFillsAHolderByTheTypedOpen) {
  const OxDbObjectId structure = addStructure({0, 0, 10}, 0.0, 12.0, 9.0);
  OxDbObjectId constraintId;
  // The constraint is filed under the drawing's named objects and tied to no structure, because
  // the typed open works from the id alone.
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"C", new EditableConstraint, constraintId), Oxad::eOk);
  PnTypedObjectHolder<Constraint> holder;
  EXPECT_EQ(PnDbStructure::openGravityPressureConstraint(holder, OxDbObjectId::kNull, OxDb::kForRead, false, false),
            Oxad::eNullObjectId);
  EXPECT_FALSE(holder);
  EXPECT_EQ(PnDbStructure::openGravityPressureConstraint(holder, structure, OxDb::kForRead, false, false),
            Oxad::eWrongObjectType);
  EXPECT_FALSE(holder);
  ASSERT_EQ(PnDbStructure::openGravityPressureConstraint(holder, constraintId, OxDb::kForWrite, false, true), Oxad::eOk);
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->isWriteEnabled());
  // Gives up the write open early; otherwise the holder would keep it until the end of the test.
  holder.release();
  // Released, the constraint opens for write again.
  PnOpenedObject<Constraint> again(constraintId, OxDb::kForWrite);
  EXPECT_TRUE(again);
}
