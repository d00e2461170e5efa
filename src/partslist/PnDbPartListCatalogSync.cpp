// PnDbPartListCatalogSync.cpp — parts lists against the catalog: sizes brought up to date, field contexts in use.
#include <memory>

#include "catalog/PnDataField.h"
#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/tools/PnuFamilyTableLookup.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartsListCatalog.h"
#include "partslist/PnPartsListSlots.h"
#include "partslist/PnPartsListTree.h"
#include "partslist/PnSizeFilterRefresh.h"

namespace {

// Brings the part data stored in parts lists into line with the current catalog, and gathers the
// field context ids that a drawing's part records use. The update walks the family items by order
// index, loads the catalog table and one size record per family, and lets a field-by-field
// comparison decide which size filters are refreshed. The gathering of context ids is separate
// from that: it walks the whole database and is reached through a slot, which is filled while
// static objects are initialized.
const bool g_slotFilled = [] {
  pnPartsListSlots().collectUsedContextIds = &PnDbNetworkCatalogDef::collectUsedContextIds;
  return true;
}();

// Null records, null fields and fields without data add nothing, and the set folds repeated
// context ids into one.
void addContexts(const PnNetworkPartRecord* record, std::unordered_set<int>& contextIds) {
  if (record == nullptr) return;
  for (int i = 0; i < record->getFieldCount(); ++i) {
    const PnNetworkPartDataField* field = record->getFieldAt(i);
    const PnDataField* data = field != nullptr ? field->getDataField() : nullptr;
    if (data != nullptr) contextIds.insert(data->getContextId());
  }
}

// Goes by the class the id reports, so the callers open an object only after its class has
// matched.
bool isOfClass(const OxDbObjectId& id, const OxRxClass* cls) {
  const OxRxClass* objectClass = id.objectClass();
  return objectClass != nullptr && cls != nullptr && objectClass->isDerivedFrom(cls);
}

}  // namespace

// The walk covers the filter's own fields and stops at the first difference, so a field that only
// the catalog record holds does not count as one.
bool PnDbPartList::sizeFilterDiffersFromCatalog(const OxDbObjectId& sizeFilterId, const PnDataRecord& catalogRecord) {
  const EvReadScope<PnDbPartSizeFilter> filter(sizeFilterId);
  if (!filter.isOpen()) return false;
  const int count = filter->getPartDataFieldCount();
  for (int i = 0; i < count; ++i) {
    PnDataField field(nullptr);
    // A field that cannot be read or has no header cannot be compared, so it counts as a
    // difference and sends the filter to the refresh.
    if (filter->getPartDataField(i, field) != 0 || field.getHeader() == nullptr) return true;
    PnDataField* match = nullptr;
    const std::uint32_t source = field.getHeader()->getDataSource();
    // Context id and index together identify a field. A match must also share the data source;
    // without a match only a run-time field passes.
    if (catalogRecord.findFieldByTypeAndIndex(field.getContextId(), field.getIndex(), match) && match != nullptr) {
      if (match->getHeader() == nullptr || match->getHeader()->getDataSource() != source) return true;
    } else if (source != PnDataSource::eRuntimeAppend) {
      return true;
    }
  }
  return false;
}

bool PnDbPartList::updateSizesFromCatalog() {
  if (assertWriteEnabled() != Oxad::eOk) return false;
  const int count = getPartFamilyCount();
  // An empty list succeeds before the catalog is asked for, so it needs none.
  if (count == 0) return true;
  PnPartCatalog* catalog = PnPartsListCatalog::current();
  if (catalog == nullptr) return false;
  const auto index = PnPartsListTree::byOrder<PnDbPartFamilyItem>(*this);
  for (int i = 0; i < count; ++i) {
    const auto it = index.find(i);
    // Order indexes may have gaps; a missing one is passed over and the walk goes on.
    if (it == index.end()) continue;
    std::vector<OxDbObjectId> filters;
    EvRmCString familyName;
    std::int32_t domain = 0;
    EvRmCString familyId;
    {
      // The filter ids are copied out so that the item is closed at the end of this block, before
      // the refresh works on its filters.
      const EvReadScope<PnDbPartFamilyItem> item(it->second);
      if (!item.isOpen() || item->getPartType() == PnPartTypeId::eStructNull || item->getSizeFilterCount() == 0) continue;
      domain = item->getDomain();
      familyId = item->getFamilyId();
      for (int f = 0; f < item->getSizeFilterCount(); ++f) filters.push_back(item->getSizeFilterAt(f));
    }
    PnDataPartLookup hit;
    PnDataRawTable table;
    PnDataRecord* record = nullptr;
    // The order matters: the size record is read from the table that the family lookup fills. A
    // family the catalog cannot supply keeps its filters as they are.
    if (!catalog->findPartFamily(domain, familyId, hit) ||
        !lookupCatalogPartFamily(*catalog, domain, familyId, table, false) ||
        !catalog->getCurrentSizeRecord(table, record, true) || record == nullptr)
      continue;
    familyName = hit.getName();
    for (const OxDbObjectId& filterId : filters) {
      if (filterId.isNull() || !sizeFilterDiffersFromCatalog(filterId, *record) ||
          !refreshSizeFilter(*catalog, table, *record, filterId))
        continue;
      // Opened after the refresh, so the printed line carries the filter's name as it stands then.
      const EvReadScope<PnDbPartSizeFilter> filter(filterId);
      if (filter.isOpen()) OxEdCommandLine::print(familyName + L" - " + filter->getName() + L"\n");
    }
  }
  return true;
}

bool PnDbNetworkCatalogDef::collectUsedContextIds(const PnDbNetworkCatalogDef& definition,
                                                  std::unordered_set<int>& contextIds) {
  contextIds.clear();
  const OxDbDatabase* db = definition.database();
  // Without a database the answer is still true, with an empty set.
  if (db == nullptr) return true;
  for (const OxDbObjectId& id : db->objectIds()) {
    if (isOfClass(id, PnDbNetworkPartDef::desc())) {
      const EvReadScope<PnDbNetworkPartDef> partDef(id);
      if (partDef.isOpen()) addContexts(partDef->getPartRecord(), contextIds);
    } else if (isOfClass(id, PnDbNetworkPartBase::desc())) {
      const EvReadScope<PnDbNetworkPartBase> part(id);
      if (part.isOpen()) addContexts(part->getPartDataRecord(), contextIds);
    } else if (isOfClass(id, PnDbPartSizeFilter::desc())) {
      const EvReadScope<PnDbPartSizeFilter> filter(id);
      if (filter.isOpen()) addContexts(filter->getPartDataRecord(), contextIds);
    }
  }
  return true;
}
