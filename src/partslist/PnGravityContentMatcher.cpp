// PnGravityContentMatcher.cpp — the parts-list size filter of a described part: cache, parts-list search, catalog addition and default size.
#include "partslist/PnGravityContentMatcher.h"

#include <bit>
#include <functional>
#include <memory>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDbPartList.h"
#include "partslist/PnDbPartSizeFilter.h"
#include "partslist/PnPartMgr.h"
#include "pnv/PnGeUtils.h"
#include "win/WinGuid.h"
#include "win/WinNoCase.h"

namespace {

// Turns the description of a pipe or structure into the id of a size filter in a parts list,
// trying the result cache first, then the parts list, then the catalog step. findOrAddSizeFilter
// forms the query and runs these stages, and the stage that succeeds also points the part manager
// at the family and filter. The virtual hooks for domain, query, size key and catalog step give
// nothing in this class, so overrides have to supply them. The catalog pointer, the cache with its
// index and the default entry are shared by the calls on one matcher.
bool isGuidText(const EvRmCString& text) {
  WinGuid guid;
  return WinGuid::parse(std::wstring_view(text), guid);
}

// The hash of a double that agrees with exact equality (0.0 and -0.0 are one key).
std::size_t hashOf(double value) { return std::hash<std::uint64_t>()(std::bit_cast<std::uint64_t>(value + 0.0)); }

// The seed's own shifted bits enter each step, so the order of the calls matters: a = 12, b = 18
// generally hashes unlike a = 18, b = 12. Unsigned overflow simply wraps.
void combine(std::size_t& seed, std::size_t value) { seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2); }

}  // namespace

// Covers the same seven fields that KeyEqual compares. sizeFilterId is left out because a lookup
// key carries a null filter id while the stored entry carries the found one. A field hashed here
// but not compared there would give equal keys different hashes and make lookups miss.
std::size_t PnGravityContentMatcher::KeyHash::operator()(const MatchEntry& entry) const {
  std::size_t seed = std::hash<std::int32_t>()(entry.partType);
  combine(seed, std::hash<std::int32_t>()(entry.shape));
  combine(seed, hashOf(entry.a));
  combine(seed, hashOf(entry.b));
  combine(seed, hashOf(entry.c));
  combine(seed, std::hash<std::wstring>()(entry.familyId));
  combine(seed, std::hash<std::wstring>()(entry.sizeRowId));
  return seed;
}

// Dimensions are compared exactly here, unlike in fieldValuesEqual: 12.0 and 12.0000001 are two
// keys, so the second goes through the parts list again even if it ends at the same filter.
bool PnGravityContentMatcher::KeyEqual::operator()(const MatchEntry& first, const MatchEntry& second) const {
  return first.partType == second.partType && first.shape == second.shape && first.a == second.a &&
         first.b == second.b && first.c == second.c && first.familyId == second.familyId &&
         first.sizeRowId == second.sizeRowId;
}

// When the list does not open, m_catalog stays null until setCatalog or catalogOrCurrent fills it,
// and addFromCatalog gives nothing in the meantime.
PnGravityContentMatcher::PnGravityContentMatcher(const OxDbObjectId& partsListId) : m_partsListId(partsListId) {
  const PnOpenedObject<PnDbPartList> list(partsListId, OxDb::kForRead);
  if (!list) return;
  EvRmCString structureId = list->getCatalogId(PnDomain::eStructure);
  EvRmCString pipeId = list->getCatalogId(PnDomain::ePipe);
  m_catalog = getPartCatalog(getPartCatalogMap(), PnPartCatalogId(structureId.makeUpper(), pipeId.makeUpper()));
}

PnGravityContentMatcher::~PnGravityContentMatcher() = default;

// A part type not named here counts as a pipe, so a new structure type has to be added to this
// test and to the one in findOrAddSizeFilter that picks the cached family.
int PnGravityContentMatcher::domainOfPartType(std::int32_t partType) {
  return partType == PnPartTypeId::eStructJunction || partType == PnPartTypeId::eStructInletOutlet
             ? static_cast<int>(PnDomain::eStructure)
             : static_cast<int>(PnDomain::ePipe);
}

// Any domain other than structure takes the pipe branch, including the 0 that the base getDomain
// answers.
void PnGravityContentMatcher::pointManager(PnPartMgr& partMgr, int domain, const EvRmCString& familyId,
                                           const OxDbObjectId& sizeFilterId) {
  if (domain == PnDomain::eStructure) {
    partMgr.setStructureSizeFilter(familyId, sizeFilterId);
  } else {
    partMgr.setPipeFamily(familyId);
    partMgr.setPipeSizeFilter(sizeFilterId);
  }
}

const PnDataField* PnGravityContentMatcher::recordField(const PnNetworkPartRecord& record, int contextId) {
  const PnNetworkPartDataField* entry = record.fieldAt(record.findFieldByContext(contextId));
  return entry != nullptr ? entry->getDataField() : nullptr;
}

// The index stores positions rather than pointers, so it stays valid when the vector grows. The
// push has to come first: after it, the first entry is at size 1 - 1 = 0. For a key already
// indexed, emplace changes nothing, and the new entry is then only in the vector.
void PnGravityContentMatcher::remember(const MatchEntry& entry) {
  m_matchCache.push_back(entry);
  m_cacheIndex.emplace(entry, m_matchCache.size() - 1);
}

// The catalog found here is kept in m_catalog, so later calls and addFromCatalog use it too. A
// lookup that gives null is tried again on the next call.
PnPartCatalog* PnGravityContentMatcher::catalogOrCurrent() {
  if (m_catalog == nullptr) {
    PnPartCatalogId id;
    m_catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
  }
  return m_catalog;
}

void PnGravityContentMatcher::findOrAddSizeFilter(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr,
                                                  std::int32_t partType, std::int32_t shape, double a, double b,
                                                  double c, const EvRmCString& familyId,
                                                  const EvRmCString& sizeRowId) {
  // Cleared first, so every early return leaves a null id and not the caller's old value.
  sizeFilterId = OxDbObjectId::kNull;
  const int domain = domainOfPartType(partType);
  MatchEntry key{partType, shape, a, b, c, familyId, sizeRowId, OxDbObjectId::kNull};
  if (const auto hit = m_cacheIndex.find(key); hit != m_cacheIndex.end()) {
    const MatchEntry& entry = m_matchCache[hit->second];
    // A hit skips the query and both searches but must still point the manager, which other calls
    // may have moved to another part since.
    pointManager(partMgr, domain, entry.familyId, entry.sizeFilterId);
    sizeFilterId = entry.sizeFilterId;
    return;
  }

  PnDataQuery query;
  // The ids choose how the query is formed: family and row both known, family only, or neither.
  // Text that does not parse as a GUID counts as unknown.
  if (isGuidText(familyId) && isGuidText(sizeRowId)) {
    // A known catalog row: the family and the row id say it all.
    query.setPartFamilyId(familyId);
    query.setDomain(domain);
    query.addSearchField(PnContextId::eBasicTableRowId, 0, sizeRowId, EvRmCString());
  } else if (isGuidText(familyId)) {
    query.setPartFamilyId(familyId);
    // This asks the manager's catalog, which need not be m_catalog. A family it does not know
    // leaves the query without search fields, and sizeFilterMatchesQuery accepts no filter for
    // such a query.
    PnPartCatalog* catalog = partMgr.getCatalog();
    PnDataPartLookup family;
    if (catalog != nullptr &&
        catalog->findPartFamilyById(catalog->getCatalogFileForDomain(domain), familyId, family))
      buildQuery(partType, shape, a, b, c, query);
  } else if (!buildQuery(partType, shape, a, b, c, query)) {
    return;
  }

  findSizeFilterInPartsList(sizeFilterId, partMgr, query);
  // The catalog step runs only when the list has no match, so a size already offered is reused.
  if (!sizeFilterId.isValid()) addCatalogSize(sizeFilterId, partMgr, query);
  // Failures are not cached: the same description searches the list and the catalog again next
  // time.
  if (!sizeFilterId.isValid()) {
    sizeFilterId = OxDbObjectId::kNull;
    return;
  }
  // The family the manager holds afterwards is cached: a repeat must pass that family.
  if (partType == PnPartTypeId::eStructJunction || partType == PnPartTypeId::eStructInletOutlet)
    key.familyId = partMgr.getStructureFamily();
  else if (partType == PnPartTypeId::ePipe)
    key.familyId = partMgr.getPipeFamily();
  // Example: a pipe asked for with an empty family and found in family F is stored under F.
  // Repeating the call with F hits the cache, while repeating it with the empty family misses and
  // searches again.
  key.sizeFilterId = sizeFilterId;
  remember(key);
}

void PnGravityContentMatcher::findSizeFilterInPartsList(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr,
                                                        PnDataQuery& query) {
  sizeFilterId = OxDbObjectId::kNull;
  const PnOpenedObject<PnDbPartList> list(m_partsListId, OxDb::kForRead);
  if (!list) return;
  const EvRmCString queryFamily = query.getPartFamilyId();
  // Items are walked in list order and filters in item order, and the first match wins, so the
  // order in the list decides between several fitting sizes.
  for (int i = 0; i < list->getPartFamilyCount(); ++i) {
    const PnOpenedObject<PnDbPartFamilyItem> item(list->getPartFamilyAt(i), OxDb::kForRead);
    if (!item || item->getDomain() != query.getDomain() || item->getShape() != query.getPartShape()) continue;
    // An empty query family admits every family. Case is ignored here, whereas familyItemFor
    // compares family ids exactly.
    if (!queryFamily.empty() && !WinNoCase::equals(item->getFamilyId(), queryFamily)) continue;
    for (int k = 0; k < item->getSizeFilterCount(); ++k) {
      const OxDbObjectId filterId = item->getSizeFilterAt(k);
      if (!sizeFilterMatchesQuery(filterId, query)) continue;
      const EvRmCString& familyId = item->getFamilyId();
      if (query.getDomain() == PnDomain::eStructure) {
        // The setters are called only on a change. Structures set both values in one call, so
        // either difference triggers it; pipes check family and filter separately.
        if (partMgr.getStructureFamily() != familyId || partMgr.getStructureSizeFilterId() != filterId)
          partMgr.setStructureSizeFilter(familyId, filterId);
      } else {
        if (partMgr.getPipeFamily() != familyId) partMgr.setPipeFamily(familyId);
        if (partMgr.getPipeSizeFilterId() != filterId) partMgr.setPipeSizeFilter(filterId);
      }
      sizeFilterId = filterId;
      return;
    }
  }
}

bool PnGravityContentMatcher::sizeFilterMatchesQuery(const OxDbObjectId& sizeFilterId, const PnDataQuery& query) {
  const PnOpenedObject<PnDbPartSizeFilter> filter(sizeFilterId, OxDb::kForRead);
  if (!filter) return false;
  const PnNetworkPartRecord* record = filter->getPartDataRecord();
  const PnDataRecord& search = query.getSearchRecord();
  // A query without search fields must be refused here, because the loop below would run zero
  // times and accept every filter.
  if (record == nullptr || search.getFieldCount() == 0) return false;
  // The test goes one way: fields the filter holds beyond those searched for do not prevent a
  // match.
  for (const PnDataField* wanted : search.fields()) {
    if (wanted == nullptr) return false;
    const PnDataField* held = recordField(*record, wanted->getContextId());
    if (held == nullptr || !fieldValuesEqual(*held, *wanted)) return false;
  }
  return true;
}

bool PnGravityContentMatcher::fieldValuesEqual(const PnDataField& first, const PnDataField& second) {
  if (first.getHeader() == nullptr || second.getHeader() == nullptr) return false;
  const std::uint32_t type = first.getHeader()->getDataType();
  // Types are not converted, so an integer 12 and a double 12.0 are unequal.
  if (type != second.getHeader()->getDataType()) return false;
  switch (type) {
    case PnDataType::eDouble:
      // Size matching holds doubles equal within the point tolerance.
      return PnGeUtils::fuzzyEqual(first.getDoubleValue(), second.getDoubleValue());
    case PnDataType::eInteger:
      return first.getIntValue() == second.getIntValue();
    case PnDataType::eBoolean:
      return first.getBoolValue() == second.getBoolValue();
    case PnDataType::eString:
      return first.getStringValue() == second.getStringValue();
    default:
      // A field of any other type equals nothing, not even itself, so a query holding one matches
      // no filter.
      return false;
  }
}

// This class adds nothing itself; an override can call addFromCatalog, which does the shared work.
void PnGravityContentMatcher::addCatalogSize(OxDbObjectId& sizeFilterId, PnPartMgr&, PnDataQuery&) {
  sizeFilterId = OxDbObjectId::kNull;
}

// Works in two halves: first it finds a family with a fitting size, giving its table URL and
// family id, then it stores that family and the first fitting row in the parts list. The matcher's
// own getDomain, not the query's domain, decides which families are considered.
void PnGravityContentMatcher::addFromCatalog(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, PnDataQuery& query) {
  sizeFilterId = OxDbObjectId::kNull;
  if (m_catalog == nullptr) return;
  // Puts the manager on the same catalog that the searches below use. It stays there even when no
  // size is found.
  partMgr.setCatalog(m_catalog);
  const int domain = getDomain();
  PnDataPartsList families;
  if (domain == PnDomain::eStructure)
    partMgr.listStructureFamilies(families);
  else
    partMgr.listPipeFamilies(families);

  // The first family of the query's kind with a size satisfying the query.
  EvRmCString key;
  EvRmCString familyId;
  PnDataExpandedTable sizes;
  const EvRmCString queryFamily = query.getPartFamilyId();
  if (queryFamily.empty()) {
    // The loop ends once key is set, so families after the first fitting one are not searched.
    for (int i = 0; i < families.getCount() && key.empty(); ++i) {
      const PnDataPartLookup* family = families.getAt(i);
      if (family == nullptr) continue;
      // A structure family must agree in part type and bounding shape, a pipe family only in swept
      // shape.
      const bool sameKind = domain == PnDomain::eStructure
                                ? family->getPartType() == query.getPartType() &&
                                      family->getBoundingShape() == query.getPartShape()
                                : family->getSweptShape() == query.getPartShape();
      // Here sizes only proves that the family has a fitting size; the row that gets stored comes
      // from the search of the family's own table further down.
      if (!sameKind || !m_catalog->findPartsByTypeAndShape(family->getTableUrl(), query, sizes)) continue;
      key = family->getTableUrl();
      familyId = family->getPartFamilyId();
    }
  } else {
    // A query that names its family skips the kind test and looks at that family alone.
    PnDataPartLookup family;
    if (m_catalog->findPartFamily(domain, queryFamily, family) &&
        m_catalog->findPartsByTypeAndShape(family.getTableUrl(), query, sizes)) {
      key = family.getTableUrl();
      familyId = family.getPartFamilyId();
    }
  }
  if (key.empty() || familyId.empty()) return;

  PnDataPartFamily partFamily;
  if (!m_catalog->getPartFamilyDescription(key, domain, partFamily) || partFamily.getTable() == nullptr) return;
  PnDataExpandedTable rows;
  if (!m_catalog->findPartsInTable(query, *partFamily.getTable(), rows) || rows.getRowCount() == 0) return;
  // The family item must exist before a size can go into it. If adding the size then fails, a
  // family item added here stays in the list.
  const OxDbObjectId itemId = familyItemFor(familyId, partFamily, domain);
  if (itemId.isNull()) return;
  const OxDbObjectId filterId = addSizeFilterTo(itemId, newSizeFilter(*rows.getRowAt(0)));
  if (filterId.isNull()) return;
  // The manager is moved only once a filter id exists, so a failed addition leaves its family and
  // size filter as they were.
  pointManager(partMgr, domain, familyId, filterId);
  sizeFilterId = filterId;
}

// With false, findOrAddSizeFilter gives up on a description without a known family.
bool PnGravityContentMatcher::buildQuery(std::int32_t, std::int32_t, double, double, double, PnDataQuery&) {
  return false;
}

// With false, getDefaultSizeFilter skips each candidate and finds no default.
bool PnGravityContentMatcher::readSizeKey(const PnNetworkPartRecord&, std::int32_t&, std::int32_t&, double&, double&,
                                          double&) {
  return false;
}

void PnGravityContentMatcher::addSearchValue(PnDataQuery& query, int contextId, int index, double value,
                                             const EvRmCString& units) {
  query.addSearchField(contextId, index, value, units);
}

PnDbPartFamilyItem* PnGravityContentMatcher::newFamilyItem(PnDataPartFamily& partFamily) {
  auto* item = new PnDbPartFamilyItem;
  const EvRmCString name = partFamily.getPartName();
  item->setName(name);
  item->setFamilyName(name);
  item->setFamilyId(partFamily.getFamilyId());
  const std::int32_t domain = partFamily.getDomain();
  item->setDomain(domain);
  item->setPartType(partFamily.getPartType());
  // The domain goes along with the shape because the shape number is a swept shape for pipes and a
  // bounding shape for structures.
  item->setShape(domain, partFamily.getShapeId());
  return item;
}

// The caller must take over the returned object: addFromCatalog passes it to addSizeFilterTo, and
// getDefaultSizeFilter wraps it in a unique_ptr.
PnDbPartSizeFilter* PnGravityContentMatcher::newSizeFilter(const PnDataRecord& sizeRow) {
  auto* filter = new PnDbPartSizeFilter;
  for (const PnDataField* field : sizeRow.fields()) {
    if (field == nullptr || field->getHeader() == nullptr) continue;
    // Run-time and unsourced fields are no part of a parts-list size.
    const std::uint32_t source = field->getHeader()->getDataSource();
    if (source >= PnDataSource::eBasicTable && source <= PnDataSource::eCalculated) filter->addPartDataField(*field);
    // This test is independent of the source range above, so a size name from an excluded source
    // still names the filter.
    if (field->getContextId() == PnContextId::ePartSizeName && !field->getStringValue().empty())
      filter->setName(field->getStringValue());
  }
  return filter;
}

OxDbObjectId PnGravityContentMatcher::familyItemFor(const EvRmCString& familyId, PnDataPartFamily& partFamily,
                                                    int domain) {
  {
    // The inner block ends the read access before the list is opened for write below, and the
    // write happens only when the family is missing.
    const PnOpenedObject<PnDbPartList> list(m_partsListId, OxDb::kForRead);
    if (!list) return OxDbObjectId::kNull;
    for (int i = 0; i < list->getPartFamilyCount(); ++i) {
      const OxDbObjectId itemId = list->getPartFamilyAt(i);
      const PnOpenedObject<PnDbPartFamilyItem> item(itemId, OxDb::kForRead);
      if (item && item->getFamilyId() == familyId) return itemId;
    }
  }
  const PnOpenedObject<PnDbPartList> list(m_partsListId, OxDb::kForWrite);
  // The catalog is needed only to describe a new family; one already in the list is found without
  // it.
  if (!list || m_catalog == nullptr) return OxDbObjectId::kNull;
  EvRmCString catalogId;
  m_catalog->queryDomainCatalog(catalogId, domain);
  EvRmCString description;
  m_catalog->getDomainCatalogDesc(domain, description);
  OxDbObjectId itemId;
  list->addPartFamily(itemId, newFamilyItem(partFamily), catalogId, description);
  return itemId;
}

OxDbObjectId PnGravityContentMatcher::addSizeFilterTo(const OxDbObjectId& itemId, PnDbPartSizeFilter* filter) {
  // Takes ownership at once, so the filter is deleted on every path where the item does not keep
  // it, including a failed open and a match by name.
  std::unique_ptr<PnDbPartSizeFilter> owned(filter);
  const PnOpenedObject<PnDbPartFamilyItem> item(itemId, OxDb::kForWrite);
  if (!item || owned == nullptr) return OxDbObjectId::kNull;
  OxDbObjectId filterId;
  // The item gets a plain pointer and ownership is released only after a valid id shows that it
  // took the filter. Releasing earlier would leak a refused filter; not releasing would delete one
  // the item holds.
  item->addSizeFilter(filterId, owned.get());
  if (filterId.isValid()) {
    owned.release();
    return filterId;
  }
  // An item holds one size of a name: a size it already holds under that name is the one.
  const EvRmCString name = owned->getName();
  // An unnamed size skips this search, as an empty name cannot identify an existing one.
  for (int k = 0; k < item->getSizeFilterCount() && !name.empty(); ++k) {
    const OxDbObjectId candidate = item->getSizeFilterAt(k);
    const PnOpenedObject<PnDbPartSizeFilter> held(candidate, OxDb::kForRead);
    if (held && held->getName() == name) return candidate;
  }
  return OxDbObjectId::kNull;
}

void PnGravityContentMatcher::getDefaultSizeFilter(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr,
                                                   std::int32_t& partType, std::int32_t& shape, double& a, double& b,
                                                   double& c, EvRmCString& familyId, EvRmCString& sizeRowId) {
  sizeFilterId = OxDbObjectId::kNull;
  const int domain = getDomain();
  // Runs only once an entry is known, so a failed search leaves the caller's type, shape,
  // dimensions and ids unchanged.
  auto giveOut = [&](const MatchEntry& entry) {
    partType = entry.partType;
    shape = entry.shape;
    a = entry.a;
    b = entry.b;
    c = entry.c;
    familyId = entry.familyId;
    sizeRowId = entry.sizeRowId;
  };
  // Only a default that reached the parts list is reused. If an earlier call found a key but could
  // not store its size, the search runs again.
  if (m_defaultEntry.sizeFilterId.isValid()) {
    giveOut(m_defaultEntry);
    pointManager(partMgr, domain, m_defaultEntry.familyId, m_defaultEntry.sizeFilterId);
    sizeFilterId = m_defaultEntry.sizeFilterId;
    return;
  }
  PnPartCatalog* catalog = catalogOrCurrent();
  if (catalog == nullptr) return;
  PnDataQuery query;
  // Nothing but the domain is set, so neither shape nor size narrows the hits.
  query.setDomain(domain);
  PnDataPartsList hits;
  if (!catalog->runQuery(&query, &hits) || hits.getCount() == 0) return;

  // The first family whose first size gives a size key.
  PnDataPartFamily family;
  std::unique_ptr<PnDbPartSizeFilter> filter;
  PnDataExpandedTable sizes;
  MatchEntry entry;
  // filter doubles as the found flag. Stopping as soon as it is set also keeps family describing
  // the chosen hit, which familyItemFor needs after the loop.
  for (int i = 0; i < hits.getCount() && filter == nullptr; ++i) {
    const PnDataPartLookup* hit = hits.getAt(i);
    if (hit == nullptr || hit->getTableUrl().empty() || hit->getPartFamilyId().empty()) continue;
    if (!catalog->getPartFamilyDescription(hit->getTableUrl(), domain, family)) continue;
    if (!catalog->findPartsForMatcher(hit->getTableUrl(), domain, sizes) || sizes.getRowCount() == 0) continue;
    // The unique_ptr frees a candidate whose record gives no size key when the loop moves on.
    std::unique_ptr<PnDbPartSizeFilter> candidate(newSizeFilter(*sizes.getRowAt(0)));
    const PnNetworkPartRecord* record = candidate->getPartDataRecord();
    if (record == nullptr || !readSizeKey(*record, entry.partType, entry.shape, entry.a, entry.b, entry.c)) continue;
    entry.familyId = hit->getPartFamilyId();
    PnDataField* rowId = nullptr;
    // The row id is optional: without it the entry is still used and sizeRowId stays empty.
    if (sizes.getRowAt(0)->findFieldByType(PnContextId::eBasicTableRowId, rowId) && rowId != nullptr)
      entry.sizeRowId = rowId->getStringValue();
    filter = std::move(candidate);
  }
  if (filter == nullptr) return;
  // The key is saved and given out before the parts list is touched, so the caller gets the
  // dimensions even when the size cannot be stored.
  m_defaultEntry = entry;
  giveOut(entry);

  const OxDbObjectId itemId = familyItemFor(entry.familyId, family, domain);
  // Ownership passes to addSizeFilterTo. Without a family item, filter keeps the object and frees
  // it on return.
  if (itemId.isValid()) m_defaultEntry.sizeFilterId = addSizeFilterTo(itemId, filter.release());
  if (m_defaultEntry.sizeFilterId.isValid()) pointManager(partMgr, domain, entry.familyId, m_defaultEntry.sizeFilterId);
  // The default joins the shared cache, so findOrAddSizeFilter called with exactly the values
  // given out here finds this entry.
  remember(m_defaultEntry);
  sizeFilterId = m_defaultEntry.sizeFilterId;
}
