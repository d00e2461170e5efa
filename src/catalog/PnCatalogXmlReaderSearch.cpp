// PnCatalogXmlReaderSearch.cpp — the catalog search by search attributes: file, cache, family id and size stages.
#include <algorithm>
#include <vector>

#include "catalog/PnCatalogSizeLookup.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnPartCatalog.h"
#include "com/ComVariant.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

// Finds the part families that match a PnDataQuery and narrows them in stages. searchParts takes
// its first hits either from the catalog file, through one selection built from the query, or from
// a list cached earlier. It then keeps the wanted family id, if there is one, and finally drops
// families without a matching size. The stages share the caller's list, each removing from what
// the one before left. The list alone does not tell success, since a false result can leave hits
// in it.
constexpr wchar_t kAttrDomain[] = L"domain";
constexpr wchar_t kAttrPartType[] = L"part_type";
constexpr wchar_t kAttrPartSubtype[] = L"part_subtype";
constexpr wchar_t kAttrPartShape[] = L"part_shape";
constexpr wchar_t kAttrPlaceholder[] = L"placeholder";
constexpr wchar_t kAttrHidePart[] = L"hidepart";
constexpr wchar_t kFalseText[] = L"False";

// The filters' fixed predicates; the three free values are bound, never written here.
const wchar_t* flagPredicate(std::int32_t filter, const wchar_t* onlyMarked, const wchar_t* onlyUnmarked) {
  // An eEither filter adds no predicate, so lists with any flag value, or none, are matched.
  if (filter == PnDataQuery::eOnlyMarked) return onlyMarked;
  if (filter == PnDataQuery::eOnlyUnmarked) return onlyUnmarked;
  return L"";
}

EvRmCString attributeText(const ComXmlNode& node, const wchar_t* name) {
  EvRmCString text;
  getXmlAttributeText(node, name, text);
  return text;
}

// A flag of a search-attribute list: absent is false, any text but "False" (without case) true.
bool attributeFlag(const ComXmlNode& node, const wchar_t* name) {
  EvRmCString text;
  if (!getXmlAttributeText(node, name, text)) return false;
  return !text.equalsNoCase(kFalseText);
}

// The hit of one search-attribute list, or null when the list does not sit below a part
// entry with a table reference. The part entry is the great-grandparent element; a list
// nearer the top of the document (whose great-grandparent would be the document node or
// nothing) belongs to no part entry.
PnDataPartLookup* makeHit(const ComXmlNode& list) {
  ComXmlNode part = list.parent();
  // For a list written by addPartExtrinsics, parent() gives Extrinsic, the first round Extrinsics
  // and the second the Part element.
  for (int level = 0; level < 2 && !part.isNull(); ++level) part = part.parent();
  if (part.isNull() || part.nodeType() != ComXmlNodeType::eElement) return nullptr;
  const ComXmlNode tableRef = part.selectSingleNode(L".//TableRef");
  if (tableRef.isNull()) return nullptr;
  const ComXmlNode url = tableRef.selectSingleNode(L".//URL[@xlink:href]");
  if (url.isNull()) return nullptr;

  // Each return of null lies above this line, so no allocated hit is lost on the way out.
  auto* hit = new PnDataPartLookup;
  const std::int32_t domain = PnNetworkPartEnumMapMgr::getDomainId(attributeText(list, kAttrDomain));
  hit->setDomain(domain);
  EvRmCString partType;
  // A list without a part type still makes a hit, with the type undefined.
  hit->setPartType(getXmlAttributeText(list, kAttrPartType, partType) ? PnNetworkPartEnumMapMgr::getPartTypeId(partType)
                                                                       : PnPartTypeId::eUndefined);
  hit->setPartSubtype(attributeText(list, kAttrPartSubtype));
  const EvRmCString shape = attributeText(list, kAttrPartShape);
  // The shape name is looked up in the vocabulary of the list's own domain; for other domains it
  // is ignored.
  if (domain == PnDomain::eStructure) hit->setBoundingShape(PnNetworkPartEnumMapMgr::getBoundingShapeId(shape));
  else if (domain == PnDomain::ePipe) hit->setSweptShape(PnNetworkPartEnumMapMgr::getSweptShapeId(shape));
  hit->setPlaceholder(attributeFlag(list, kAttrPlaceholder));
  hit->setHidden(attributeFlag(list, kAttrHidePart));
  hit->setName(attributeText(part, L"name"));
  hit->setPartFamilyId(attributeText(part, L"id"));
  const ComXmlNode desc = part.selectSingleNode(L".//Desc");
  if (!desc.isNull()) hit->setDescription(desc.typedValue());
  hit->setTableUrl(attributeText(url, L"xlink:href"));
  return hit;
}

// A wanted value of 0 accepts everything: differs(0, 5) is false, differs(3, 5) is true.
bool differs(std::int32_t wanted, std::int32_t actual) { return wanted != 0 && wanted != actual; }

bool failsFlagFilter(std::int32_t filter, bool flag) {
  return (filter == PnDataQuery::eOnlyMarked && !flag) || (filter == PnDataQuery::eOnlyUnmarked && flag);
}

}  // namespace

// Joins the names of the set slots in slot order and leaves out repeats. Slots holding Bell, Bell
// and Spigot_Bell give "Bell;Spigot_Bell". A null query or one without set slots gives an empty
// text. The schema entries and the cache filter both compare this joined text as a whole, so its
// order and separator matter.
EvRmCString PnCatalogXmlReader::getConnectionTypesText(const PnDataQuery* query) {
  EvRmCString text;
  if (query == nullptr) return text;
  const std::int32_t types[] = {query->getConnectionType1(), query->getConnectionType2(), query->getConnectionType3(),
                                query->getConnectionType4()};
  std::vector<EvRmCString> names;
  for (int slot = 1; slot <= PnDataQuery::kConnectionSlots; ++slot) {
    if (!query->isConnectionTypeSet(slot)) continue;
    // Slots count from 1 and the array from 0. The array holds four types, so kConnectionSlots
    // must not grow beyond four without extending it.
    const EvRmCString name = PnNetworkPartEnumMapMgr::getConnectionTypeName(types[slot - 1]);
    // Whole names: a name that is part of an earlier one ("Bell" in "Spigot_Bell") is a
    // connection type of its own.
    if (name.isEmpty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (!names.empty()) text += L";";
    text += name;
    names.push_back(name);
  }
  return text;
}

// A given cache replaces the file search, but a family id in the query still makes the file be
// read.
bool PnCatalogXmlReader::searchParts(const ComVariant& catalogFile, const EvRmCString& catalogFolder,
                                     PnDataQuery& query, PnDataPartsList& list, const PnDataPartsList* cache) {
  list.removeAll();
  const EvRmCString file = catalogFile.text();
  if (cache != nullptr) {
    if (!filterCachedParts(query, list, *cache)) return false;
  } else {
    ComXmlDocument document;
    ComXmlElement root;
    ComXmlElement rules;
    if (!loadCatalogXmlDocument(document, root, rules, file)) return false;
    if (!searchCatalogFile(document, query, list)) return false;
  }
  if (list.getCount() == 0) return false;

  const EvRmCString familyId = query.getPartFamilyId();
  if (!familyId.isEmpty()) {
    PnDataPartLookup entry;
    // `entry` serves as an existence test: the family must stand in the file with a name and a
    // table URL, otherwise all hits are dropped. Its values are not used further.
    if (!readPartLookupFromFile(file, familyId, entry)) {
      list.removeAll();
      return false;
    }
    // Runs backwards so that a removal does not shift entries still to be visited.
    for (int i = list.getCount() - 1; i >= 0; --i)
      if (list.getAt(i)->getPartFamilyId() != familyId) list.removeAt(i);
    if (list.getCount() == 0) return false;
  }
  // Without search fields there is no size to check, and the hits so far are the result.
  if (query.getSearchRecord().getFieldCount() == 0) return true;
  return filterPartsBySize(catalogFolder, query, list);
}

// Connection types take no part in this selection, whereas filterCachedParts does compare them.
bool PnCatalogXmlReader::searchCatalogFile(const ComXmlDocument& document, const PnDataQuery& query,
                                           PnDataPartsList& list) {
  // The domain predicate is part of the pattern in every case, so an undefined domain cannot be
  // searched for here.
  if (query.getDomain() == PnDomain::eUndefined) return false;
  std::wstring pattern = L"//PnPartSearchAttribList[@domain={domain}]";
  ComXmlPatternVars vars;
  vars.set(L"domain", PnNetworkPartEnumMapMgr::getDomainName(query.getDomain()));
  // A predicate and its variable are added together, which keeps the two in step. With no type or
  // subtype, placeholder eOnlyUnmarked and hidden eEither, the pattern ends up as
  // //PnPartSearchAttribList[@domain={domain}][@placeholder='False'].
  if (query.getPartType() != 0) {
    pattern += L"[@part_type={type}]";
    vars.set(L"type", PnNetworkPartEnumMapMgr::getPartTypeName(query.getPartType()));
  }
  if (!query.getPartSubtype().isEmpty()) {
    pattern += L"[@part_subtype={subtype}]";
    vars.set(L"subtype", query.getPartSubtype());
  }
  pattern += flagPredicate(query.getPlaceholderFilter(), L"[@placeholder='True']", L"[@placeholder='False']");
  pattern += flagPredicate(query.getHiddenFilter(), L"[@hidepart='True']", L"[@hidepart='False']");

  const ComXmlNodeList lists = document.selectNodes(pattern, vars);
  if (lists.length() == 0) return false;
  // The chapter descriptions come along with the file; whether they load does not matter here.
  loadChapterDescriptions(document);
  for (const ComXmlNode& element : lists) list.add(makeHit(element));
  return list.getCount() > 0;
}

// Applies the query to hits kept from earlier, without touching the file. A hit has to pass all
// the tests below to be taken over.
bool PnCatalogXmlReader::filterCachedParts(const PnDataQuery& query, PnDataPartsList& list,
                                           const PnDataPartsList& cache) const {
  if (cache.getCount() == 0) return false;
  const EvRmCString subtype = query.getPartSubtype();
  bool anyConnectionType = false;
  for (int slot = 1; slot <= PnDataQuery::kConnectionSlots; ++slot) anyConnectionType |= query.isConnectionTypeSet(slot);
  const EvRmCString connectionTypes = anyConnectionType ? getConnectionTypesText(&query) : EvRmCString();
  for (int i = 0; i < cache.getCount(); ++i) {
    const PnDataPartLookup* hit = cache.getAt(i);
    if (differs(query.getDomain(), hit->getDomain()) || differs(query.getPartType(), hit->getPartType())) continue;
    if (!subtype.isEmpty() && !WinNoCase::equals(subtype, hit->getPartSubtype())) continue;
    const EvRmCString hitConnectionTypes = hit->getConnectionTypes();
    // Compared when both sides name connection types; a cached hit without any passes. The
    // comparison is of the joined texts, so the same types in another slot order do not match.
    if (!connectionTypes.isEmpty() && !hitConnectionTypes.isEmpty() && connectionTypes != hitConnectionTypes) continue;
    if (failsFlagFilter(query.getPlaceholderFilter(), hit->isPlaceholder())) continue;
    if (failsFlagFilter(query.getHiddenFilter(), hit->isHidden())) continue;
    // The list gets a copy of its own, so the family and size stages can remove hits without
    // changing the cache.
    list.add(new PnDataPartLookup(*hit));
  }
  return list.getCount() > 0;
}

// Asks the size lookup for each hit's table and removes the hits for which it finds no size
// fitting the query.
bool PnCatalogXmlReader::filterPartsBySize(const EvRmCString& catalogFolder, PnDataQuery& query,
                                           PnDataPartsList& list) {
  // Without a catalog to look sizes up through, no hit can be judged: none is dropped.
  if (m_catalog == nullptr || !PnCatalogSizeLookup::isAvailable()) return false;
  // The index moves on for a kept hit alone, because a removal brings the next one to the same
  // place. With A, B, C and no size for B: A is kept, B is removed at 1, C is then judged at 1,
  // and the loop ends at 2.
  for (int i = 0; i < list.getCount();) {
    // One size is enough to keep the family.
    PnDataExpandedTable sizes;
    // The table is new for each hit, so rows found for one family cannot count for the next.
    sizes.setRowLimit(1);
    if (PnCatalogSizeLookup::findPartSizes(*m_catalog, m_tableHandler, list.getAt(i)->getTableUrl(), catalogFolder,
                                           query, sizes))
      ++i;
    else
      list.removeAt(i);
  }
  return list.getCount() > 0;
}
