// Filling parts lists from the catalog: structure sizes, pipe rows, all sizes under the meter, the complete list.
#include <gtest/gtest.h>

#include <functional>

#include "PnPartsListContentFixture.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartMgr.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "pnv/PnvNameRegistry.h"
#include "siblings/PnProgress.h"
#include "win/WinMessagePump.h"

namespace {

namespace ct = contenttext;
using contenttest::ContentDrawing;
using ct::Family;

// A cylindrical structure family: `sizeColumns` are its columns (the size name is
// calculated from $SBSD), every table one row.
Family structureFamily(const std::string& name, const std::string& id, const std::string& sizeColumns,
                       bool hidden = false) {
  // The height is fixed at 2000 and the name formula reads $SBSH, so the row is named "Size 2000"
  // whatever sizeColumns holds. The callers vary only sizeColumns, which decides the size column
  // the fill can select by.
  return {name, id, ct::structureSearch("BoundingShape_Cylinder", hidden),
          ct::tableStart(1) + ct::column("SBSH", "StructHeight", "float", {"2000"}) + sizeColumns +
              ct::identity("Structure_Domain", "Struct_Junction", name, id, "StructBoundingShape",
                           "BoundingShape_Cylinder") +
              ct::calculated("PrtSN", "Catalog_PartSizeName", "string", "\"Size \" & CStr($SBSH)") + ct::tableEnd()};
}

// Fragments to combine in sizeColumns. The Basic ones store a value, 1250 or 1000. The Calc ones
// derive it from the height, 2000 / 2 = 1000 and 2000 / 4 = 500, which makes the same column a
// calculated one.
const std::string kOuterBasic = ct::column("SBSD", "StructDiameter", "float", {"1250"});
const std::string kOuterCalc = ct::calculated("SBSD", "StructDiameter", "float", "$SBSH / 2");
const std::string kInnerBasic = ct::column("SID", "StructInnerDiameter", "float", {"1000"});
const std::string kInnerCalc = ct::calculated("SID", "StructInnerDiameter", "float", "$SBSH / 4");
// A list of permitted values rather than one value per row; the fill is expected to take the
// first, "Frame A".
const std::string kFrames = ct::constList("SF", "StructFrame", {"Frame A", "Frame B"});

// The helpers take object ids and open the list, the item and the filter in scopes of their own.
// Nothing they open stays open between two calls, so a test can fill the list again right after
// looking at it.
class FillingFromTheCatalog : public ContentDrawing {
protected:
  OxDbObjectId newList(const wchar_t* name) { return addList(name); }
  int familyCount(const OxDbObjectId& listId) {
    EvReadScope<PnDbPartList> list(listId);
    return list->getPartFamilyCount();
  }
  // The family item of the family name, open for read through `use`.
  void withItem(const OxDbObjectId& listId, const std::wstring& familyName,
                const std::function<void(const PnDbPartFamilyItem&)>& use) {
    // The item passed to `use` belongs to a scope inside the loop, so the callback must copy what
    // it needs and not keep the reference.
    EvReadScope<PnDbPartList> list(listId);
    for (int i = 0; i < list->getPartFamilyCount(); ++i) {
      EvReadScope<PnDbPartFamilyItem> item(list->getPartFamilyAt(i));
      // The first item of the name ends the search, and an item that does not open is passed over.
      if (item.isOpen() && item->getFamilyName() == familyName) return use(*item.get());
    }
    // This failure does not stop the test. The callers go on with their starting values, an empty
    // vector from filterContexts and -1 from sizeCount.
    ADD_FAILURE() << "no family item " << winToUtf8(familyName);
  }
  // The context ids of the record of size filter `index` of the family.
  std::vector<int> filterContexts(const OxDbObjectId& listId, const std::wstring& familyName, int index = 0) {
    std::vector<int> contexts;
    withItem(listId, familyName, [&](const PnDbPartFamilyItem& item) {
      EvReadScope<PnDbPartSizeFilter> filter(item.getSizeFilterAt(index));
      // ASSERT_TRUE returns from the lambda only. filterContexts then still returns, with no
      // contexts, and the caller's comparison fails as well.
      ASSERT_TRUE(filter.isOpen());
      const PnNetworkPartRecord* record = filter->getPartDataRecord();
      for (int i = 0; i < record->getFieldCount(); ++i)
        contexts.push_back(record->getFieldAt(i)->getDataField()->getContextId());
    });
    return contexts;
  }
  int sizeCount(const OxDbObjectId& listId, const std::wstring& familyName) {
    // Starting at -1 keeps a missing family apart from a family that has no size filters.
    int count = -1;
    withItem(listId, familyName, [&](const PnDbPartFamilyItem& item) { count = item.getSizeFilterCount(); });
    return count;
  }
};

TEST_F(FillingFromTheCatalog, AStructureFamilyTakesTheFirstUncalculatedSizeColumn) {
  // Each structure leaves a different column as the first one not calculated. Outer stores both
  // diameters, Inner calculates the outer one, Listed calculates both and has only the frame list
  // left, and Bare has no size column besides the height.
  writeCatalogs({ct::pipeFamily("Pipe", "P1", {300, 450}, {"300 mm", "450 mm"})},
                {structureFamily("Outer", "S1", kOuterBasic + kInnerBasic),
                 structureFamily("Inner", "S2", kOuterCalc + kInnerBasic),
                 structureFamily("Listed", "S3", kOuterCalc + kInnerCalc + kFrames),
                 structureFamily("Bare", "S4", ""), structureFamily("Hidden", "S5", kOuterBasic, true)});
  const OxDbObjectId listId = newList(L"Seeded");
  // The start value is neither success nor an expected error, so the 0 checked below must have
  // been written by the call.
  int status = -5;
  PnNetworkUtils::fillPartsListFromCatalog(status, listId);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(familyCount(listId), 4);  // three structures and the pipe; the bare and hidden ones never enter
  // Outer has two stored diameters but its filter holds one field, so the search stops at the
  // first. Inner skips its calculated StructDiameter and lands on 508.
  EXPECT_EQ(filterContexts(listId, L"Outer"), std::vector<int>{502});
  EXPECT_EQ(filterContexts(listId, L"Inner"), std::vector<int>{508});
  EXPECT_EQ(filterContexts(listId, L"Listed"), std::vector<int>{PnNetworkPartEnumMapMgr::getContextId(L"StructFrame")});
  withItem(listId, L"Listed", [](const PnDbPartFamilyItem& item) {
    EvReadScope<PnDbPartSizeFilter> filter(item.getSizeFilterAt(0));
    // The filter's name comes from the calculated PrtSN column, while its only selecting field
    // carries the frame text.
    EXPECT_EQ(filter->getName(), L"Size 2000");
    EXPECT_EQ(filter->getPartDataRecord()->getFieldAt(0)->getDataField()->getStringValue(), L"Frame A");
  });
  // Pipes get one size per table row, here 300 and 450, where each structure above is filled with
  // a single selecting field.
  EXPECT_EQ(sizeCount(listId, L"Pipe"), 2);
  withItem(listId, L"Pipe", [](const PnDbPartFamilyItem& item) {
    EXPECT_EQ(item.getFamilyId(), L"P1");
    EXPECT_EQ(item.getShape(), 2);
    EXPECT_EQ(item.getPartType(), 10);
  });
}

// The limit is tried from both sides: a list with one item is still filled, a list with two is
// left as it is.
TEST_F(FillingFromTheCatalog, OnlyAnAlmostEmptyListIsFilled) {
  writeCatalogs({ct::pipeFamily("Pipe", "P1", {300}, {"300 mm"})}, {structureFamily("Outer", "S1", kOuterBasic)});
  const OxDbObjectId one = newList(L"One item");
  addItem(one, newItem(2, L"OWN"), L"");
  int status = -5;
  PnNetworkUtils::fillPartsListFromCatalog(status, one);
  EXPECT_EQ(status, 0);
  // The item already there stays and both catalog families join it: 1 + 2 = 3.
  EXPECT_EQ(familyCount(one), 3);
  const OxDbObjectId two = newList(L"Two items");
  addItem(two, newItem(2, L"OWN1"), L"");
  addItem(two, newItem(2, L"OWN2"), L"");
  PnNetworkUtils::fillPartsListFromCatalog(status, two);
  // Leaving the list alone counts as success; the unchanged family count is what tells it from a
  // fill.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(familyCount(two), 2);
  // Ids that cannot be opened as a parts list. Their open error is handed out through status, one
  // for a null id and another for an object of a different class.
  struct Case {
    OxDbObjectId id;
    int status;
  } cases[] = {{OxDbObjectId::kNull, Oxad::eInvalidReferenceId}, {definitionId, Oxad::eNotThatKindOfClass}};
  for (const Case& c : cases) {
    PnNetworkUtils::fillPartsListFromCatalog(status, c.id);
    EXPECT_EQ(status, c.status);
  }
}

// Both steps find a family in the catalog but none they may add: the structure has no size column
// besides its height. The steps are called one by one because each reports its own result.
TEST_F(FillingFromTheCatalog, AStepThatAddsNothingAnswersMinusOne) {
  writeCatalogs({ct::pipeFamily("Pipe", "P1", {300}, {"300 mm"}, true)}, {structureFamily("Bare", "S4", "")});
  const OxDbObjectId listId = newList(L"Nothing");
  int status = 0;
  PnNetworkUtils::addCatalogStructureFamilies(status, listId);
  EXPECT_EQ(status, -1);
  PnNetworkUtils::addCatalogPipeFamilies(status, listId);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(familyCount(listId), 0);
}

// Stands in for the catalog's size lookup with rows made by the test; the module's
// lookup is put back afterwards.
class MadeRows : public FillingFromTheCatalog {
protected:
  // The base class sets up first, then the slot is saved before it is overwritten. The rows are
  // static and outlive a test, so they are cleared here to keep one test's rows out of the next.
  void SetUp() override {
    FillingFromTheCatalog::SetUp();
    m_saved = pnCatalogServiceSlots().findPartsInTable;
    pnCatalogServiceSlots().findPartsInTable = &MadeRows::lookup;
    rows().clear();
  }
  // The slot is restored before the base class tears down, so the made rows are no longer served
  // while the drawing is taken apart.
  void TearDown() override {
    pnCatalogServiceSlots().findPartsInTable = m_saved;
    FillingFromTheCatalog::TearDown();
  }
  // An empty text makes a double field whose value is its own context number, so {401, 1, L""}
  // holds 401.0. Any other text makes a string field.
  struct FieldSpec {
    int context;
    std::uint32_t source;
    std::wstring text;
  };
  // Static because lookup is called through a plain function pointer and has no fixture object to
  // read from.
  static std::vector<std::vector<FieldSpec>>& rows() {
    static std::vector<std::vector<FieldSpec>> made;
    return made;
  }
  // The query is ignored, so every family asked about gets the same rows. A false answer means no
  // sizes were found, which is the case while rows() is empty.
  static bool lookup(PnPartCatalog&, PnDataQuery&, PnDataRawTable&, PnDataExpandedTable& sizes) {
    for (const std::vector<FieldSpec>& specs : rows()) {
      auto* row = new PnDataRecord;
      for (const FieldSpec& spec : specs) {
        auto* field = new PnDataField(nullptr);
        PnDataFieldHeader* header = field->getHeader();
        header->setContextId(spec.context);
        header->setContextName(PnNetworkPartEnumMapMgr::getContextName(spec.context));
        header->setDataSource(spec.source);
        // The type must agree with the setter used below, so both are chosen by the same test on
        // the text.
        header->setDataType(spec.text.empty() ? PnDataType::eDouble : PnDataType::eString);
        header->setCode(L"C" + std::to_wstring(spec.context));
        if (spec.text.empty()) field->setDoubleValue(spec.context);
        else field->setStringValue(spec.text);
        // The record takes the field and the table takes the record; nothing allocated here is
        // deleted here.
        row->appendField(field);
      }
      sizes.appendRow(row);
    }
    return !rows().empty();
  }

private:
  decltype(PnCatalogServiceSlots::findPartsInTable) m_saved = nullptr;
};

TEST_F(MadeRows, APipeRowWithoutItsSizeFieldIsSkipped) {
  // The family is needed so that the fill asks for its sizes at all. The sizes themselves come
  // from rows(), not from the 450 written here.
  writeCatalogs({ct::pipeFamily("Pipe", "P1", {450}, {"A"})}, {});
  // Rows A and C have both the size field 401 and the name field 204, while B has only its name. B
  // is passed over and the loop goes on, which gives A and C in that order.
  rows() = {{{401, 1, L""}, {204, 5, L"A"}}, {{204, 5, L"B"}}, {{401, 1, L""}, {204, 5, L"C"}}};
  const OxDbObjectId listId = newList(L"Rows");
  int status = -5;
  PnNetworkUtils::addCatalogPipeFamilies(status, listId);
  EXPECT_EQ(status, 0);
  std::vector<std::wstring> names;
  withItem(listId, L"Pipe", [&](const PnDbPartFamilyItem& item) {
    for (int i = 0; i < item.getSizeFilterCount(); ++i) {
      EvReadScope<PnDbPartSizeFilter> filter(item.getSizeFilterAt(i));
      names.push_back(filter->getName());
    }
  });
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"C"}));
}

TEST_F(MadeRows, AllSizesKeepTheSelectingFieldsAndRuntimeFieldsLast) {
  writeCatalogs({}, {structureFamily("Outer", "S1", kOuterBasic)});
  // Of the 16 fields 11 stay. 204, 502, 503, 505 and 506 are dropped although fields of the same
  // sources are kept, 530 beside 505 for instance, so the source alone does not decide. The rest
  // keep their order except 731, the one field of source 6, which moves from second place to the
  // end.
  rows() = {{{204, 5, L"Size"}, {731, 6, L"runtime"}, {502, 5, L""}, {508, 1, L""}, {509, 4, L""}, {510, 5, L""},
             {301, 5, L""}, {700, 2, L"listed"}, {505, 3, L""}, {506, 3, L""}, {530, 3, L""}, {503, 4, L""},
             {401, 4, L""}, {402, 7, L""}, {403, 5, L""}, {701, 1, L""}}};
  const OxDbObjectId listId = newList(L"All");
  int status = -5;
  // Domain 2 selects the structures; the pipe tests below pass 1.
  PnNetworkUtils::addCatalogFamiliesWithAllSizes(status, listId, 2, OxDbObjectId::kNull);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(filterContexts(listId, L"Outer"),
            (std::vector<int>{508, 509, 510, 301, 700, 530, 401, 402, 403, 701, 731}));
}

TEST_F(FillingFromTheCatalog, AllSizesTakeAtMost500PerFamilyAndEachNameOnce) {
  // Long has 600 sizes and is cut at 500. Twice has three rows but two names, so the second "300
  // mm" is left out although its diameter of 301 differs.
  writeCatalogs({ct::numberedPipeFamily("Long", "P1", 600),
                 ct::pipeFamily("Twice", "P2", {300, 301, 450}, {"300 mm", "300 mm", "450 mm"})},
                {});
  const OxDbObjectId listId = newList(L"All");
  OxDbObjectId settings = OxDbObjectId::kNull;
  int status = -5;
  // Records of an earlier fill would otherwise come first and be taken for this fill's start.
  PnProgress::clearRecords();
  PnNetworkUtils::addCatalogFamiliesWithAllSizes(status, listId, 1, settings);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sizeCount(listId, L"Long"), 500);
  EXPECT_EQ(sizeCount(listId, L"Twice"), 2);
  // The meter: started with the number of families, one step and text per family, ended.
  const std::vector<PnProgress::Record>& records = PnProgress::records();
  // front() and back() need at least one record, so the test has to stop here if there is none.
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().event, PnProgress::Event::kStart);
  EXPECT_EQ(records.front().value, 2);
  EXPECT_NE(records.front().text.find(L"MetricPipes.xml"), std::wstring::npos);
  EXPECT_EQ(records.back().event, PnProgress::Event::kEnd);
  int texts = 0;
  for (const PnProgress::Record& record : records) texts += record.event == PnProgress::Event::kText ? 1 : 0;
  EXPECT_EQ(texts, 2);
  EXPECT_FALSE(PnProgress::isRunning());
}

TEST_F(FillingFromTheCatalog, ACancelAtTheMeterAnswers180AndEndsTheMeter) {
  writeCatalogs({ct::numberedPipeFamily("First", "P1", 3), ct::numberedPipeFamily("Second", "P2", 3)},
                {structureFamily("Outer", "S1", kOuterBasic)});
  const OxDbObjectId listId = newList(L"Cancelled");
  // The cancel falls on the second of the two pipe families. First is complete by then and keeps
  // its 3 sizes, so what was added before a cancel is not taken back.
  PnProgress::cancelAtStep(2);
  int status = 0;
  PnNetworkUtils::fillPartsListWithAllSizes(status, listId, OxDbObjectId::kNull);
  // The cancel step is shared by all users of the meter, so it is switched off before another fill
  // can run into it.
  PnProgress::cancelAtStep(0);
  EXPECT_EQ(status, 180);
  EXPECT_FALSE(PnProgress::isRunning());
  EXPECT_EQ(sizeCount(listId, L"First"), 3);
  // The structures are not filled after a cancelled pipe pass.
  EXPECT_EQ(familyCount(listId), 2);
  // With a null list id the failure arrives through status as well, with a value other than the
  // 180 of a cancel.
  PnNetworkUtils::fillPartsListWithAllSizes(status, OxDbObjectId::kNull, OxDbObjectId::kNull);
  EXPECT_EQ(status, -209);
}

// There is one family, so the limit per family is also the total: of 130 messages 127 are
// dispatched and 3 stay queued.
TEST_F(FillingFromTheCatalog, ThePumpDispatchesAtMost127MessagesPerFamily) {
  writeCatalogs({ct::numberedPipeFamily("Only", "P1", 2)}, {});
  // The queue and its counters are shared, so they are emptied before the test and again at its
  // end, when 3 messages are still waiting.
  WinMessagePump::reset();
  for (int i = 0; i < 130; ++i) WinMessagePump::postMessage({0x000F, 0, 0});
  const OxDbObjectId listId = newList(L"Pumped");
  int status = -5;
  PnNetworkUtils::addCatalogFamiliesWithAllSizes(status, listId, 1, OxDbObjectId::kNull);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(WinMessagePump::dispatchCount(), 127u);
  EXPECT_EQ(WinMessagePump::pendingCount(), 3u);
  WinMessagePump::reset();
}

TEST_F(FillingFromTheCatalog, TheCompleteListIsMadeOnceAndACancelLeavesNone) {
  writeCatalogs({ct::numberedPipeFamily("First", "P1", 2), ct::numberedPipeFamily("Second", "P2", 2)},
                {structureFamily("Outer", "S1", kOuterBasic)});
  // Called on the spot so that the read scope is closed before the list is created. The count is
  // compared with this start value instead of a fixed number, whatever the definition already
  // holds.
  const int before = [&] {
    EvReadScope<PnDbNetworkCatalogDef> definition(definitionId);
    return definition->getChildCount();
  }();
  OxDbObjectId id;
  PnProgress::cancelAtStep(2);
  // The cancelled call answers null, and the child count shows that the half-filled list was
  // removed from the definition too.
  EXPECT_TRUE(PnDbPartList::createCompletePartsList(id, &db, true, OxDbObjectId::kNull).isNull());
  PnProgress::cancelAtStep(0);
  const auto childCount = [&] {
    EvReadScope<PnDbNetworkCatalogDef> definition(definitionId);
    return definition->getChildCount();
  };
  EXPECT_EQ(childCount(), before);
  // With the create flag false nothing is made, so null here confirms that no complete list was
  // left under its name.
  EXPECT_TRUE(PnDbPartList::createCompletePartsList(id, &db, false, OxDbObjectId::kNull).isNull());
  ASSERT_FALSE(PnDbPartList::createCompletePartsList(id, &db, true, OxDbObjectId::kNull).isNull());
  EXPECT_EQ(childCount(), before + 1);
  {
    // The braces close the list before the next call to createCompletePartsList.
    EvReadScope<PnDbPartList> list(id);
    EXPECT_EQ(list->getName(), loadModuleString(2123));
    // Two pipe families of two sizes each give 4.
    EXPECT_EQ(list->getSizeCount(1), 4);
    EXPECT_EQ(list->getSizeCount(2), 2);  // the structure's size and the null structure's
  }
  OxDbObjectId again;
  // A list that already exists is answered with null, not with its id. Callers cannot read a null
  // result as proof that there is no complete list.
  EXPECT_TRUE(PnDbPartList::createCompletePartsList(again, &db, true, OxDbObjectId::kNull).isNull());
  EXPECT_EQ(childCount(), before + 1);
}

}  // namespace

namespace {

using SampleFamilies = contenttest::ContentDrawing;

// No catalogs are written here, so the counts are those of the content the base fixture provides.
TEST_F(SampleFamilies, TheManagerListsFamiliesByDomainAndMaterial) {
  PnPartMgr manager;
  PnDataPartsList list;
  ASSERT_TRUE(manager.listPipeFamilies(list));
  EXPECT_EQ(list.getCount(), 2);
  ASSERT_TRUE(manager.listStructureFamilies(list));
  // The same list object is passed again. A count of 3, not 2 + 3 = 5, shows that each call
  // replaces the earlier hits.
  EXPECT_EQ(list.getCount(), 3);
  ASSERT_TRUE(manager.listFamiliesByMaterial(1, 10, L"Non-Reinforced Concrete", list));
  EXPECT_EQ(list.getCount(), 1);
  EXPECT_EQ(list.getAt(0)->getName(), L"Concrete Circular Pipe");
  // No match is reported as false, the same answer a caller has to expect when a material is
  // misspelt.
  EXPECT_FALSE(manager.listFamiliesByMaterial(1, 10, L"Steel", list));
}

}  // namespace
