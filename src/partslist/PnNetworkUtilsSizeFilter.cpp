// PnNetworkUtilsSizeFilter.cpp — the parts-list size filter that describes a network part.
//
// The part's own size record is compared with the part data records of the size filters
// of its family item: a filter that holds the part's size key and whose other fields
// agree is an exact match. The family's filters are always proposed, so callers that
// re-apply styles or resize find an entry even when no size fits exactly.
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

namespace {

// The fields of the contexts, in order, when the record holds every one of them.
std::vector<const PnDataField*> fieldsOf(const PnDataRecord& record, std::initializer_list<int> contexts) {
  std::vector<const PnDataField*> fields;
  for (const int contextId : contexts) {
    const PnDataField* field = findFieldByContextId(record, contextId);
    if (field == nullptr) return {};
    fields.push_back(field);
  }
  return fields;
}

const PnDataField* firstFieldOf(const PnNetworkPartRecord& record, int contextId) {
  const PnNetworkPartDataField* entry = record.fieldAt(record.findFieldByContext(contextId));
  return entry != nullptr ? entry->getDataField() : nullptr;
}

// Every field of the filter, frames, grates and covers aside, agrees with the part's
// field of the same context and index; fields the part lacks do not count.
bool agreesWithPart(const PnNetworkPartRecord& filterRecord, const PnDataRecord& sizeRecord) {
  for (int i = 0; i < filterRecord.getFieldCount(); ++i) {
    const PnNetworkPartDataField* entry = filterRecord.fieldAt(i);
    const PnDataField* field = entry != nullptr ? entry->getDataField() : nullptr;
    if (field == nullptr || PnNetworkUtils::isContextIdIn514To516(field->getContextId())) continue;
    PnDataField* own = nullptr;
    if (!sizeRecord.findFieldByTypeAndIndex(field->getContextId(), field->getIndex(), own) || own == nullptr) continue;
    if (!field->isSameField(own)) return false;
  }
  return true;
}

}  // namespace

bool PnNetworkUtils::isContextIdIn514To516(int contextId) { return contextId >= 514 && contextId <= 516; }

std::vector<const PnDataField*> PnNetworkUtils::getPartSizeKeyFields(const PnDbNetworkPartBase& part,
                                                                     const PnDataRecord& sizeRecord) {
  using namespace PnContextId;
  if (const PnDbStructure* structure = PnDbStructure::cast(&part)) {
    if (structure->getBoundingShape() != PnBoundingShape::eBox) return fieldsOf(sizeRecord, {eStructInnerDiameter});
    std::vector<const PnDataField*> box = fieldsOf(sizeRecord, {eStructInnerWidth, eStructInnerLength});
    // Headwalls have no inner size: their base stands for it.
    constexpr int kHeadwallBaseThickness = 518;
    constexpr int kHeadwallBaseWidth = 517;
    return box.empty() ? fieldsOf(sizeRecord, {kHeadwallBaseThickness, kHeadwallBaseWidth}) : box;
  }
  if (const PnDbPipe* pipe = PnDbPipe::cast(&part)) {
    if (pipe->getCrossSectionShape() == static_cast<std::int32_t>(PnSweptShape::eCircular))
      return fieldsOf(sizeRecord, {ePipeInnerDiameter});
    return fieldsOf(sizeRecord, {ePipeInnerWidth, ePipeInnerHeight});
  }
  return {};
}

bool PnNetworkUtils::sizeKeyMatches(const PnNetworkPartRecord& sizeFilterRecord,
                                    const std::vector<const PnDataField*>& keyFields, bool& allKeysPresent) {
  allKeysPresent = false;
  if (keyFields.empty()) return false;
  std::vector<const PnDataField*> filterFields;
  for (const PnDataField* key : keyFields) {
    const PnDataField* field = firstFieldOf(sizeFilterRecord, key->getContextId());
    if (field == nullptr) return false;
    filterFields.push_back(field);
  }
  allKeysPresent = true;
  for (std::size_t i = 0; i < keyFields.size(); ++i)
    if (!keyFields[i]->isSameField(filterFields[i])) return false;
  return true;
}

bool PnNetworkUtils::findPartSizeFilter(const OxDbObjectId& partId, OxDbObjectId& sizeFilterId) {
  sizeFilterId = OxDbObjectId::kNull;
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  if (!part) return false;
  OxDbObjectId listId;
  {
    const PnOpenedObject<PnDbNetwork> network(part->getNetworkId(), OxDb::kForRead);
    if (!network) return false;
    listId = PnNetworkLayout::networkObjectId(*network, PnNetworkAttribute::kPartList);
  }
  const PnOpenedObject<PnDbPartList> list(listId, OxDb::kForRead);
  if (!list) return false;
  const EvRmCString familyId = part->getCatalogPartId();
  const int domain = part->getPartDomain();
  const int partType = part->getPartType();
  OxDbObjectId itemId;
  for (int i = 0; i < list->getPartFamilyCount() && itemId.isNull(); ++i) {
    const OxDbObjectId candidate = list->getPartFamilyAt(i);
    const PnOpenedObject<PnDbPartFamilyItem> item(candidate, OxDb::kForRead);
    if (!item || item->getFamilyId() != familyId || item->getDomain() != domain) continue;
    // Family items of old drawings hold the null structure as a junction.
    const int itemType = item->getPartType();
    if (itemType == partType || (partType == PnPartTypeId::eStructNull && itemType == PnPartTypeId::eStructJunction))
      itemId = candidate;
  }
  const PnOpenedObject<PnDbPartFamilyItem> item(itemId, OxDb::kForRead);
  if (!item || item->getSizeFilterCount() == 0) return false;
  PnDataRecord sizeRecord;
  if (const PnDataRecord* own = part->getPartSizeRecord()) own->copyTo(&sizeRecord);
  const std::vector<const PnDataField*> keys = getPartSizeKeyFields(*part, sizeRecord);
  OxDbObjectId keyMatch;
  for (int k = 0; k < item->getSizeFilterCount(); ++k) {
    const OxDbObjectId filterId = item->getSizeFilterAt(k);
    const PnOpenedObject<PnDbPartSizeFilter> filter(filterId, OxDb::kForRead);
    const PnNetworkPartRecord* record = filter ? filter->getPartDataRecord() : nullptr;
    if (record == nullptr) continue;
    bool allKeysPresent = false;
    const bool matches = sizeKeyMatches(*record, keys, allKeysPresent);
    if (matches && keyMatch.isNull()) keyMatch = filterId;
    if (!matches && allKeysPresent) continue;
    if (agreesWithPart(*record, sizeRecord)) {
      sizeFilterId = filterId;
      return true;
    }
  }
  sizeFilterId = keyMatch.isValid() ? keyMatch : item->getSizeFilterAt(0);
  return false;
}
