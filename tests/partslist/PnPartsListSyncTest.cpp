// Parts lists against the catalog: sizes brought up to date and reported, the field contexts a drawing uses.
#include <gtest/gtest.h>

#include <algorithm>

#include "PnPartsListContentFixture.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListSlots.h"

namespace {

namespace ct = contenttext;
constexpr wchar_t kNullStructure[] = L"D45435F0-874A-4754-BF5E-FE9D18BE870F";
// The catalog ids of the drawing's "PnPipeNetwork" node.
constexpr std::uint32_t kStructureCatalogSetting = 0x0405C12F;
constexpr std::uint32_t kPipeCatalogSetting = 0x0405C130;

// Builds a double field with a code made from its context, "C401" for 401. The tests differ in
// context and source, the two things the comparison with the catalog looks at.
PnDataField field(int context, std::uint32_t source, double value) {
  PnDataField made(nullptr);
  PnDataFieldHeader* header = made.getHeader();
  header->setContextId(context);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(context));
  header->setCode(L"C" + std::to_wstring(context));
  header->setDataType(PnDataType::eDouble);
  header->setDataSource(source);
  made.setDoubleValue(value);
  return made;
}

// Each test starts with one list holding the null structure and one pipe item without sizes. A
// test adds filters with filterOf, runs update, and then reads the sources and the printed report.
class SizesAgainstTheCatalog : public contenttest::ContentDrawing {
protected:
  void SetUp() override {
    ContentDrawing::SetUp();
    // The catalog has a family of the null structure's id too: the parts list's null
    // structure must still not be looked up.
    writeCatalogs({ct::pipeFamily("Pipe", "P1", {300, 450}, {"300 mm", "450 mm"})},
                  {{"Null", winToUtf8(kNullStructure), ct::structureSearch(),
                    ct::tableStart(1) + ct::column("SBSD", "StructDiameter", "float", {"1"}) +
                        ct::identity("Structure_Domain", "Struct_Null", "Null", winToUtf8(kNullStructure),
                                     "StructBoundingShape", "BoundingShape_Cylinder") +
                        ct::tableEnd()}});
    listId = addList(L"Against the catalog");
    {
      // The list is open for write only inside these braces, because addItem below gets its id and
      // has to open it again.
      EvWriteScope<PnDbPartList> list(listId);
      ASSERT_FALSE(PnDbPartList::ensureNullStructure(*list.get(), OxDbObjectId::kNull).isNull());
    }
    // The family id P1 is the one written to the pipe catalog above, so this item can be found
    // there.
    itemId = addItem(listId, newItem(1, L"P1", 10), L"");
    // The sink holds a pointer to this fixture and appends to printed, so a test that updates
    // twice must clear the text in between.
    m_savedSink = OxEdCommandLine::setCaptureSink([this](const std::wstring& text) { printed += text; });
  }
  void TearDown() override {
    // The sink has to be replaced before the fixture is destroyed, or later command line output
    // would be written to a dead object.
    OxEdCommandLine::setCaptureSink(m_savedSink);
    ContentDrawing::TearDown();
  }
  // The filter is allocated here and passed on to addFilter with the item's id. The fields go in
  // first, in the order given.
  OxDbObjectId filterOf(const wchar_t* name, std::initializer_list<PnDataField> fields) {
    auto* filter = new PnDbPartSizeFilter;
    filter->setName(name);
    for (const PnDataField& f : fields) filter->addPartDataField(f);
    return addFilter(itemId, filter);
  }
  std::vector<int> sources(const OxDbObjectId& filterId) {
    std::vector<int> out;
    EvReadScope<PnDbPartSizeFilter> filter(filterId);
    const PnNetworkPartRecord* record = filter->getPartDataRecord();
    for (int i = 0; i < record->getFieldCount(); ++i)
      out.push_back(static_cast<int>(record->getFieldAt(i)->getDataField()->getHeader()->getDataSource()));
    return out;
  }
  // The write scope ends with the call, so the filters can be opened for read right afterwards.
  bool update() {
    EvWriteScope<PnDbPartList> list(listId);
    return list->updateSizesFromCatalog();
  }

  OxDbObjectId listId;
  OxDbObjectId itemId;
  std::wstring printed;

private:
  OxEdCommandLine::Sink m_savedSink;
};

TEST_F(SizesAgainstTheCatalog, OnlyFiltersOfAnotherShapeAreHandedOverAndReported) {
  // A filter holding a field the family no longer has is behind.
  const OxDbObjectId behind =
      filterOf(L"450 mm", {field(401, PnDataSource::eBasicTable, 450), field(300, PnDataSource::eFixedList, 1)});
  // An extra run-time field does not make a filter different.
  const OxDbObjectId runtime =
      filterOf(L"300 mm", {field(401, PnDataSource::eBasicTable, 300), field(731, PnDataSource::eRuntimeAppend, 1)});
  // Taken before the update to show that the filter with the run-time field is not rebuilt: a
  // rebuild from the row would have dropped that field.
  const std::vector<int> runtimeBefore = sources(runtime);
  ASSERT_TRUE(update());
  // One line for each filter brought up to date, as family name and size name. The "300 mm" filter
  // and the null structure leave no line.
  EXPECT_EQ(printed, L"Pipe - 450 mm\n");
  EXPECT_EQ(sources(runtime), runtimeBefore);
  // Rebuilt from the catalog's row: its basic fields only, the retired list field gone.
  const std::vector<int> refreshed = sources(behind);
  // Checked first because the count below would also equal the size if the filter had come back
  // empty.
  EXPECT_FALSE(refreshed.empty());
  EXPECT_EQ(std::count(refreshed.begin(), refreshed.end(), static_cast<int>(PnDataSource::eBasicTable)),
            static_cast<long>(refreshed.size()));
  // Up to date now: nothing more to report.
  printed.clear();
  ASSERT_TRUE(update());
  EXPECT_EQ(printed, L"");
}

TEST_F(SizesAgainstTheCatalog, TheShapeIsComparedNotTheValues) {
  PnDataRecord record;
  // The catalog row has one field, 401 from the basic table, with the value 999. The filters below
  // hold 300, so an equal result cannot come from equal values.
  record.appendField(new PnDataField(field(401, PnDataSource::eBasicTable, 999)));
  struct Case {
    std::initializer_list<PnDataField> fields;
    bool differs;
  };
  // Five filters against the one row: the same context and source, another source, one context too
  // many, only a run-time field, and no field at all.
  const OxDbObjectId same = filterOf(L"a", {field(401, PnDataSource::eBasicTable, 300)});
  const OxDbObjectId source = filterOf(L"b", {field(401, PnDataSource::eRangeList, 300)});
  const OxDbObjectId extra = filterOf(L"c", {field(401, PnDataSource::eBasicTable, 300), field(300, 2, 1)});
  const OxDbObjectId runtime = filterOf(L"d", {field(731, PnDataSource::eRuntimeAppend, 1)});
  const OxDbObjectId empty = filterOf(L"e", {});
  EXPECT_FALSE(PnDbPartList::sizeFilterDiffersFromCatalog(same, record));
  // The context 401 is found but its source is a range list, not the basic table, and that is
  // enough to differ.
  EXPECT_TRUE(PnDbPartList::sizeFilterDiffersFromCatalog(source, record));
  // The field 300 has no counterpart in the row.
  EXPECT_TRUE(PnDbPartList::sizeFilterDiffersFromCatalog(extra, record));
  // The run-time field is left out of the comparison, which leaves this filter like the empty one
  // on the next line.
  EXPECT_FALSE(PnDbPartList::sizeFilterDiffersFromCatalog(runtime, record));
  // A filter with fewer fields than the row does not differ. The check goes from the filter's
  // fields to the row and not back, so a column added to the catalog is not noticed by it.
  EXPECT_FALSE(PnDbPartList::sizeFilterDiffersFromCatalog(empty, record));
  // A filter that cannot be opened is reported as not different, so a caller does not try to
  // rebuild it.
  EXPECT_FALSE(PnDbPartList::sizeFilterDiffersFromCatalog(OxDbObjectId::kNull, record));
  // Against an empty row the filter's 401 has no counterpart, so it differs.
  EXPECT_TRUE(PnDbPartList::sizeFilterDiffersFromCatalog(same, PnDataRecord()));
}

TEST_F(SizesAgainstTheCatalog, WithoutACatalogNothingIsUpdated) {
  // Neither the drawing's settings nor the defaults name a catalog.
  removeRootSettings({kStructureCatalogSetting, kPipeCatalogSetting});
  // This filter's source differs from the catalog's, so it would be rebuilt and reported if a
  // catalog could be reached.
  filterOf(L"450 mm", {field(401, PnDataSource::eFixedList, 450)});
  PnCatalogServiceSlots& slots = pnCatalogServiceSlots();
  const auto defaults = slots.getDefaultCatalogIds;
  slots.getDefaultCatalogIds = nullptr;
  // The result is kept in a variable so that the slot is restored before anything is checked.
  const bool updated = update();
  slots.getDefaultCatalogIds = defaults;
  EXPECT_FALSE(updated);
  EXPECT_EQ(printed, L"");
  // A list without families needs no catalog.
  const OxDbObjectId empty = addList(L"Empty");
  EvWriteScope<PnDbPartList> list(empty);
  // True here means there was nothing to do; false is kept for families that could not be
  // compared.
  EXPECT_TRUE(list->updateSizesFromCatalog());
}

TEST_F(SizesAgainstTheCatalog, TheUsedContextsComeFromDefinitionsPartsAndSizeFilters) {
  // The end of this test reaches the collecting function through this slot, so it has to be filled
  // in.
  ASSERT_NE(pnPartsListSlots().collectUsedContextIds, nullptr);
  OxDbDatabase empty;
  const OxDbObjectId emptyDefinition = PnDbNetworkCatalogDef::getCatalogDefId(&empty, true);
  // The 1 is there to be removed: the function must clear the set it is given, not add to it.
  std::unordered_set<int> used{1};
  {
    EvReadScope<PnDbNetworkCatalogDef> definition(emptyDefinition);
    ASSERT_TRUE(PnDbNetworkCatalogDef::collectUsedContextIds(*definition.get(), used));
  }
  EXPECT_TRUE(used.empty());

  // The three sources of contexts are set up one by one: 401 in a size filter here, 301 in a part
  // definition below, and 208 in the null structure made by SetUp.
  filterOf(L"f", {field(401, PnDataSource::eBasicTable, 300)});
  OxDbObjectId definitionOfPart;
  ASSERT_EQ(PnDictNetworkPartDef(&db).findOrCreatePartDef(L"Sync.Size", definitionOfPart), Oxad::eOk);
  {
    EvWriteScope<PnDbNetworkPartDef> partDef(definitionOfPart);
    partDef->getPartRecordForWrite()->addDataField(field(301, PnDataSource::eCalculated, 30));
  }
  {
    // The read scope must be closed before the same definition is opened for write further down.
    EvReadScope<PnDbNetworkCatalogDef> definition(definitionId);
    ASSERT_TRUE(PnDbNetworkCatalogDef::collectUsedContextIds(*definition.get(), used));
  }
  // The null structure's filter holds its part id; the filter and the definition theirs.
  EXPECT_EQ(used, (std::unordered_set<int>{208, 401, 301}));
  // The catalog definition keeps the definitions of those contexts through the module's slot.
  PnDataRecord definitions;
  // Four definitions are offered and 402 is used nowhere, so it is dropped. The others stay in the
  // order offered, 401, 301, 208.
  for (int context : {401, 402, 301, 208}) definitions.appendField(new PnDataField(field(context, 1, 0)));
  EvWriteScope<PnDbNetworkCatalogDef> definition(definitionId);
  ASSERT_TRUE(definition->syncWithDefinitions(definitions));
  std::vector<int> kept;
  const PnNetworkPartRecord* record = definition->getCatalogFieldRecord();
  // Unlike the set compared above, this record has an order, so a vector is compared.
  for (int i = 0; i < record->getFieldCount(); ++i) kept.push_back(record->getFieldAt(i)->getDataField()->getContextId());
  EXPECT_EQ(kept, (std::vector<int>{401, 301, 208}));
  EXPECT_TRUE(definition->syncWithCatalog());
}

}  // namespace
