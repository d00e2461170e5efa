// PnPartCatalogSearch.cpp — the catalog's searches by search attributes and its shared definitions.
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogSizeLookup.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartCatalog.h"
#include "com/ComVariant.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

// Searches the catalog by query, checks whether a subtype is still free, and collects the shared
// definition fields. A query passes from here through findParts to the XML reader, together with
// the domain's family list. That list is filled from the catalog file when it is empty and used as
// it stands otherwise, so whoever changes the file must empty it. Both subtype checks share one
// rule and differ only in the list they search.
bool PnPartCatalog::runQuery(PnDataQuery* query, PnDataPartsList* list) {
  setCatalogLastError(eCatErrNone);
  if (query == nullptr || list == nullptr) {
    setCatalogLastError(eCatErrNoQueryOrList);
    return false;
  }
  const std::int32_t domain = query->getDomain();
  // Only pipes and structures have catalog files; another domain searches nothing.
  EvRmCString file;
  if (getPartFamilies(domain) != nullptr) {
    file = getCatalogFileForDomain(domain);
    isPartsListCacheEnabled(domain);
  }
  return findParts(file, query, list);
}

bool PnPartCatalog::findParts(const EvRmCString& catalogFile, PnDataQuery* query, PnDataPartsList* list) {
  setCatalogLastError(eCatErrNone);
  if (query == nullptr || list == nullptr) return false;
  const ComVariant file = ComVariant::fromText(catalogFile);
  const EvRmCString folder = PnCatalogUtils::getFolderOfFile(catalogFile);
  PnDataPartsList* families = getPartFamilies(query->getDomain());
  // A domain without a list skips the filling, and the reader is then given a null list.
  if (families != nullptr && families->getCount() == 0 && !fillPartFamilies(query->getDomain(), catalogFile, *families))
    return false;
  return m_xmlReader.searchParts(file, folder, *query, *list, families);
}

bool PnPartCatalog::fillPartFamilies(std::int32_t domain, const EvRmCString& catalogFile, PnDataPartsList& families) {
  PnDataQuery all;
  all.setDomain(domain);
  // The list serves later queries with other filters, so it is filled with the hidden filter at
  // eEither and no condition beyond the domain.
  all.setHiddenFilter(PnDataQuery::eEither);
  return m_xmlReader.searchParts(ComVariant::fromText(catalogFile), PnCatalogUtils::getFolderOfFile(catalogFile), all,
                                 families, nullptr);
}

namespace {

// The first family of the list with the subtype decides; none leaves it free.
bool subtypeFreeIn(const PnDataPartsList& families, const EvRmCString& subtype, const PnDataPartLookup* ownEntry) {
  for (int i = 0; i < families.getCount(); ++i) {
    const PnDataPartLookup* hit = families.getAt(i);
    if (hit == nullptr || !WinNoCase::equals(hit->getPartSubtype(), subtype)) continue;
    // If family A has the subtype, the answer is true when ownEntry is A, and false when it is
    // another family or null. An entry thus does not clash with itself.
    return ownEntry != nullptr && WinNoCase::equals(hit->getPartFamilyId(), ownEntry->getPartFamilyId());
  }
  return true;
}

}  // namespace

bool PnPartCatalog::isSubtypeUnique(std::int32_t domain, const EvRmCString& subtype, const PnDataPartLookup* ownEntry) {
  setCatalogLastError(eCatErrNone);
  PnDataPartsList* families = getPartFamilies(domain);
  if (families == nullptr) return true;
  // The result is not checked: if the list is still empty afterwards, the subtype counts as
  // unique.
  if (families->getCount() == 0) fillPartFamilies(domain, getCatalogFileForDomain(domain), *families);
  return subtypeFreeIn(*families, subtype, ownEntry);
}

bool PnPartCatalog::isSubtypeUniqueInFile(const EvRmCString& catalogFile, std::int32_t domain,
                                          const EvRmCString& subtype, const PnDataPartLookup* ownEntry) {
  if (getPartFamilies(domain) == nullptr) return true;
  // A local list keeps the families of this file out of the domain's cached list, which may belong
  // to another file.
  PnDataPartsList families;
  fillPartFamilies(domain, catalogFile, families);
  return subtypeFreeIn(families, subtype, ownEntry);
}

bool PnPartCatalog::hasMatchingSize(PnDataQuery& query, PnDataRawTable& table) {
  setCatalogLastError(eCatErrNone);
  PnDataExpandedTable sizes;
  // One row is enough to answer yes or no, so the limit is set before the search starts.
  sizes.setRowLimit(1);
  return PnCatalogSizeLookup::findPartsInTable(*this, query, table, sizes);
}

// False means there are no definitions at all; when definitions exist but none is shared, the
// answer is true and nothing is appended.
bool PnPartCatalog::getSharedDefinitionFields(PnDataRecord& record) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (definitions == nullptr || definitions->getDefinitions().getFieldCount() == 0) return false;
  for (const PnDataField* definition : definitions->getDefinitions().fields()) {
    if (definition == nullptr || definition->getHeader() == nullptr || !definition->getHeader()->isShared()) continue;
    // The record gets its own copy, so later changes to it do not reach the common definitions.
    auto* copy = new PnDataField;
    definition->copyTo(copy);
    record.appendField(copy);
  }
  return true;
}
