// Parts lists: catalog ids and their unit defaults, old and new records, the audit of the family order.
#include <gtest/gtest.h>

#include "PnPartsListTestSupport.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDwgFiler.h"
#include "pnv/PnvDrawingUnits.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPartsListSlots.h"

namespace {

using pntest::beginRecord;
using pntest::readRecord;

// In these tests feet and inches lead to the imperial ids and meters to the metric ones.
constexpr wchar_t kImperialPipe[] = L"16C49365-B844-484b-92CE-9A8ACE681B57";
constexpr wchar_t kImperialStructure[] = L"DCE203A2-D381-466f-A23E-08A9D9F8FDBD";
constexpr wchar_t kMetricPipe[] = L"F670B5B9-DA12-476d-B461-4FB5C5650A82";
constexpr wchar_t kMetricStructure[] = L"F1FEBE2D-D589-4f85-BF8E-650ED06A5EA5";

class PartsLists : public pntest::PartsListDrawing {};

// The first catalog id a list writes (the pipe catalog's).
std::wstring writtenPipeId(const PnDbPartList& list) {
  // The id is read from a written record and not through getCatalogId, because that getter fills
  // an empty id and so would change the list under test.
  OxDbMemoryFiler filer;
  filer.setObjectVersion(PnDbPartList::getCurrentVersion());
  EXPECT_EQ(list.dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  // A PnDbStyle reads its own part first, which moves the filer to the list's first own field. The
  // reset before it is needed because writing left the filer at the end.
  PnDbStyle base;
  EXPECT_EQ(base.dwgInFields(&filer), Oxad::eOk);
  std::wstring pipeId;
  filer.readString(&pipeId);
  return pipeId;
}

TEST_F(PartsLists, ARecordOf335OrBelowHasEmptyIdsAndWritingStoresTheUnitDefaultsOnly) {
  OxDbMemoryFiler filer;
  beginRecord<PnDbStyle>(filer, 335);
  // A record this old holds this one text after the style's part. It must be consumed without
  // turning up as a catalog id.
  filer.writeString(L"an old text");
  PnDbPartList list;
  ASSERT_EQ(readRecord(list, filer, 335), Oxad::eOk);
  EXPECT_EQ(writtenPipeId(list), kMetricPipe);
  // Writing left the list empty: the next record follows the working drawing's units.
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eFeet);
  // The same list now gives the imperial id. Had the first writing kept its default in the list,
  // the metric id would come out again.
  EXPECT_EQ(writtenPipeId(list), kImperialPipe);
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMeters);
}

TEST_F(PartsLists, AnEmptyIdIsFilledWithTheWorkingDrawingsDefaultOnRequest) {
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eFeet);
  const OxDbObjectId id = addList(L"PartListTest.Imperial");
  {
    EvReadScope<PnDbPartList> list(id);
    // The list is open for read only, so the getter has to upgrade the opening to store the
    // default and then return it to read access.
    EXPECT_EQ(list->getCatalogId(1), kImperialPipe);
    // Domain 7 reads and stores the structure id.
    EXPECT_EQ(list->getCatalogId(7), kImperialStructure);
    EXPECT_FALSE(list->isWriteEnabled());  // back to read access
  }
  // With meters set, a default worked out afresh would be metric; the imperial ids below can only
  // be the stored ones.
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMeters);
  EvReadScope<PnDbPartList> list(id);
  // Stored: the drawing's units no longer matter.
  EXPECT_EQ(list->getCatalogId(1), kImperialPipe);
  EXPECT_EQ(list->getCatalogId(2), kImperialStructure);
}

TEST_F(PartsLists, TheDefaultsFollowTheWorkingDrawingNotTheListsOwn) {
  OxDbDatabase working;
  // The list's own drawing stays metric, so an imperial answer can only come from the working
  // drawing. Inches count as imperial just as feet do.
  PnvDrawingUnits::setDrawingUnit(&working, PnvLinearUnit::eInches);
  const OxDbObjectId id = addList(L"PartListTest.Other");
  oxdbHostApplicationServices()->setWorkingDatabase(&working);
  {
    EvReadScope<PnDbPartList> list(id);
    EXPECT_EQ(list->getCatalogId(1), kImperialPipe);
  }
  // The working database must be switched back before the test ends, since the local drawing is
  // destroyed there and the host services would be left pointing at it.
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(PartsLists, OnlyDomainsOneAndTwoAreSetAndTheSameTextNeedsNoWriteAccess) {
  const OxDbObjectId id = addList(L"PartListTest.Set");
  {
    EvWriteScope<PnDbPartList> list(id);
    EXPECT_EQ(list->setCatalogId(1, L"pipes"), Oxad::eOk);
    // Domain 3 is accepted with eOk but changes nothing; the pipe id read back below is still the
    // one set for domain 1.
    EXPECT_EQ(list->setCatalogId(3, L"other"), Oxad::eOk);
    EXPECT_EQ(list->setCatalogDescription(2, L"structures"), Oxad::eOk);
  }
  EvReadScope<PnDbPartList> list(id);
  EXPECT_EQ(list->getCatalogId(1), L"pipes");
  EXPECT_EQ(list->getCatalogDescription(2), L"structures");
  EXPECT_EQ(list->getCatalogDescription(3), L"structures");  // any other domain reads the structure's
  EXPECT_EQ(list->setCatalogId(1, L"pipes"), Oxad::eOk);
  // The comparison is exact, so a difference in case is a change and needs write access.
  EXPECT_EQ(list->setCatalogId(1, L"PIPES"), Oxad::eNotOpenForWrite);
  // The text is new, yet eOk comes back under read access, because a domain without an id of its
  // own never gets as far as a write.
  EXPECT_EQ(list->setCatalogId(3, L"anything"), Oxad::eOk);
}

TEST_F(PartsLists, AListThatCannotBeUpgradedAnswersAnEmptyIdAndChangesNothing) {
  const OxDbObjectId id = addList(L"PartListTest.Locked");
  // The list is in the drawing and not open: there is no opening to upgrade.
  PnDbPartList* closed = PnDbPartList::cast(id.stub()->object);
  // Storing the default needs write access, and without it the getter answers an empty text
  // instead of a default it could not keep.
  EXPECT_EQ(closed->getCatalogId(2), L"");
  // The units change between the two questions on purpose. A default stored by the failed call
  // would have been the metric one, so the imperial id below shows that the list was still empty.
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eFeet);
  EvReadScope<PnDbPartList> list(id);
  EXPECT_EQ(list->getCatalogId(2), kImperialStructure);  // nothing was stored before
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMeters);
}

TEST_F(PartsLists, TheCurrentRecordRoundTrips) {
  PnDbPartList list;
  list.setName(L"PartListTest.Filed");
  list.setDescription(L"described");
  // All the texts differ, so two fields swapped between writing and reading would show. The ids
  // are not empty, which keeps the unit defaults out of the record.
  list.setCatalogId(1, L"P");
  list.setCatalogId(2, L"S");
  list.setCatalogDescription(1, L"pipes");
  list.setCatalogDescription(2, L"structures");
  OxDbMemoryFiler filer;
  filer.setObjectVersion(PnDbPartList::getCurrentVersion());
  ASSERT_EQ(list.dwgOutFields(&filer), Oxad::eOk);
  PnDbPartList read;
  ASSERT_EQ(readRecord(read, filer, PnDbPartList::getCurrentVersion()), Oxad::eOk);
  EXPECT_EQ(read.getName(), L"PartListTest.Filed");
  EXPECT_EQ(read.getDescription(), L"described");
  EXPECT_EQ(read.getCatalogId(1), L"P");
  EXPECT_EQ(read.getCatalogId(2), L"S");
  EXPECT_EQ(read.getCatalogDescription(1), L"pipes");
  EXPECT_EQ(read.getCatalogDescription(2), L"structures");
}

TEST_F(PartsLists, TheAuditRenumbersRepeatedOrderIndexesAndReportsAMissingNullStructure) {
  pnPartsListSlots().ensureNullStructure = nullptr;  // no parts-list code to add the null structure
  const OxDbObjectId id = addList(L"PartListTest.Audited");
  const OxDbObjectId first = addItem(id, newItem(1, L"A"), L"C");
  const OxDbObjectId second = addItem(id, newItem(1, L"B"), L"C");
  {
    EvWriteScope<PnDbPartFamilyItem> item(second);
    // The second item had moved on to index 1 behind the first; setting it to 0 makes the repeat
    // the audit has to find. The scope closes the item before the audit looks at the family order.
    item->setOrderIndex(0);
  }
  OxDbAuditInfo check(false);
  {
    EvReadScope<PnDbPartList> list(id);
    // An audit that only checks gets by with read access: it counts both errors, fixes none and
    // leaves the repeated 0 in place.
    list->audit(&check);
  }
  EXPECT_EQ(check.numErrors(), 2);  // the order and the null structure
  EXPECT_EQ(check.numFixes(), 0);
  EXPECT_EQ(orderOf<PnDbPartFamilyItem>(second), 0);

  OxDbAuditInfo fix(true);
  {
    // Fixing changes the list and its items, so this time the list is opened for write.
    EvWriteScope<PnDbPartList> list(id);
    list->audit(&fix);
  }
  // The first item keeps 0 and the repeated 0 behind it becomes 1, so the existing sequence of the
  // families is kept.
  EXPECT_EQ(orderOf<PnDbPartFamilyItem>(first), 0);
  EXPECT_EQ(orderOf<PnDbPartFamilyItem>(second), 1);
  // The order was fixed; without the parts-list code that adds the null structure it is left.
  EXPECT_EQ(fix.numErrors(), 2);
  EXPECT_EQ(fix.numFixes(), 1);

  addItem(id, newItem(2, L"D45435F0-874A-4754-BF5E-FE9D18BE870F", PnPartTypeId::eStructNull), L"PN_NULL_STRUCT_OK");
  OxDbAuditInfo clean(true);
  EvWriteScope<PnDbPartList> list(id);
  // The clean result covers both checks: the null structure is now found, and the order left by
  // the fixing audit holds with a third family added.
  list->audit(&clean);
  EXPECT_EQ(clean.numErrors(), 0);
}

TEST_F(PartsLists, TheAuditAddsTheNullStructureThroughItsSlot) {
  const OxDbObjectId id = addList(L"PartListTest.NullAdded");
  // The slot is where the audit gets its repair from. This one adds just a family of type
  // eStructNull, which is enough for hasNullStructure.
  pnPartsListSlots().ensureNullStructure = [](PnDbPartList& list, const OxDbObjectId&) {
    OxDbObjectId item;
    list.addPartFamily(item, newItem(2, L"NULL", PnPartTypeId::eStructNull), L"PN_NULL_STRUCT_OK",
                       L"PN_NULL_STRUCT_OK");
    return item;
  };
  OxDbAuditInfo fix(true);
  {
    EvWriteScope<PnDbPartList> list(id);
    list->audit(&fix);
    EXPECT_TRUE(list->hasNullStructure());
  }
  // The list has no families at first, so there is no order to repair and the missing null
  // structure is the single error.
  EXPECT_EQ(fix.numErrors(), 1);
  EXPECT_EQ(fix.numFixes(), 1);
}

// --- The null structure. ----------------------------------------------------------------------

TEST_F(PartsLists, EnsuringTheNullStructureAddsOneFamilyWithOneSizeOnceAndTheAuditFindsItThroughTheSlot) {
  const OxDbObjectId id = addList(L"PartListTest.Null");
  OxDbObjectId filterId;
  {
    EvWriteScope<PnDbPartList> list(id);
    EXPECT_TRUE(list->getNullStructureSizeFilterId().isNull());
    // The result is the id of the family's size filter, not of the family itself; the getter below
    // must find the same one.
    filterId = PnDbPartList::ensureNullStructure(*list.get(), OxDbObjectId::kNull);
    ASSERT_TRUE(filterId.isValid());
    EXPECT_TRUE(list->hasNullStructure());
    EXPECT_EQ(list->getNullStructureSizeFilterId(), filterId);
    // A second call has to find the existing family and hand back its filter, so callers may ask
    // without checking first. The family count of 1 confirms it.
    EXPECT_EQ(PnDbPartList::ensureNullStructure(*list.get(), OxDbObjectId::kNull), filterId) << "added once";
    EXPECT_EQ(list->getPartFamilyCount(), 1);
  }
  {
    EvReadScope<PnDbPartSizeFilter> filter(filterId);
    const PnNetworkPartRecord* record = filter->getPartDataRecord();
    // Both this and the field count stop the test on failure, because the lines after them
    // dereference the record and its field 0.
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->getFieldCount(), 1);
    EXPECT_EQ(record->fieldAt(0)->getDataField()->getContextId(), PnContextId::eCatalogPartId);
    EXPECT_EQ(record->fieldAt(0)->getDataField()->getStringValue(), L"D45435F0-874A-4754-BF5E-FE9D18BE870F");
  }
  // The audit of a list without it adds it through the filled slot.
  const OxDbObjectId other = addList(L"PartListTest.NullByAudit");
  // Unlike the earlier audit tests, this one leaves the slot as it is, so the list's own repair is
  // what runs.
  OxDbAuditInfo fix(true);
  {
    EvWriteScope<PnDbPartList> list(other);
    list->audit(&fix);
    EXPECT_TRUE(list->getNullStructureSizeFilterId().isValid());
  }
  EXPECT_EQ(fix.numFixes(), 1);
}

TEST_F(PartsLists, ANullStructureFamilyWithTwoSizesGivesNoSizeFilterAndIsNotAddedAgain) {
  const OxDbObjectId id = addList(L"PartListTest.TwoNullSizes");
  const OxDbObjectId item =
      addItem(id, newItem(2, L"D45435F0-874A-4754-BF5E-FE9D18BE870F", PnPartTypeId::eStructNull), L"PN_NULL_STRUCT_OK");
  addFilter(item);
  // With two sizes there is no single filter to name, so the getter answers null.
  addFilter(item);
  EvWriteScope<PnDbPartList> list(id);
  EXPECT_TRUE(list->getNullStructureSizeFilterId().isNull());
  // Null here does not mean the family is missing. It is already in the list, so a second one must
  // not be added, and the count stays 1.
  EXPECT_TRUE(PnDbPartList::ensureNullStructure(*list.get(), OxDbObjectId::kNull).isNull());
  EXPECT_EQ(list->getPartFamilyCount(), 1);
}

TEST_F(PartsLists, APartManagerOnTheNullStructureAddsItToTheListAndLeavesTheListClosed) {
  const OxDbObjectId id = addList(L"PartListTest.ManagerNull");
  PnPartMgr manager;
  manager.setDatabase(&db);
  // Without a list there is nothing to add the structure to, and the manager reports that with
  // false.
  EXPECT_FALSE(manager.useNullStructure(OxDbObjectId::kNull));
  ASSERT_TRUE(manager.useNullStructure(id));
  EXPECT_TRUE(manager.isNullStructureFamily());
  OxDbObjectId filterId;
  {
    EvWriteScope<PnDbPartList> list(id);  // closed again: it opens for write
    ASSERT_TRUE(list.isOpen());
    filterId = list->getNullStructureSizeFilterId();
  }
  EXPECT_TRUE(filterId.isValid());
  // The manager must hold the very filter the list gives for its null structure, so both refer to
  // the same size.
  EXPECT_EQ(manager.getStructureSizeFilterId(), filterId);
}

}  // namespace
