// PnNetworkUtilsMergedRecords.cpp — the records that unite a part-configuration cache's fields, and the catalog field read of a part.
#include <memory>
#include <set>
#include <utility>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartConfigCache.h"
#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"

namespace {

using Cache = PnPartConfigCache::RecordCache;

constexpr std::uint32_t kMergedTag = static_cast<std::uint32_t>(PnNetworkUtils::kMergedRecordTag);

// The cache's merged record, made and appended on first request: the first field of each
// (context, index) in cache order, sharing its header. Records are read by index, so a
// record appended later is never met while the cache is walked.
PnDataRecord* mergedRecordOf(Cache* cache) {
  if (cache == nullptr) return nullptr;
  for (const auto& record : *cache)
    if (record != nullptr && record->getShapeTag() == kMergedTag) return record.get();
  auto merged = std::make_unique<PnDataRecord>();
  merged->setShapeTag(kMergedTag);
  std::set<std::pair<int, int>> held;
  for (const auto& record : *cache) {
    if (record == nullptr) continue;
    for (const PnDataField* field : record->fields()) {
      if (field == nullptr || !held.emplace(field->getContextId(), field->getIndex()).second) continue;
      merged->appendField(new PnDataField(*field));
    }
  }
  cache->push_back(std::move(merged));
  return cache->back().get();
}

}  // namespace

PnDataRecord* PnNetworkUtils::getDomainMergedRecord(std::uint32_t domain) {
  switch (domain) {
    case PnDomain::ePipe:
    case PnDomain::eStructure:
    case PnDomain::eFitting:
    case PnDomain::eAppurtenance:
      return mergedRecordOf(PnPartConfigCache::getPartTypeRecords(domain));
    default:
      return nullptr;
  }
}

PnDataRecord* PnNetworkUtils::getMergedRecord(std::uint32_t domain) {
  if (domain != PnDomain::ePipe && domain != PnDomain::eStructure) return nullptr;
  return mergedRecordOf(PnPartConfigCache::getShapeRecords(domain));
}

void PnNetworkUtils::getPartDataFieldByCode(int& status, const OxDbObjectId& partId) {
  const PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForRead);
  status = part.status();
  if (!part) return;
  // Reading the part's catalog fields gives every one of them its attribute.
  const PnDataRecord* record = part->getPartSizeRecord();
  if (record == nullptr) return;
  for (const PnDataField* field : record->fields())
    if (field != nullptr) field->getAttributeId();
}
