// PnNetworkLayoutTestSupport.h — a drawing with the sample catalog, a parts list of it and a network to lay out.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PnPartMgrTestSupport.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRecordDfExt.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkPartPlacement.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbTransactionManager.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListConstants.h"
#include "partslist/PnPartsListSlots.h"
#include "pnv/PnAttribute.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"

namespace laytest {

// The keys are named arrays because standardStyle takes its key as a template argument, and a
// string literal cannot be one.
inline constexpr wchar_t kPipeStyleKey[] = L"LAYOUT_TEST_PIPE_STYLE";
// This must differ from the pipe key: both styles would sit in the same named objects dictionary,
// where a shared key would return a style of the other class.
inline constexpr wchar_t kStructureStyleKey[] = L"LAYOUT_TEST_STRUCTURE_STYLE";

// The standard style of a kind as the style code gives it: one style in the named
// objects dictionary, made on the first request with `create`.
template <const wchar_t* Key, class Style>
OxDbObjectId standardStyle(OxDbDatabase* db, bool create) {
  OxDbObjectId id;
  {
    // The lookup runs under a read scope of its own, so the dictionary is closed again before it
    // is opened for write below. A style found here is returned as it is, which is why later
    // requests get the first one's id.
    EvReadScope<OxDbDictionary> named(db->namedObjectsDictionaryId());
    if (named->getAt(Key, id) == Oxad::eOk || !create) return id;
  }
  EvWriteScope<OxDbDictionary> named(db->namedObjectsDictionaryId());
  auto* style = new Style;
  // Once setAt succeeds the style belongs to the database and is reached by its id, so the pointer
  // is closed here to let others open it.
  if (named->setAt(Key, style, id) == Oxad::eOk) style->close();
  return id;
}

// The sample catalog (circular pipes of 12 to 24 mm, a cylindrical structure), a parts
// list with one pipe and one structure family of the first sizes, a network named
// "Storm" with name templates "P-<[Next Counter]>" and "S-<[Next Counter]>", and an open
// transaction for the whole test.
class LayoutDrawing : public pmtest::PartMgrCatalog {
protected:
  // The order matters: the base class supplies the database and the catalog, the parts list must
  // exist before families are added to it, and the network comes last because it stores the list's
  // id. The list and its families are made before the transaction starts, the network inside it.
  void SetUp() override {
    pmtest::PartMgrCatalog::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure has to be
    // asked for here before the catalog is used.
    if (HasFatalFailure()) return;
    // The slots are shared by the whole process. This copy lets a test replace some of them and
    // TearDown put them back.
    m_savedSlots = pnPartsListSlots();
    ASSERT_FALSE(PnDbPartList::getCatalogDefId(&db, true).isNull());
    auto* list = new PnDbPartList;
    list->setName(L"Standard");
    PnDbPartList::addPartsList(listId, list, &db, true);
    ASSERT_FALSE(listId.isNull());
    pipeFilters = addFamily(PnDomain::ePipe, pmtest::kCircularPipeFamily, pipeItemId);
    structureFilters = addFamily(PnDomain::eStructure, pmtest::kCylinderFamily, structureItemId);
    // addFamily reports trouble with a short or empty list, so these size checks are where a
    // family that could not be added or loaded stops the test.
    ASSERT_GE(pipeFilters.size(), 2u);
    ASSERT_GE(structureFilters.size(), 1u);
    ASSERT_EQ(db.transactionManager()->startTransaction() != nullptr, true);
    networkId = addNetwork(L"Storm");
  }
  // A test may end with transactions still open, for instance the one commit() starts, so the loop
  // ends them until none is left. This comes before the base class tears down its part.
  void TearDown() override {
    while (db.transactionManager()->numActiveTransactions() > 0) db.transactionManager()->endTransaction();
    pnPartsListSlots() = m_savedSlots;
    pmtest::PartMgrCatalog::TearDown();
  }

  // Ends the test's transaction (the new parts are closed) and starts the next one.
  void commit() {
    db.transactionManager()->endTransaction();
    db.transactionManager()->startTransaction();
  }

  // Makes a network in model space that uses the fixture's parts list, so listId must be set
  // first. Failures are recorded with EXPECT because ASSERT needs a function that returns nothing.
  // A test can call this for further networks; networkId keeps naming "Storm".
  OxDbObjectId addNetwork(const std::wstring& name) {
    PnDbNetwork* network = nullptr;
    EXPECT_EQ(PnDbNetwork::create(&db, name, network), Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, network, db.modelSpaceId()), Oxad::eOk);
    setText(*network, PnNetworkAttribute::kPipeNameTemplate, L"P-<[Next Counter]>");
    setText(*network, PnNetworkAttribute::kStructureNameTemplate, L"S-<[Next Counter]>");
    PnAttribute partsList(PnNetworkAttribute::kPartList);
    partsList.setObjectIdValue(listId);
    network->setAttribute(partsList, nullptr);
    // The network is still open from its creation. The helpers below open it again by id, so it
    // has to be closed here.
    network->close();
    return id;
  }
  static void setText(PnDbNetwork& network, std::uint32_t id, const std::wstring& text) {
    PnAttribute value(id);
    value.setText(text);
    network.setAttribute(value, nullptr);
  }
  // Reads from the network in networkId, not from others made with addNetwork. The attribute
  // starts with just its id, and getAttribute fills in the value.
  std::wstring networkText(std::uint32_t id) {
    EvReadScope<PnDbNetwork> network(networkId);
    PnAttribute value(id);
    network->getAttribute(value, nullptr);
    return value.text();
  }

  // A straight pipe of the first size between two points.
  Oxad::ErrorStatus addPipe(const OxGePoint3d& start, const OxGePoint3d& end, OxDbObjectId& id) {
    // The network is open for write during this call and closes on return. The new pipe itself
    // stays open with the transaction, so call commit() before opening it by id.
    EvWriteScope<PnDbNetwork> network(networkId);
    return network->addPipe(pmtest::kCircularPipeFamily, pipeFilters[0], start, end, id, false);
  }
  // Takes placements instead of bare points for the two ends, with the same family and the same
  // first size as the overload above.
  Oxad::ErrorStatus addPipe(const PnNetworkPartPlacement& start, const PnNetworkPartPlacement& end, OxDbObjectId& id) {
    EvWriteScope<PnDbNetwork> network(networkId);
    return network->addPipe(pmtest::kCircularPipeFamily, pipeFilters[0], start, end, true, id, false);
  }
  Oxad::ErrorStatus addStructure(const OxGePoint3d& at, OxDbObjectId& id) {
    EvWriteScope<PnDbNetwork> network(networkId);
    return network->addStructure(pmtest::kCylinderFamily, structureFilters[0], at, 0.0, id, false);
  }
  std::vector<OxDbObjectId> networkPipes() {
    std::vector<OxDbObjectId> ids;
    EvReadScope<PnDbNetwork> network(networkId);
    network->getPipeIds(ids);
    return ids;
  }
  std::vector<OxDbObjectId> networkStructures() {
    std::vector<OxDbObjectId> ids;
    EvReadScope<PnDbNetwork> network(networkId);
    network->getStructureIds(ids);
    return ids;
  }

  // Adds the family with size filters of its first two sizes; the filters' ids.
  std::vector<OxDbObjectId> addFamily(std::int32_t domain, const wchar_t* familyId, OxDbObjectId& itemId) {
    // The work goes from the catalog's entry for the family, through an item in the parts list, to
    // the loaded size table. An early return gives an empty list, but itemId may already be set by
    // then.
    std::vector<OxDbObjectId> filters;
    PnDataPartLookup family;
    if (!catalog->findPartFamily(domain, familyId, family)) return filters;
    auto* item = new PnDbPartFamilyItem;
    item->setFamilyName(family.getName());
    item->setFamilyId(family.getPartFamilyId());
    item->setDomain(domain);
    {
      // The braces close the parts list before the new item is opened by its id further down.
      EvWriteScope<PnDbPartList> list(listId);
      if (list->addPartFamily(itemId, item, catalog->getCatalogFileForDomain(domain), L"Sample").isNull())
        return filters;
    }
    PnDataPartFamily loaded;
    // The lookup gives the family's name, id and table location but not its sizes, so the table
    // has to be loaded as well.
    if (!catalog->loadPartFamily(family.getTableUrl(), catalog->getCatalogFileForDomain(domain), loaded))
      return filters;
    int status = 0;
    PnDataSortedSizeTable* sizes = nullptr;
    loaded.getSizeList(status, sizes, true, false);
    if (sizes == nullptr) return filters;
    EvWriteScope<PnDbPartFamilyItem> opened(itemId);
    // With fewer than two sizes the loop takes what there is, so a family with one size gives one
    // filter.
    for (std::size_t i = 0; i < sizes->rows().size() && i < 2; ++i) {
      auto* filter = new PnDbPartSizeFilter;
      const PnDataRecordDfExt& row = *sizes->rows()[i];
      for (int f = 0; f < row.getFieldCount(); ++f) {
        const PnDataField* field = row.getFieldAt(f);
        if (field == nullptr || field->getHeader() == nullptr) continue;
        const std::uint32_t source = field->getHeader()->getDataSource();
        // Only values stored in the basic table or in a fixed list become conditions of the
        // filter. Fields with another source are left out of it.
        if (source == PnDataSource::eBasicTable || source == PnDataSource::eFixedList) filter->addPartDataField(*field);
        // The name is taken whatever the field's source is, so a size name from another source
        // still names the filter without being one of its conditions.
        if (field->getContextId() == PnContextId::ePartSizeName) filter->setName(field->getStringValue());
      }
      OxDbObjectId id;
      opened->addSizeFilter(id, filter);
      filters.push_back(id);
    }
    return filters;
  }

  OxDbObjectId listId;
  OxDbObjectId pipeItemId;
  OxDbObjectId structureItemId;
  // Index 0 is the size that addPipe uses, and structureFilters[0] serves addStructure in the same
  // way. The entries follow the order of the size table's rows.
  std::vector<OxDbObjectId> pipeFilters;
  std::vector<OxDbObjectId> structureFilters;
  OxDbObjectId networkId;

private:
  PnPartsListSlots m_savedSlots;
};

}  // namespace laytest
