// The size filter of a carried part's definition found by its catalog size; nearest list values.
#include <gtest/gtest.h>

#include <functional>

#include "PnNetworkLayoutTestSupport.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "partslist/PartSizeFinder.h"
#include "partslist/PnPartMgr.h"

namespace {

// Counts the catalog records the finder is asked to compare.
class CountingFinder : public PartSizeFinder {
public:
  using PartSizeFinder::PartSizeFinder;
  // Adds one to the counter and then hands over to the base comparison, so a CountingFinder gives
  // the same answers as a PartSizeFinder. It relies on the finder calling this virtual method for
  // each record it compares.
  bool test(const OxDbObjectId& sizeFilterId, const PnDataRecord& candidate) override {
    ++tested;
    return PartSizeFinder::test(sizeFilterId, candidate);
  }
  // Runs on over the finder's whole life and is never reset, so a test compares it before and
  // after a search.
  int tested = 0;
};

// Places one pipe and keeps the id of its part definition. The tests change that definition and
// search for it again; as placed, its size is that of pipeFilters[0].
class PartSizeFinding : public laytest::LayoutDrawing {
protected:
  void SetUp() override {
    laytest::LayoutDrawing::SetUp();
    // A fatal assertion in the base SetUp returns from that function only. Without this check a
    // pipe would be placed in a drawing that was not fully set up.
    if (HasFatalFailure()) return;
    ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipeId), Oxad::eOk);
    commit();
    EvReadScope<PnDbPipe> pipe(pipeId);
    definitionId = pipe->getPartDefId();
    ASSERT_TRUE(definitionId.isValid());
  }
  // Changes the field of the context (index 0) in the definition's part record.
  void editField(int contextId, const std::function<void(PnDataField&)>& edit) {
    // The definition stays open for write until the helper returns, so a search may only start
    // after the call.
    EvWriteScope<PnDbNetworkPartDef> definition(definitionId);
    PnNetworkPartRecord* record = definition->getPartRecordForWrite();
    ASSERT_NE(record, nullptr);
    PnNetworkPartDataField* entry = record->fieldAt(record->findField(contextId, 0));
    ASSERT_NE(entry, nullptr) << "context " << contextId;
    PnDataField field;
    // The edit works on a copy that still holds the present value, which is what lets an edit add
    // 1e-6 to the stored diameter. The record itself changes only through setDataField below.
    entry->getDataField()->copyTo(&field);
    edit(field);
    entry->setDataField(field);
  }
  // The Catalog_BasicTableRowID of the catalog row a pipe size filter resolves to.
  EvRmCString rowIdOf(const OxDbObjectId& filterId) {
    // Goes the way from filter to row through the part manager: the database and the family are
    // set first, then the size filter, and only then is the current row asked for.
    PnPartMgr manager(catalog);
    manager.setDatabase(&db);
    EXPECT_TRUE(manager.setPipeFamily(pmtest::kCircularPipeFamily));
    manager.setPipeSizeFilter(filterId);
    EvRmCString text;
    const PnDataRecord* row = manager.getCurrentPipeRow();
    // The null test comes first, so the row is never dereferenced when the filter resolves to
    // none; the text then stays empty.
    EXPECT_TRUE(row != nullptr && PartSizeFinder::getBasicTableRowId(*row, text));
    return text;
  }
  // Reads the expected style from the filter itself, so the tests depend on no particular style.
  OxDbObjectId styleOf(const OxDbObjectId& filterId) {
    EvReadScope<PnDbPartSizeFilter> filter(filterId);
    return filter->getStyleId();
  }
  OxDbObjectId pipeId;
  OxDbObjectId definitionId;
};

// Searches twice with one finder. The first search has to compare records, the second must give
// the same filter and style without a single further call of test.
TEST_F(PartSizeFinding, APartDefinitionFindsItsSizeOnceAndKeepsTheAnswer) {
  CountingFinder finder(listId);
  OxDbObjectId filter;
  OxDbObjectId style;
  ASSERT_TRUE(finder.find(definitionId, filter, style));
  EXPECT_EQ(filter, pipeFilters[0]);
  EXPECT_EQ(style, styleOf(pipeFilters[0]));
  EXPECT_GT(finder.tested, 0);
  const int firstSearch = finder.tested;
  // Both results are cleared so that the second search has to fill them again; values left from
  // the first would hide a search that sets nothing.
  filter = style = OxDbObjectId::kNull;
  ASSERT_TRUE(finder.find(definitionId, filter, style));
  EXPECT_EQ(filter, pipeFilters[0]);
  EXPECT_EQ(style, styleOf(pipeFilters[0]));
  EXPECT_EQ(finder.tested, firstSearch) << "the second part of the definition asks no catalog";
  // A null definition is refused even by a finder that already holds an answer.
  EXPECT_FALSE(finder.find(OxDbObjectId::kNull, filter, style));
}

// The definition gets the row id of the second size but keeps the dimensions of the first. The two
// now point to different filters, and the result shows which of them counts.
TEST_F(PartSizeFinding, ARowIdInAnyCaseDecidesWhateverTheDimensions) {
  std::wstring other = rowIdOf(pipeFilters[1]);
  ASSERT_FALSE(other.empty());
  // If both sizes shared a row id, the final check could not tell a match by id from a match by
  // diameter.
  ASSERT_NE(other, std::wstring(rowIdOf(pipeFilters[0])));
  // Only the case of letters changes, so the id still names the same row, but an exact text
  // comparison would miss it wherever the catalog writes capitals.
  for (wchar_t& c : other) c = static_cast<wchar_t>(std::towlower(c));
  editField(PnContextId::eBasicTableRowId, [&](PnDataField& field) { field.setStringValue(other); });
  // Made after the edit, because a finder keeps its answer for a definition and would not notice a
  // later change.
  PartSizeFinder finder(listId);
  OxDbObjectId filter;
  OxDbObjectId style;
  ASSERT_TRUE(finder.find(definitionId, filter, style));
  EXPECT_EQ(filter, pipeFilters[1]) << "the row id, not the first size's diameter";
}

// Each case spoils one field, expects no result, restores the field and expects the first size
// again.
TEST_F(PartSizeFinding, AnotherCatalogOrADiameterBeyondTheToleranceFindsNothing) {
  struct Case {
    const char* what;
    int contextId;
    std::function<void(PnDataField&)> edit;
  };
  const std::vector<Case> cases = {
      {"another catalog", PnContextId::eCatalogId, [](PnDataField& f) { f.setStringValue(L"{0-OTHER-CATALOG}"); }},
      {"a diameter off by 1e-6", PnContextId::ePipeInnerDiameter,
       [](PnDataField& f) { f.setDoubleValue(f.getDoubleValue() + 1e-6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PnDataField saved;
    {
      // The inner braces close this read access before the definition is opened for write further
      // down.
      EvReadScope<PnDbNetworkPartDef> definition(definitionId);
      const PnNetworkPartRecord* record = definition->getPartRecord();
      record->fieldAt(record->findField(c.contextId, 0))->getDataField()->copyTo(&saved);
    }
    // Without a row id the size fields decide.
    {
      // This removal is not undone, so the second case starts with a definition that already lacks
      // the row id.
      EvWriteScope<PnDbNetworkPartDef> definition(definitionId);
      definition->getPartRecordForWrite()->removeField(PnContextId::eBasicTableRowId, 0);
    }
    editField(c.contextId, c.edit);
    // Each case needs its own finder: the one before ended with a successful search, and its kept
    // answer would be returned here despite the edit.
    PartSizeFinder finder(listId);
    OxDbObjectId filter;
    OxDbObjectId style;
    EXPECT_FALSE(finder.find(definitionId, filter, style));
    // Puts the whole saved field back, header and value, rather than undoing the arithmetic, so
    // the diameter is exactly the one read before.
    editField(c.contextId, [&](PnDataField& f) { saved.copyTo(&f); });
    EXPECT_TRUE(finder.find(definitionId, filter, style)) << "a failed search is searched again";
    EXPECT_EQ(filter, pipeFilters[0]);
  }
}

TEST_F(PartSizeFinding, ANullStructureTakesTheListsNullStructureSize) {
  OxDbObjectId structureId;
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    network->addStructure(L"", OxDbObjectId::kNull, {5, 5, 10}, 0.0, structureId, true);
  }
  commit();
  OxDbObjectId nullDefinition;
  {
    EvReadScope<PnDbStructure> structure(structureId);
    nullDefinition = structure->getPartDefId();
  }
  OxDbObjectId expected;
  {
    // The expected filter is the one the list itself names, so the test does not rely on its
    // position among the filters.
    EvReadScope<PnDbPartList> list(listId);
    expected = list->getNullStructureSizeFilterId();
  }
  ASSERT_TRUE(expected.isValid()) << "every parts list holds the null structure";
  PartSizeFinder finder(listId);
  OxDbObjectId filter;
  OxDbObjectId style;
  EXPECT_TRUE(finder.find(nullDefinition, filter, style));
  EXPECT_EQ(filter, expected);
}

// --- Nearest values of a list. --------------------------------------------------------------

PnDataField doubleField(double value) {
  PnDataField field;
  // The data type takes part in comparisons: isSameValue refuses two fields whose types differ.
  field.getHeader()->setDataType(PnDataType::eDouble);
  field.setDoubleValue(value);
  return field;
}

TEST(DataListNearest, EachValueFindsTheNearestItemAndNeverSucceedsWithoutOne) {
  PnDataList list;
  PnDataField* item = nullptr;
  // With no items there is nothing nearest, so the call fails and leaves the pointer null.
  EXPECT_FALSE(list.findNearestItem(1.0, nullptr, item));
  EXPECT_EQ(item, nullptr);
  for (const double value : {1.0, 2.0, 3.0}) list.appendElement(new PnDataField(doubleField(value)));
  // Values outside the list take the end items: 0.5 gives index 0 and 4.0 gives index 2. In
  // between the smaller distance wins, as 1.4 is 0.4 from 1.0 and 0.6 from 2.0. At 2.5 both
  // neighbours are 0.5 away and the later one, index 2, is taken.
  const struct {
    double value;
    int expected;
  } cases[] = {{0.5, 0}, {1.4, 0}, {1.6, 1}, {2.0, 1}, {2.5, 2}, {3.0, 2}, {4.0, 2}, {1.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    item = nullptr;
    ASSERT_TRUE(list.findNearestItem(c.value, nullptr, item));
    // Compares pointers: the result is the list's own element, not a copy of it.
    EXPECT_EQ(item, list.getElementAt(c.expected));
  }
}

TEST(DataListNearest, FindItemPutsTheCursorOnTheFirstEqualItem) {
  PnDataList list;
  EXPECT_EQ(list.findItem(nullptr), 0);
  for (const double value : {1.0, 2.0, 2.0}) list.appendElement(new PnDataField(doubleField(value)));
  // Differs from 2.0 by 1e-12 and must still count as equal, so the comparison has a tolerance.
  const PnDataField near2 = doubleField(2.0 + 1e-12);
  // The returned 3 is not the position of the match. That is read from the cursor, which stands at
  // index 1, the first of the two items of 2.0.
  EXPECT_EQ(list.findItem(&near2), 3);
  EXPECT_EQ(list.getCursor(), 1);
  const PnDataField absent = doubleField(7.0);
  // A search without a match sets the cursor back to 0. That is also the index of the first item,
  // so the cursor alone does not tell a miss from a match there.
  list.findItem(&absent);
  EXPECT_EQ(list.getCursor(), 0);
  PnDataField text;
  text.getHeader()->setDataType(PnDataType::eString);
  EXPECT_FALSE(PnDataList::isSameValue(&text, &near2)) << "other data types";
  EXPECT_FALSE(PnDataList::isSameValue(nullptr, &near2));
}

}  // namespace
