// BenchLayoutSupport.h — a drawing with the sample catalog's parts list, and networks laid out in it the way a user's command does.
#pragma once
#include <string>
#include <vector>

#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRecordDfExt.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvOpenScope.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkPartPlacement.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbTransactionManager.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "pnv/PnAttribute.h"

namespace pnbench {

// Prepares one drawing with a parts list and lays out rows of structures joined by pipes in it.
// Constructing a LayoutDrawing finds the current catalog, adds a parts list and enters one pipe
// family and one structure family, keeping a size filter id for each. ready turns true only when
// both ids are valid, so it has to be checked before anything is laid out. addNetwork then makes a
// network tied to that list, and layOutRow fills it with the same two families and filters.
inline constexpr const wchar_t* kCylinderFamily = L"9B122F06-419D-4EF9-9CB8-7F80C49950BD";
inline constexpr const wchar_t* kCircularPipeFamily = L"26023F0C-F8AF-40FD-B66E-0FFB17A46DD8";
// Step along x between neighbouring structures. layoutPlaceOf also lowers each one by 0.01, so
// structure 3 stands at (120, 0, 99.97).
inline constexpr double kLayoutSpacing = 40.0;

// One drawing for the whole run: the catalog's parts list of one pipe and one structure
// family with a size filter of each family's first size.
struct LayoutDrawing {
  OxDbDatabase db;
  OxDbObjectId listId;
  OxDbObjectId pipeFilter;
  OxDbObjectId structureFilter;
  bool ready = false;

  LayoutDrawing() {
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    PnPartCatalogId id;
    PnPartCatalog* catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
    // Returning here leaves both filter ids unset and ready false.
    if (catalog == nullptr || PnDbPartList::getCatalogDefId(&db, true).isNull()) return;
    auto* list = new PnDbPartList;
    list->setName(L"Bench");
    // The list has to be in the database before addFirstSize runs, since that opens it by listId.
    PnDbPartList::addPartsList(listId, list, &db, true);
    pipeFilter = addFirstSize(*catalog, PnDomain::ePipe, kCircularPipeFamily);
    structureFilter = addFirstSize(*catalog, PnDomain::eStructure, kCylinderFamily);
    ready = pipeFilter.isValid() && structureFilter.isValid();
  }
  // Runs before the db member is destroyed, so the host does not keep a pointer to a dead
  // database. It sets null rather than an earlier database, so the lifetimes of two such drawings
  // should not overlap.
  ~LayoutDrawing() { oxdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  // Looks the family up by id, enters it in the parts list, loads its size table and turns the
  // first row into a size filter. Any step that finds nothing gives a null id, which keeps ready
  // false.
  OxDbObjectId addFirstSize(PnPartCatalog& catalog, std::int32_t domain, const wchar_t* familyId) {
    PnDataPartLookup family;
    if (!catalog.findPartFamily(domain, familyId, family)) return OxDbObjectId::kNull;
    auto* item = new PnDbPartFamilyItem;
    item->setFamilyName(family.getName());
    item->setFamilyId(family.getPartFamilyId());
    item->setDomain(domain);
    OxDbObjectId itemId;
    {
      // The inner block ends this write access before the family's table is loaded.
      EvWriteScope<PnDbPartList> list(listId);
      if (list->addPartFamily(itemId, item, catalog.getCatalogFileForDomain(domain), L"Bench").isNull())
        return OxDbObjectId::kNull;
    }
    PnDataPartFamily loaded;
    if (!catalog.loadPartFamily(family.getTableUrl(), catalog.getCatalogFileForDomain(domain), loaded))
      return OxDbObjectId::kNull;
    int status = 0;
    PnDataSortedSizeTable* sizes = nullptr;
    loaded.getSizeList(status, sizes, true, false);
    // The status is not consulted; a missing table or one without rows decides failure, and the
    // check makes front() below valid.
    if (sizes == nullptr || sizes->rows().empty()) return OxDbObjectId::kNull;
    auto* filter = new PnDbPartSizeFilter;
    const PnDataRecordDfExt& row = *sizes->rows().front();
    for (int f = 0; f < row.getFieldCount(); ++f) {
      const PnDataField* field = row.getFieldAt(f);
      if (field == nullptr || field->getHeader() == nullptr) continue;
      const std::uint32_t source = field->getHeader()->getDataSource();
      // Only values from the basic table or a fixed list go into the filter; fields with another
      // source are left out.
      if (source == PnDataSource::eBasicTable || source == PnDataSource::eFixedList) filter->addPartDataField(*field);
    }
    EvWriteScope<PnDbPartFamilyItem> opened(itemId);
    OxDbObjectId filterId;
    opened->addSizeFilter(filterId, filter);
    return filterId;
  }

  OxDbObjectId addNetwork(const std::wstring& name) {
    PnDbNetwork* network = nullptr;
    if (PnDbNetwork::create(&db, name, network) != Oxad::eOk) return OxDbObjectId::kNull;
    OxDbObjectId id;
    // The network joins model space first and stays open while its attributes are set; close()
    // comes after the last one.
    db.addOxDbObject(id, network, db.modelSpaceId());
    for (const auto& [attribute, text] : {std::pair{PnNetworkAttribute::kPipeNameTemplate, L"P-<[Next Counter]>"},
                                          std::pair{PnNetworkAttribute::kStructureNameTemplate, L"S-<[Next Counter]>"}}) {
      PnAttribute value(attribute);
      value.setText(text);
      network->setAttribute(value, nullptr);
    }
    // Ties the network to the list that holds the families and size filters layOutRow passes.
    PnAttribute partsList(PnNetworkAttribute::kPartList);
    partsList.setObjectIdValue(listId);
    network->setAttribute(partsList, nullptr);
    network->close();
    return id;
  }
};

// The place of the i-th structure of a laid-out row.
inline OxGePoint3d layoutPlaceOf(int i) { return {kLayoutSpacing * i, 0.0, 100.0 - 0.01 * i}; }

// Lays out `count` structures of the drawing's structure size along a line in the network,
// each joined to the one before by a pipe of its pipe size (addStructure, addPipe).
inline void layOutRow(LayoutDrawing& drawing, const OxDbObjectId& networkId, int count) {
  PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
  // Starts out null, so the first structure gets no pipe: 5 structures get at most 4 pipes, and a
  // count of 0 adds nothing.
  OxDbObjectId previous;
  for (int i = 0; i < count; ++i) {
    OxDbObjectId structure;
    network->addStructure(kCylinderFamily, drawing.structureFilter, layoutPlaceOf(i), 0.0, structure, false);
    // A structure that was not made leaves a null id, which also becomes previous, so the pipes on
    // both sides of the gap are skipped.
    if (previous.isValid() && structure.isValid()) {
      OxGePoint3d from = layoutPlaceOf(i - 1);
      OxGePoint3d to = layoutPlaceOf(i);
      // The pipe's ends lie below the structures' locations. For i = 1 they are at 100 - 2 = 98
      // and 99.99 - 2.1 = 97.89, a fall of 0.11 over 40 that is the same for each pipe.
      from.z -= 2.0;
      to.z -= 2.1;
      OxDbObjectId pipe;
      network->addPipe(kCircularPipeFamily, drawing.pipeFilter, PnNetworkPartPlacement::atStructure(previous, from),
                       PnNetworkPartPlacement::atStructure(structure, to), true, pipe, false);
    }
    previous = structure;
  }
}

}  // namespace pnbench
