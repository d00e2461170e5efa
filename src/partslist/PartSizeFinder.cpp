// PartSizeFinder.cpp — the parts-list size filter of a carried part's definition, found by its catalog size.
#include "partslist/PartSizeFinder.h"

#include <optional>

#include "catalog/PnDataField.h"
#include "ev/EvOpenScope.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "win/WinNoCase.h"

namespace {

// The text of the record's string field of the context at index 0.
std::optional<EvRmCString> textOf(const PnDataRecord& record, int contextId) {
  // A field at this context and index that has no header or is not a string counts as not stated,
  // so callers see one absent value for all of these cases. The header is tested for null before
  // its data type is read.
  PnDataField* field = nullptr;
  if (!record.findFieldByTypeAndIndex(contextId, 0, field) || field == nullptr || field->getHeader() == nullptr ||
      field->getHeader()->getDataType() != PnDataType::eString)
    return std::nullopt;
  return field->getStringValue();
}

// The catalog identity a part record states; a value it does not state takes no part.
struct PartIdentity {
  std::optional<int> partType;
  std::optional<int> domain;
  std::optional<int> shape;
  std::optional<EvRmCString> familyId;

  // Each stated value can only rule an item out. An identity that states just a domain accepts
  // every item of that domain, and one that states nothing accepts them all, leaving the choice to
  // the size test.
  bool accepts(const PnDbPartFamilyItem& item) const {
    if (familyId && !WinNoCase::equals(*familyId, item.getFamilyId())) return false;
    if (partType && *partType != item.getPartType()) return false;
    if (domain && *domain != item.getDomain()) return false;
    return !shape || *shape == item.getShape();
  }
};

// The domain has to be settled before the shape, because it decides which context the shape text
// is read from and which map translates it. For a domain other than pipe or structure, or for
// none, no shape is stated.
PartIdentity identityOf(const PnDataRecord& record) {
  PartIdentity identity;
  if (const auto type = textOf(record, PnContextId::eCatalogPartType))
    identity.partType = PnNetworkPartEnumMapMgr::getPartTypeId(*type);
  if (const auto domain = textOf(record, PnContextId::eCatalogDomain))
    identity.domain = PnNetworkPartEnumMapMgr::getDomainId(*domain);
  if (identity.domain == static_cast<int>(PnDomain::ePipe)) {
    if (const auto shape = textOf(record, PnContextId::eSweptShape))
      identity.shape = PnNetworkPartEnumMapMgr::getSweptShapeId(*shape);
  } else if (identity.domain == static_cast<int>(PnDomain::eStructure)) {
    if (const auto shape = textOf(record, PnContextId::eStructBoundingShape))
      identity.shape = PnNetworkPartEnumMapMgr::getBoundingShapeId(*shape);
  }
  // The family id narrows the search only together with a shape. Without a shape it stays unset
  // even when the record has one, and items of several families can then pass accepts().
  if (identity.shape) identity.familyId = textOf(record, PnContextId::eCatalogPartId);
  return identity;
}

// The three inner dimensions count whatever their header says. Other fields are judged by the data
// source in their header.
bool describesSize(const PnDataField& field) {
  const int contextId = field.getContextId();
  if (contextId == PnContextId::ePipeInnerDiameter || contextId == PnContextId::ePipeInnerHeight ||
      contextId == PnContextId::ePipeInnerWidth)
    return true;
  const std::uint32_t source = field.getHeader() != nullptr ? field.getHeader()->getDataSource() : 0;
  return source == PnDataSource::eBasicTable || source == PnDataSource::eFixedList;
}

}  // namespace

bool PartSizeFinder::find(const OxDbObjectId& partDefId, OxDbObjectId& sizeFilterId, OxDbObjectId& styleId) {
  // Only the filter id is remembered, so the style is read from the filter again on each hit and
  // follows a change made to the filter in between.
  if (const auto known = m_answers.find(partDefId); known != m_answers.end()) {
    sizeFilterId = known->second;
    styleId = getStyleIdOfSizeFilter(sizeFilterId);
    return true;
  }
  // The finder is reused for many parts. Dropping the previous record first means that a
  // definition that does not open, or has no record, ends as a failed search instead of matching
  // with the last part's data.
  m_partRecord = nullptr;
  m_partRecordCopy.clear();
  {
    const EvReadScope<PnDbNetworkPartDef> definition(partDefId);
    const PnNetworkPartRecord* record = definition.isOpen() ? definition->getPartRecord() : nullptr;
    if (record != nullptr) {
      for (int i = 0; i < record->getFieldCount(); ++i) {
        const PnNetworkPartDataField* entry = record->fieldAt(i);
        if (entry == nullptr || entry->getDataField() == nullptr) continue;
        // The definition is open only within this block, while findInPartsList() and test() read
        // the record after it, so each field is copied rather than pointed to.
        auto* copy = new PnDataField;
        entry->getDataField()->copyTo(copy);
        m_partRecordCopy.appendField(copy);
      }
      m_partRecord = &m_partRecordCopy;
    }
  }
  // getBasicTableRowId() leaves its text alone when the record has no row id. Without this
  // clearing, test() would compare candidates with the row id of the part searched before.
  m_rowId.clear();
  if (m_partRecord != nullptr) getBasicTableRowId(*m_partRecord, m_rowId);
  if (m_partRecord == nullptr || !findInPartsList(sizeFilterId)) return false;
  m_answers.emplace(partDefId, sizeFilterId);
  styleId = getStyleIdOfSizeFilter(sizeFilterId);
  return true;
}

// Works on the record that find() has set up and answers false without one. The checks go from
// cheap to costly: catalog, null structure, family identity, then size.
bool PartSizeFinder::findInPartsList(OxDbObjectId& sizeFilterId) {
  const EvReadScope<PnDbPartList> list(m_partsListId);
  if (!list.isOpen() || m_partRecord == nullptr) return false;
  const PartIdentity identity = identityOf(*m_partRecord);
  // The list gives its catalog id per domain, so the catalogs can be compared only when the domain
  // is known. A part that states no catalog id passes on to the next steps.
  if (identity.domain) {
    // A part of another catalog never matches.
    if (const auto catalogId = textOf(*m_partRecord, PnContextId::eCatalogId);
        catalogId && !WinNoCase::equals(*catalogId, list->getCatalogId(*identity.domain)))
      return false;
  }
  // This part type is answered by the list's own filter, without a look at the family items. An
  // invalid id there ends the search as not found.
  if (identity.partType == PnPartTypeId::eStructNull) {
    sizeFilterId = list->getNullStructureSizeFilterId();
    return sizeFilterId.isValid();
  }
  for (const OxDbObjectId& itemId : list->getChildIds()) {
    const EvReadScope<PnDbPartFamilyItem> item(itemId);
    if (!item.isOpen() || !identity.accepts(*item.get())) continue;
    // The finder passes itself as the tester, so test() judges the sizes by m_rowId and
    // m_partRecord. An accepted item without a matching size does not end the search; the next
    // child is tried, and the first valid filter wins.
    const OxDbObjectId found = item->findSizeFilter(*this, &m_resolvedSizes);
    if (found.isValid()) {
      sizeFilterId = found;
      return true;
    }
  }
  return false;
}

bool PartSizeFinder::getBasicTableRowId(const PnDataRecord& record, EvRmCString& text) {
  const auto rowId = textOf(record, PnContextId::eBasicTableRowId);
  if (rowId) text = *rowId;
  return rowId.has_value();
}

OxDbObjectId PartSizeFinder::getStyleIdOfSizeFilter(const OxDbObjectId& sizeFilterId) {
  const EvReadScope<PnDbPartSizeFilter> filter(sizeFilterId);
  return filter.isOpen() ? filter->getStyleId() : OxDbObjectId::kNull;
}

// A row id on the part decides alone: a candidate without one is refused even if its dimensions
// agree. Otherwise the size fields decide, so a part 600 wide and 400 high refuses a candidate of
// 600 by 300 at the height.
bool PartSizeFinder::test(const OxDbObjectId&, const PnDataRecord& candidate) {
  if (!m_rowId.empty()) {
    EvRmCString rowId;
    return getBasicTableRowId(candidate, rowId) && WinNoCase::equals(rowId, m_rowId);
  }
  if (m_partRecord == nullptr) return false;
  for (const PnDataField* field : m_partRecord->fields()) {
    if (field == nullptr || !describesSize(*field)) continue;
    const PnDataField* other = findFieldByContextId(candidate, field->getContextId());
    // A size field that the candidate lacks counts as a difference, not as unknown.
    if (other == nullptr || !isSameValue(field, other)) return false;
  }
  return true;
}
