// PnPartsListFill.cpp — seeding a parts list with the catalog's families: structures with one size, pipes with theirs.
#include <memory>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/tools/PnuFamilyTableLookup.h"
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPartsListFamilies.h"

namespace {

// Status for a pass that opened the list but gained nothing: no new structure family, or no added
// pipe family with a size filter. Being nonzero, it also stops fillPartsListFromCatalog before the
// pipes.
constexpr int kNothingAdded = -1;

// The field of the identity when the table has it and it is not calculated.
const PnDataField* uncalculated(const PnDataRawTable& table, int contextId, bool& present) {
  PnDataField* field = nullptr;
  // `present` tells a missing field from one that exists but cannot serve as a size. Both return
  // null, yet structureSizeField goes on differently for each.
  present = table.findField(contextId, 0, field) != 0 && field != nullptr;
  if (!present || field->getHeader() == nullptr || field->getHeader()->getDataSource() == PnDataSource::eCalculated)
    return nullptr;
  return field;
}

// A structure family's one size: its outer diameter (width), else its inner one, else the
// first item of its first constant list; null when it has none of them.
const PnDataField* structureSizeField(const PnDataRawTable& table, std::int32_t boundingShape) {
  const bool cylinder = boundingShape == static_cast<std::int32_t>(PnBoundingShape::eCylinder);
  bool present = false;
  if (const PnDataField* outer = uncalculated(table, cylinder ? PnContextId::eStructDiameter : PnContextId::eStructWidth, present))
    return outer;
  // The inner size is tried only when the outer field exists but is unusable. A cylinder with a
  // calculated outer diameter and a stored inner one yields the inner field, while a table with no
  // outer diameter goes straight to the constant lists.
  if (present) {
    bool innerPresent = false;
    if (const PnDataField* inner = uncalculated(
            table, cylinder ? PnContextId::eStructInnerDiameter : PnContextId::eStructInnerWidth, innerPresent))
      return inner;
  }
  if (table.getConstListColumnCount() == 0) return nullptr;
  const PnDataList* list = table.getConstListColumnAt(0);
  return list != nullptr ? list->getFirstElement() : nullptr;
}

// The size name a record gives (its field of context 204); empty without one.
bool sizeNameOf(const PnDataRecord& record, EvRmCString& name) {
  PnDataField* field = nullptr;
  // On false `name` is left as the caller passed it, so callers hand in a fresh string.
  if (!record.findFieldByTypeAndIndex(PnContextId::ePartSizeName, 0, field) || field == nullptr) return false;
  field->getValueString(name);
  return true;
}

}  // namespace

// Builds a filter holding one field and the given name, then offers it to the family item. False
// means that nothing was added, either for a null argument or because the item refused the filter.
bool PnNetworkUtils::addSizeFilterFromCatalog(const PnDataField* sizeField, PnDbPartFamilyItem* familyItem,
                                              const EvRmCString& sizeName) {
  if (sizeField == nullptr || familyItem == nullptr) return false;
  auto* filter = new PnDbPartSizeFilter;
  filter->addPartDataField(*sizeField);
  filter->setName(sizeName);
  OxDbObjectId id;
  // A null id means the item did not take the filter, so it is still owned here and must be
  // deleted. After a successful add it must not be.
  if (familyItem->addSizeFilter(id, filter).isNull()) {
    delete filter;
    return false;
  }
  return true;
}

// Seeds structures first, then pipes, and reports through `status`: 0 for success or nothing to
// do, an open error, or kNothingAdded.
void PnNetworkUtils::fillPartsListFromCatalog(int& status, const OxDbObjectId& partsListId) {
  if (!partsListId.isValid()) {
    status = Oxad::eInvalidReferenceId;
    return;
  }
  int count = 0;
  {
    // The inner block ends this read scope before the two add methods open the same list for
    // write.
    const EvReadScope<PnDbPartList> list(partsListId);
    if (!list.isOpen()) {
      status = list.status();
      return;
    }
    count = list->getPartFamilyCount();
  }
  status = 0;
  // A list with two or more families counts as filled and is left alone with status 0. One with 0
  // or 1 families is still seeded.
  if (count > 1) return;
  addCatalogStructureFamilies(status, partsListId);
  // Any nonzero status skips the pipes, including kNothingAdded from a catalog that yielded no
  // structure family.
  if (status == 0) addCatalogPipeFamilies(status, partsListId);
}

// Adds a family per visible catalog hit that has a usable size field, then tries to give it one
// size filter. Without a current catalog there are no hits, and the status ends as kNothingAdded.
void PnNetworkUtils::addCatalogStructureFamilies(int& status, const OxDbObjectId& partsListId) {
  PnPartsListFamilies families(partsListId, PnDomain::eStructure);
  if (!families.isOpen()) {
    status = families.openStatus();
    return;
  }
  // Success is judged by the growth of this count, so a family added without a size filter still
  // counts.
  const int before = families.list().getPartFamilyCount();
  PnPartCatalog* catalog = families.catalog();
  for (const PnDataPartLookup* hit : families.hits()) {
    PnDataRawTable table;
    // The table and size field are settled before the item is made, so a family without a usable
    // size does not enter the list.
    if (catalog == nullptr || !lookupCatalogPartFamily(*catalog, PnDomain::eStructure, hit->getPartFamilyId(), table, false))
      continue;
    const PnDataField* sizeField = structureSizeField(table, hit->getBoundingShape());
    if (sizeField == nullptr) continue;
    const OxDbObjectId itemId = families.add(PnPartsListFamilies::makeItem(*hit));
    if (itemId.isNull()) continue;
    const EvWriteScope<PnDbPartFamilyItem> item(itemId);
    PnDataRecord* record = nullptr;
    EvRmCString sizeName;
    // The filter needs both a current size record and a name in it. If either is missing, the
    // family stays listed without a filter.
    if (item.isOpen() && catalog->getCurrentSizeRecord(table, record, true) && record != nullptr &&
        sizeNameOf(*record, sizeName))
      addSizeFilterFromCatalog(sizeField, item.get(), sizeName);
  }
  status = families.list().getPartFamilyCount() > before ? 0 : kNothingAdded;
}

// Adds each visible pipe family and then a size filter for every catalog row that has both a size
// field and a name. Unlike the structure pass, success here depends on filters, not on the family
// count.
void PnNetworkUtils::addCatalogPipeFamilies(int& status, const OxDbObjectId& partsListId) {
  PnPartsListFamilies families(partsListId, PnDomain::ePipe);
  if (!families.isOpen()) {
    status = families.openStatus();
    return;
  }
  PnPartCatalog* catalog = families.catalog();
  std::vector<OxDbObjectId> processed;
  for (const PnDataPartLookup* hit : families.hits()) {
    // The family is added before its table is read, so one whose lookup or query fails remains in
    // the list without sizes.
    const OxDbObjectId itemId = families.add(PnPartsListFamilies::makeItem(*hit));
    if (itemId.isNull() || catalog == nullptr) continue;
    processed.push_back(itemId);
    PnDataRawTable table;
    if (!lookupCatalogPartFamily(*catalog, PnDomain::ePipe, hit->getPartFamilyId(), table, false)) continue;
    PnDataQuery query;
    query.setDomain(hit->getDomain());
    query.setPartType(PnPartTypeId::ePipe);
    PnDataExpandedTable sizes;
    if (!catalog->findPartsInTable(query, table, sizes)) continue;
    // Circular pipes are sized by inner diameter and all other swept shapes by inner width. The
    // chosen context decides which field of each row goes into the filter.
    const int sizeContext = hit->getSweptShape() == static_cast<std::int32_t>(PnSweptShape::eCircular)
                                ? PnContextId::ePipeInnerDiameter
                                : PnContextId::ePipeInnerWidth;
    // This scope lasts for one pass of the loop, so the item is closed again before the final
    // check opens it for read.
    const EvWriteScope<PnDbPartFamilyItem> item(itemId);
    if (!item.isOpen()) continue;
    for (const PnDataRecord* row : sizes.rows()) {
      // A row without its own size field is skipped: the previous row's field would
      // name a filter of this size by another size.
      PnDataField* sizeField = nullptr;
      EvRmCString sizeName;
      if (row == nullptr || !row->findFieldByTypeAndIndex(sizeContext, 0, sizeField) || sizeField == nullptr) continue;
      if (sizeNameOf(*row, sizeName)) addSizeFilterFromCatalog(sizeField, item.get(), sizeName);
    }
  }
  // One filter in any added family is enough for success: families with 0, 0 and 4 filters give
  // status 0, while 0, 0 and 0 leave kNothingAdded.
  status = kNothingAdded;
  for (const OxDbObjectId& id : processed) {
    const EvReadScope<PnDbPartFamilyItem> item(id);
    if (item.isOpen() && item->getSizeFilterCount() > 0) {
      status = 0;
      break;
    }
  }
}

namespace {

// The frame's command-settings defaults reach this through its slot.
const bool g_frameDefaultSlotFilled = [] {
  // Runs during static initialization; the bool exists just to carry this initializer.
  pnFrameCallbacks().fillPartsListFromCatalog = &PnNetworkUtils::fillPartsListFromCatalog;
  return true;
}();

}  // namespace
