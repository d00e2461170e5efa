// PnDbPartFamilyItemSizeSearch.cpp — a family item's size filter found by the catalog size record it resolves to.
#include <optional>

#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartMgr.h"

namespace {

// The catalog size record of one size filter of the family; null when it resolves to none.
const PnDataRecord* resolve(PnPartMgr& manager, int domain, const EvRmCString& familyId, const OxDbObjectId& filterId) {
  if (domain == PnDomain::ePipe) {
    if (!manager.setPipeFamily(familyId)) return nullptr;
    manager.setPipeSizeFilter(filterId);
    return manager.getCurrentPipeRow();
  }
  if (!manager.setStructureSizeFilter(familyId, filterId)) return nullptr;
  int status = 0;
  PnDataRecord* row = nullptr;
  manager.findStructureSize(status, row);
  return status == 0 ? row : nullptr;
}

}  // namespace

OxDbObjectId PnDbPartFamilyItem::findSizeFilter(PartSizeTester& tester, ResolvedSizes* resolved) const {
  if (m_domain != static_cast<std::int32_t>(PnDomain::ePipe) && m_domain != static_cast<std::int32_t>(PnDomain::eStructure))
    return OxDbObjectId::kNull;
  // Made on the first filter that is not resolved yet: a search answered from `resolved`
  // opens no catalog.
  std::optional<PnPartMgr> manager;
  for (const OxDbObjectId& filterId : getChildIds()) {
    if (const EvReadScope<PnDbPartSizeFilter> filter(filterId); !filter.isOpen()) continue;
    const PnDataRecord* record = nullptr;
    if (resolved != nullptr)
      if (const auto known = resolved->find(filterId); known != resolved->end()) record = known->second.get();
    if (resolved == nullptr || resolved->count(filterId) == 0) {
      if (!manager) {
        manager.emplace();
        manager->setDatabase(database());
      }
      record = resolve(*manager, m_domain, m_familyId, filterId);
      if (resolved != nullptr) {
        std::unique_ptr<PnDataRecord> kept;
        if (record != nullptr) {
          kept = std::make_unique<PnDataRecord>();
          record->copyTo(kept.get());
        }
        record = kept.get();
        resolved->emplace(filterId, std::move(kept));
      }
    }
    if (record != nullptr && tester.test(filterId, *record)) return filterId;
  }
  return OxDbObjectId::kNull;
}
