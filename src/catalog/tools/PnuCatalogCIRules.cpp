// PnuCatalogCIRules.cpp — rule settings, the domain hierarchy and part type names read from a catalog document.
#include "catalog/tools/PnuCatalogCIRules.h"

#include "catalog/PnDataQuery.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "com/ComXmlNode.h"
#include "com/ComXmlNodeList.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinNoCase.h"

namespace {

// Answers questions about a catalog's domains, part types and subtypes by running path selections
// over its XML document. Numeric domain and part type ids are first turned into their vocabulary
// names, which are bound into the patterns. Most queries narrow from the hierarchy to a Domain
// element, then to its Type elements and their texts. readDomainHierarchy is the shared first
// step, while hasDomainType makes its own, more lenient selection. Results are appended to the
// caller's list, which is never cleared here.
constexpr wchar_t kHierarchy[] = L"//DomainHierarchy";
constexpr wchar_t kDomainOfName[] = L"Domain[DomainEnum={domain}]";
// Like the Domain pattern, this is relative: it matches children of the node it is given, so a
// type listed under another domain is not found.
constexpr wchar_t kTypeOfName[] = L"Type[TypeEnum={type}]";

// The pipe-like part types that a domain's type list leaves out unless asked for.
const std::vector<EvRmCString>& builtInTypeNames() {
  static const std::vector<EvRmCString> names = {L"Pipe", L"Duct", L"CableTray", L"Conduit", L"Flex_Pipe", L"Flex_Duct"};
  return names;
}

ComXmlNodeList domainsOf(const ComXmlNode& hierarchy, int domain) {
  return selectXmlNodes(hierarchy, kDomainOfName, {{L"domain", PnNetworkPartEnumMapMgr::getDomainName(domain)}});
}

ComXmlNodeList typesOf(const ComXmlNode& domainElement, int partType) {
  return selectXmlNodes(domainElement, kTypeOfName, {{L"type", PnNetworkPartEnumMapMgr::getPartTypeName(partType)}});
}

// The one Domain element of the domain under the document's one hierarchy; null otherwise.
ComXmlNode theDomain(const PnuCatalogCIRules& rules, const ComXmlNode& node, int domain) {
  // The test below passes only for exactly one element, so item(0) is that element.
  ComXmlNodeList domains;
  if (!rules.readDomainHierarchy(node, domain, domains)) return ComXmlNode();
  return domains.item(0);
}

}  // namespace

int PnuCatalogCIRules::readRelativePathPreference(const ComXmlNode& document) const {
  // Checked first because the selection below needs a node to start from.
  if (document.isNull()) return 1;
  const ComXmlNode preference = document.selectSingleNode(L"//RelativePathPreference");
  if (preference.isNull()) return 1;
  return WinNoCase::equals(preference.typedValue(), L"Table") ? 0 : 1;
}

bool PnuCatalogCIRules::readDomainHierarchy(const ComXmlNode& rules, int domain, ComXmlNodeList& domains) const {
  // Emptied before any test, so an early false leaves no elements from a previous call.
  domains = ComXmlNodeList();
  if (rules.isNull()) return false;
  const ComXmlNodeList hierarchies = selectXmlNodes(rules, kHierarchy);
  if (hierarchies.length() != 1) return false;
  // The list is filled even when the answer is false: a domain listed twice gives false with both
  // elements in `domains`, which getTypeNames makes use of.
  domains = domainsOf(hierarchies.item(0), domain);
  return domains.length() == 1;
}

bool PnuCatalogCIRules::hasDomainType(const ComXmlNode& rules, int domain, int partType) const {
  // Comes before the null test, so part type 0 holds even without a rules node.
  if (partType == 0) return true;
  if (rules.isNull()) return false;
  // A second hierarchy is ignored here, unlike in the other tests.
  const ComXmlNode hierarchy = selectXmlNodes(rules, kHierarchy).item(0);
  if (hierarchy.isNull()) return false;
  const ComXmlNodeList domains = domainsOf(hierarchy, domain);
  if (domains.length() != 1) return false;
  return typesOf(domains.item(0), partType).length() == 1;
}

bool PnuCatalogCIRules::hasTypeSubType(const ComXmlNode& rules, int domain, int partType,
                                       const EvRmCString& subtype) const {
  const ComXmlNode domainElement = theDomain(*this, rules, domain);
  if (domainElement.isNull()) return false;
  // The subtype must be one of that type's own: a SubTypeString of another type or of the
  // SubTypeSet does not count.
  const ComXmlNodeList types =
      selectXmlNodes(domainElement, L"./Type[TypeEnum={type}][./SubType/SubTypeString={subtype}]",
                {{L"type", PnNetworkPartEnumMapMgr::getPartTypeName(partType)}, {L"subtype", subtype}});
  // Counts Type elements, not subtype texts: a text repeated within one Type still counts once. A
  // second Type of the same name matters only if it holds the text too.
  return types.length() == 1;
}

bool PnuCatalogCIRules::readTypeSubTypes(const ComXmlNode& rules, const PnDataQuery& query, PnvIdNameList& list) const {
  return readTypeSubTypes(rules, query.getDomain(), query.getPartType(), list);
}

bool PnuCatalogCIRules::readTypeSubTypes(const ComXmlNode& rules, int domain, int partType, PnvIdNameList& list) const {
  const ComXmlNode domainElement = theDomain(*this, rules, domain);
  // A true answer therefore does not prove that the domain is listed; a caller sees only that
  // nothing was added.
  if (domainElement.isNull()) return true;
  const ComXmlNodeList types = typesOf(domainElement, partType);
  if (types.length() != 1) return false;
  for (ComXmlNode child = types.item(0).firstChild(); !child.isNull(); child = child.nextSibling()) {
    // The walk passes every kind of child node, so others are skipped by name. Several SubType
    // elements all contribute, and repeated texts are kept.
    if (child.nodeName() != L"SubType") continue;
    for (ComXmlNode string = child.firstChild(); !string.isNull(); string = string.nextSibling())
      if (string.nodeName() == L"SubTypeString") list.append(0, string.typedValue(), string.typedValue());
  }
  return true;
}

bool PnuCatalogCIRules::readCatalogDomain(const ComXmlNode& rules, int& domain) const {
  if (rules.isNull()) return false;
  const ComXmlNode element = selectXmlNodes(rules, L"//DomainSet/DomainEnum").item(0);
  if (element.isNull()) return false;
  const EvRmCString text = element.typedValue();
  // Set before the text is tested, so an empty text changes `domain` although the answer is false.
  domain = PnNetworkPartEnumMapMgr::getDomainId(text);
  return !text.isEmpty();
}

bool PnuCatalogCIRules::getTypeNames(const ComXmlNode& rules, int domain, PnvIdNameList& list,
                                     bool includeBuiltIns) const {
  ComXmlNodeList domains;
  // The answer is ignored on purpose: a domain listed more than once still gives its first
  // element, and only an empty list ends the query.
  readDomainHierarchy(rules, domain, domains);
  if (domains.length() == 0) return false;
  const ComXmlNodeList types = selectXmlNodes(domains.item(0), L"./Type/TypeEnum");
  if (types.length() == 0) return false;
  // A named empty list lets the choice below refer to either vector without copying one.
  static const std::vector<EvRmCString> none;
  return readEnumNodeTexts(types, L"TypeEnum", includeBuiltIns ? none : builtInTypeNames(), list);
}

bool PnuCatalogCIRules::readEnumNodeTexts(const ComXmlNodeList& nodes, const wchar_t* elementName,
                                          const std::vector<EvRmCString>& excluded, PnvIdNameList& list) {
  for (const ComXmlNode& node : nodes) {
    // Has no effect for getTypeNames, whose selection yields only TypeEnum elements; it matters
    // for callers passing mixed nodes.
    if (node.isNull() || node.nodeName() != elementName) continue;
    const EvRmCString text = node.typedValue();
    bool skip = false;
    for (const EvRmCString& name : excluded) skip = skip || text == name;
    if (!skip) list.append(0, EvRmCString(), text);
  }
  // True even when every text was excluded: a domain listing only "Pipe" makes getTypeNames
  // succeed with nothing appended.
  return true;
}
