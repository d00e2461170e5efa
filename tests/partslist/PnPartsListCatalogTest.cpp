// Parts lists and the sample catalog: a size filter refreshed from its family table, and the slots through
// which the catalog and the part model reach placed parts and their size filters.
#include <gtest/gtest.h>

#include "PnPartsListTestSupport.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "catalog/PnPartSizeRow.h"
#include "ox/OxDbUtil.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartModelSlots.h"
#include "partslist/PnSizeFilterRefresh.h"
#include "pipe/PnDbPipe.h"

namespace {

// The same id is used to look up the family table, to make the list's family item and to mark the
// placed part's definition. All three have to agree for a part to be matched with a row.
constexpr wchar_t kFamilyId[] = L"26023F0C-F8AF-40FD-B66E-0FFB17A46DD8";
// Used as the context id of a text field. Together with the diameter it picks a single row of the
// family table.
constexpr int kMaterial = 300;
// The tests file this context with the run-time source, so its value comes from the part or the
// filter and not from a table row.
constexpr int kRuntimeContext = PnContextId::eCatalogPartDesc;

// Fills the header from the context id alone, with the context's name serving as code too. The
// value is left for the caller to set. Any type other than double gets the general string usage,
// which fits the two helpers below.
PnDataField field(int contextId, std::uint32_t type, std::uint32_t source) {
  PnDataField made;
  PnDataFieldHeader* header = made.getHeader();
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setCode(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setDescription(PnNetworkPartEnumMapMgr::getContextDisplayName(contextId));
  header->setDataType(type);
  header->setDataSource(source);
  header->setUsage(type == PnDataType::eDouble ? PnUsage::eDoubleDistance : PnUsage::eStringGeneral);
  return made;
}

// The source defaults to the basic table, where the family keeps its diameters. Another source
// makes a field with the same key and value that still counts as different.
PnDataField diameter(double value, std::uint32_t source = PnDataSource::eBasicTable) {
  PnDataField made = field(PnContextId::ePipeInnerDiameter, PnDataType::eDouble, source);
  made.getHeader()->setUnits(L"mm");
  made.setDoubleValue(value);
  return made;
}

PnDataField text(int contextId, const wchar_t* value, std::uint32_t source) {
  PnDataField made = field(contextId, PnDataType::eString, source);
  made.setStringValue(value);
  return made;
}

class PartsListCatalog : public pntest::PartsListDrawing {
protected:
  // Finds the family by its id, reads its table from the address in the lookup result and adds a
  // list with one item for that family. The tests hang their size filters under this item.
  void SetUp() override {
    PartsListDrawing::SetUp();
    PnPartCatalogId id;
    // The same id variable is filled by getCurrentPartCatalogId and serves only as its output
    // here; the map is then asked for the catalog of the returned id.
    catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
    ASSERT_NE(catalog, nullptr);
    PnDataPartLookup family;
    ASSERT_TRUE(catalog->findPartFamily(PnDomain::ePipe, kFamilyId, family));
    ASSERT_TRUE(catalog->readDomainPartTable(family.getTableUrl(), PnDomain::ePipe, table));
    const OxDbObjectId listId = addList(L"CatalogTest.List");
    itemId = addItem(listId, newItem(PnDomain::ePipe, kFamilyId), L"");
  }

  // The filter gets its fields before it is added to the drawing, so it needs no opening for write
  // here.
  OxDbObjectId addSizeFilter(std::initializer_list<PnDataField> fields) {
    auto* filter = new PnDbPartSizeFilter;
    for (const PnDataField& f : fields) filter->addPartDataField(f);
    return addFilter(itemId, filter);
  }

  // Turns a filter into pairs of context id and text in stored order. Two such lists can be
  // compared as a whole, which shows a changed value as well as an added, lost or moved field.
  std::vector<std::pair<int, std::wstring>> filterFields(const OxDbObjectId& filterId) {
    std::vector<std::pair<int, std::wstring>> fields;
    EvReadScope<PnDbPartSizeFilter> filter(filterId);
    for (int i = 0; i < filter->getPartDataFieldCount(); ++i) {
      PnDataField out;
      filter->getPartDataField(i, out);
      EvRmCString value;
      // The %g format drops trailing zeros, so a diameter of 450.0 reads "450", the text the tests
      // look for.
      out.getValueString(value, out.getHeader()->getDataType() == PnDataType::eDouble ? L"%g" : nullptr);
      fields.emplace_back(out.getContextId(), value);
    }
    return fields;
  }

  // A pipe placed with a definition of the family's size (the identity of the family
  // and the given catalog values).
  OxDbObjectId addPipe(std::initializer_list<PnDataField> sizeFields) {
    OxDbObjectId definitionId;
    // The name is fixed, so two calls in one test would ask for the same definition and add their
    // fields to it twice. Each test that needs a pipe calls this once.
    EXPECT_EQ(PnDictNetworkPartDef(&db).findOrCreatePartDef(L"CatalogTest.Size", definitionId), Oxad::eOk);
    {
      // The braces end the write access before the pipe is given this definition.
      EvWriteScope<PnDbNetworkPartDef> definition(definitionId);
      PnNetworkPartRecord* record = definition->getPartRecordForWrite();
      for (const PnDataField& f : sizeFields) record->addDataField(f);
      // Domain, part type and family id are what ties the definition to the catalog family. The
      // size fields above them only choose a row within it.
      record->addDataField(text(PnContextId::eCatalogDomain, PnNetworkPartEnumMapMgr::getDomainName(PnDomain::ePipe),
                                PnDataSource::eConstant));
      record->addDataField(text(PnContextId::eCatalogPartType, L"Pipe", PnDataSource::eConstant));
      record->addDataField(text(PnContextId::eCatalogPartId, kFamilyId, PnDataSource::eConstant));
    }
    auto* pipe = new PnDbPipe;
    pipe->setLinePt1Pt2({0, 0, 0}, {10, 0, -0.1});
    OxDbObjectId pipeId;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, pipe, pipeId), Oxad::eOk);
    // The pipe is opened again by its id, since it belongs to the drawing once it has been
    // appended. The scope closes it on return, so callers get the id of a closed object.
    EvWriteScope<PnDbNetworkPartBase> part(pipeId);
    EXPECT_EQ(part->setPartDefinition(definitionId), Oxad::eOk);
    return pipeId;
  }

  // Obtained from the catalog map and not deleted by the fixture.
  PnPartCatalog* catalog = nullptr;
  PnDataRawTable table;
  OxDbObjectId itemId;
};

// A refresh needs a query that leaves exactly one size. Here it leaves two, and the call must fail
// before it touches the filter.
TEST_F(PartsListCatalog, AQueryThatMatchesTwoSizesLeavesTheFilterAsItWas) {
  const OxDbObjectId filterId = addSizeFilter({diameter(450), text(kRuntimeContext, L"filter's", PnDataSource::eRuntimeAppend)});
  // Taken before the call so that the whole field list can be compared afterwards, including the
  // run-time value.
  const auto before = filterFields(filterId);
  // Two materials share the diameter.
  PnDataRecord partRecord;
  // The record names no material, so a diameter of 450 cannot decide between the rows.
  partRecord.appendField(new PnDataField(diameter(450)));
  EXPECT_FALSE(refreshSizeFilter(*catalog, table, partRecord, filterId));
  EXPECT_EQ(filterFields(filterId), before);
  // A null filter id is answered with false as well.
  EXPECT_FALSE(refreshSizeFilter(*catalog, table, partRecord, OxDbObjectId::kNull));
}

// The material narrows the diameter of 450 to one row, so the filter is rebuilt. Size values come
// from that row, while the run-time field comes from the part's record.
TEST_F(PartsListCatalog, OneSizeRebuildsTheFilterWithEachRunTimeFieldOnceWithThePartsValue) {
  const OxDbObjectId filterId = addSizeFilter({
      diameter(450),
      text(kMaterial, L"Non-Reinforced Concrete", PnDataSource::eFixedList),
      text(kRuntimeContext, L"filter's", PnDataSource::eRuntimeAppend),
  });
  PnDataRecord partRecord;
  partRecord.appendField(new PnDataField(diameter(450)));
  partRecord.appendField(new PnDataField(text(kMaterial, L"Non-Reinforced Concrete", PnDataSource::eFixedList)));
  // Filter and part both hold this context. The rebuilt filter must have it once, with "part's" in
  // place of "filter's"; carrying over both would give a count of two.
  partRecord.appendField(new PnDataField(text(kRuntimeContext, L"part's", PnDataSource::eRuntimeAppend)));
  ASSERT_TRUE(refreshSizeFilter(*catalog, table, partRecord, filterId));
  const auto fields = filterFields(filterId);
  EXPECT_EQ(std::count_if(fields.begin(), fields.end(), [](const auto& f) { return f.first == kRuntimeContext; }), 1);
  EXPECT_NE(std::find(fields.begin(), fields.end(), std::pair<int, std::wstring>(kRuntimeContext, L"part's")),
            fields.end());
  EXPECT_NE(std::find(fields.begin(), fields.end(), std::pair<int, std::wstring>(PnContextId::ePipeInnerDiameter, L"450")),
            fields.end());
  EXPECT_NE(std::find(fields.begin(), fields.end(), std::pair<int, std::wstring>(kMaterial, L"Non-Reinforced Concrete")),
            fields.end());
  // Constants and calculated columns of the row are no size filter fields.
  EXPECT_EQ(std::count_if(fields.begin(), fields.end(),
                          [](const auto& f) { return f.first == PnContextId::eCatalogPartName; }),
            0);
  EvReadScope<PnDbPartSizeFilter> filter(filterId);
  // The refresh gets only an id, so it has to open the filter for write by itself. This checks
  // that the access does not outlast the call.
  EXPECT_FALSE(filter->isWriteEnabled());
}

// The part and the filter are passed as ids of closed objects, and the slot opens both. The same
// pair is then asked for through the part model's slot, which must return a row of the same
// diameter.
TEST_F(PartsListCatalog, TheSizeRowOfAPlacedPartIsFoundThroughTheSlotThatOpensBoth) {
  const OxDbObjectId pipeId = addPipe({diameter(600), text(kMaterial, L"Reinforced Concrete", PnDataSource::eFixedList)});
  const OxDbObjectId filterId = addSizeFilter({diameter(600), text(kMaterial, L"Reinforced Concrete", PnDataSource::eFixedList)});
  PnDataExpandedTable sizes;
  ASSERT_TRUE(findPartSizeRow(pipeId, filterId, sizes, nullptr));
  EXPECT_EQ(sizes.getRowCount(), 1);
  // Neither open: the filter's id for the part's and the other way round.
  PnDataExpandedTable none;
  // Both ids are valid but each names an object of the wrong class for its place, so the call must
  // fail instead of reading one as the other.
  EXPECT_FALSE(findPartSizeRow(filterId, pipeId, none, nullptr));

  PnDataRecord firstRow;
  PnDataRecord catalogRecord;
  // The slot is a function pointer, so it has to be filled before it can be called below.
  ASSERT_NE(pnPartModelSlots().queryPartRecord, nullptr);
  ASSERT_TRUE(pnPartModelSlots().queryPartRecord(pipeId, filterId, firstRow, catalogRecord));
  PnDataField* inner = nullptr;
  ASSERT_TRUE(firstRow.findFieldByTypeAndIndex(PnContextId::ePipeInnerDiameter, 0, inner));
  EXPECT_DOUBLE_EQ(inner->getDoubleValue(), 600);
}

// Only fields whose key occurs in both part and filter are compared, and only by their data
// source. The slot answers 1 for a difference and 0 otherwise.
TEST_F(PartsListCatalog, APartDiffersFromItsFilterWhenAFieldOfTheSameKeyHasAnotherDataSource) {
  const OxDbObjectId pipeId = addPipe({diameter(600), text(kMaterial, L"Reinforced Concrete", PnDataSource::eFixedList)});
  const auto differs = pnPartModelSlots().partSizeRecordDiffersFromFilter;
  ASSERT_NE(differs, nullptr);
  // Diameter 300 against 600 and another material, yet each source equals the part's, so the
  // answer is 0.
  const OxDbObjectId same = addSizeFilter({diameter(300), text(kMaterial, L"Other", PnDataSource::eFixedList)});
  EXPECT_EQ(differs(pipeId, same), 0);  // values do not count
  // The value of 600 is the same, but the filter has it as a constant and the part from the basic
  // table, so the answer is 1.
  const OxDbObjectId other = addSizeFilter({diameter(600, PnDataSource::eConstant)});
  EXPECT_EQ(differs(pipeId, other), 1);
  // The part was given no field of this context, so there is nothing to compare and the answer is
  // 0.
  const OxDbObjectId unrelated = addSizeFilter({text(kRuntimeContext, L"x", PnDataSource::eRuntimeAppend)});
  EXPECT_EQ(differs(pipeId, unrelated), 0);
  EXPECT_EQ(differs(pipeId, OxDbObjectId::kNull), 0);
}

// The key is built from context, index and data type. Reading an older record puts it into the
// drawing's definition, and only that drawing can resolve it afterwards.
TEST_F(PartsListCatalog, AKeyStoredInTheDrawingsCatalogDefinitionResolvesToItsFieldsAttribute) {
  const std::uint32_t key = PnNetworkUtils::makePartDataAttributeId(PnContextId::eWallThickness, 1, PnDataType::eDouble);
  {
    // The names list as an older drawing holds it, read into the drawing's definition.
    OxDbMemoryFiler filer;
    // The version must equal the one passed to readRecord below, since the fields are laid out for
    // it.
    filer.setObjectVersion(1214);
    PnDbTreeNode base;
    base.setNameId(PnDbNetworkCatalogDef::kNameId);
    // From here the order of writes is the order in which the definition reads: base node, part
    // record, names list, then the settings. A value left out or moved would shift all that
    // follow.
    base.dwgOutFields(&filer);
    PnNetworkPartRecord().vexOutFields(&filer, 1214);
    // The list holds a single entry, made of the two texts and the key that follow.
    filer.writeInt16(1);
    filer.writeString(L"WallThickness");
    filer.writeString(L"Wall Thickness");
    filer.writeUInt32(key);
    for (int i = 0; i < 3; ++i) filer.writeInt16(0);
    const PnStormSewerSettings::Record record = PnStormSewerSettings().toRecord();
    filer.writeBytes(record.data(), record.size());
    filer.writeInt16(0);
    // The write scope ends with this block, so the definition is closed again before the key is
    // looked up.
    EvWriteScope<PnDbNetworkCatalogDef> definition(definitionId);
    ASSERT_EQ(pntest::readRecord(*definition.get(), filer, 1214), Oxad::eOk);
  }
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  EXPECT_EQ(definitions->resolveAttributeId(&db, key), key);
  // The neighbouring key was never stored and resolves to 0, the answer for an unknown key.
  EXPECT_EQ(definitions->resolveAttributeId(&db, key + 1), 0u);
  // An empty database shows that the lookup goes by drawing: the key known to the first one gives
  // 0 here.
  OxDbDatabase other;
  EXPECT_EQ(definitions->resolveAttributeId(&other, key), 0u);
}

}  // namespace
