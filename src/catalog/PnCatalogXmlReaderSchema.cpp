// PnCatalogXmlReaderSchema.cpp — the domain hierarchy of catalog files: tests, additions, emptying the schema.
#include "catalog/PnCatalogAddPass.h"
#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataQuery.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "parts/PnNetworkPartEnumMapMgr.h"

namespace {

// Maintains the schema part of a catalog file: a DomainHierarchy of Domain, Type and SubType
// entries, and sets of permitted values. The tests load a file and hand its rules node to
// m_ciRules. addToDomainHierarchy walks from domain to type to values and appends what is missing
// on the way, with a PnCatalogAddPass remembering nodes and values already met so that repeated
// additions need not select them again. clearCatalogSchema empties the same structure but keeps
// its container elements, which the additions rely on.
constexpr int kElementNode = 1;

// An outer element appended to the parent, holding an inner one whose text is the name.
bool appendNamedEntry(ComXmlDocument& document, const wchar_t* outer, const wchar_t* inner, const EvRmCString& name,
                      const ComXmlNode& parent, ComXmlNode& entry) {
  // Resetting first keeps a node from an earlier use from passing as the result when the call is
  // refused. An empty name is refused because the entry could not be found by it later.
  entry = ComXmlNode();
  if (document.isNull() || name.isEmpty()) return false;
  ComXmlNode text;
  return appendXmlChildNode(document, parent, entry, outer, kElementNode) &&
         appendXmlTextElement(document, entry, inner, name, text);
}

// Removes every node of the list from its parent.
void removeAll(const ComXmlNodeList& nodes) {
  for (const ComXmlNode& node : nodes) {
    // The parent is asked for node by node, so the list may hold nodes from different parents; a
    // node without one is skipped.
    ComXmlNode parent = node.parent();
    if (!parent.isNull()) parent.removeChild(node);
  }
}

}  // namespace

// A file that cannot be loaded gives false, the same answer as a file that lacks the type.
bool PnCatalogXmlReader::hasDomainType(const EvRmCString& catalogFile, int domain, int partType) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  if (!loadCatalogXmlDocument(document, root, rules, catalogFile)) return false;
  return m_ciRules.hasDomainType(rules, domain, partType);
}

bool PnCatalogXmlReader::hasTypeSubType(const EvRmCString& catalogFile, int domain, int partType,
                                        const EvRmCString& subtype) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  if (!loadCatalogXmlDocument(document, root, rules, catalogFile)) return false;
  return m_ciRules.hasTypeSubType(rules, domain, partType, subtype);
}

// When the file does not load, `domain` keeps the caller's value.
bool PnCatalogXmlReader::readCatalogFileDomain(const EvRmCString& catalogFile, int& domain) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  if (!loadCatalogXmlDocument(document, root, rules, catalogFile)) return false;
  return m_ciRules.readCatalogDomain(rules, domain);
}

// A false result can leave entries already appended in the document, so the caller should not save
// it then. Passing one `pass` over many parts of the same document avoids repeated selections; it
// must not be shared between documents, as it holds their nodes.
bool PnCatalogXmlReader::addToDomainHierarchy(ComXmlDocument& document, const ComXmlNode& rules,
                                              const PnDataQuery& query, PnCatalogAddPass* pass) {
  if (document.isNull() || rules.isNull()) return false;
  // Without a pass of its own the call keeps what it meets for itself alone.
  PnCatalogAddPass single;
  PnCatalogAddPass& met = pass != nullptr ? *pass : single;
  ComXmlNode hierarchy = met.findSchemaNode(rules, L"DomainHierarchy");
  if (hierarchy.isNull()) {
    hierarchy = selectFirstXmlNode(rules, L".//DomainHierarchy");
    // The hierarchy element itself is never created here; a rules node without one cannot take
    // entries.
    if (hierarchy.isNull()) return false;
    met.addSchemaNode(rules, L"DomainHierarchy", hierarchy);
  }

  // Entries are found by the first match of their selection, or appended when there is none.
  const auto entry = [&](const ComXmlNode& parent, const EvRmCString& name, const auto& select, const auto& append) {
    // Looks in the pass first, then in the document, and appends last. Whatever is found or made
    // is stored under its parent and name, so the next part with the same domain and type stops at
    // this line.
    ComXmlNode node = met.findSchemaNode(parent, name);
    if (!node.isNull()) return node;
    node = select();
    // When appending fails, a fresh null node is returned instead of `node`, which may already
    // hold a half-built entry.
    if (node.isNull() && !append(node)) return ComXmlNode();
    met.addSchemaNode(parent, name, node);
    return node;
  };
  const EvRmCString domainName = PnNetworkPartEnumMapMgr::getDomainName(query.getDomain());
  const ComXmlNode domain = entry(
      hierarchy, domainName,
      [&] { return selectFirstXmlNode(rules, L".//DomainHierarchy/Domain[DomainEnum={domain}]", {{L"domain", domainName}}); },
      [&](ComXmlNode& node) { return appendDomainEntry(document, domainName, hierarchy, node); });
  if (domain.isNull()) return false;

  const EvRmCString typeName = PnNetworkPartEnumMapMgr::getPartTypeName(query.getPartType());
  // Selected below the domain entry alone, because the same type name may stand under several
  // domains.
  const ComXmlNode type = entry(
      domain, typeName, [&] { return selectFirstXmlNode(domain, L"./Type[TypeEnum={type}]", {{L"type", typeName}}); },
      [&](ComXmlNode& node) { return appendTypeEntry(document, typeName, domain, node); });
  if (type.isNull()) return false;

  // A value of the type entry, appended unless present.
  const auto value = [&](const wchar_t* kind, const EvRmCString& text, const wchar_t* pattern, const auto& append) {
    // Subtype and connection types are optional, so an empty text counts as done. The kind is part
    // of the key, which keeps equal texts of different kinds apart.
    if (text.isEmpty() || met.isValueKnown(type, kind, text)) return true;
    ComXmlNode node;
    if (selectFirstXmlNode(type, pattern, {{L"text", text}}).isNull() && !append(node)) return false;
    met.addKnownValue(type, kind, text);
    return true;
  };
  const EvRmCString subtype = query.getPartSubtype();
  // All connection names of the query form one value joined by semicolons. "Bell;Spigot_Bell" and
  // "Spigot_Bell;Bell" are therefore two different entries.
  const EvRmCString connections = getConnectionTypesText(&query);
  return value(L"SubType", subtype, L"./SubType[SubTypeString={text}]",
               [&](ComXmlNode& node) { return appendSubTypeEntry(document, subtype, type, node); }) &&
         value(L"ConnectionTypeEnum", connections, L".//ConnectionTypeEnum[.={text}]", [&](ComXmlNode& node) {
           // Connection types are plain text elements directly below the type, without the outer
           // element that a subtype has.
           return appendXmlTextElement(document, type, L"ConnectionTypeEnum", connections, node);
         });
}

// Works without a pass, so nothing is remembered between calls. The file is saved even when all
// entries were already present.
bool PnCatalogXmlReader::addToDomainHierarchy(const EvRmCString& catalogFile, const PnDataQuery& query) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  // The read-only attribute is left alone: a read-only catalog file is not changed here.
  if (loadCatalogXmlDocument(document, root, rules, catalogFile) && addToDomainHierarchy(document, rules, query) &&
      saveCatalogXmlDocument(document, catalogFile))
    return true;
  printCatalogFileNotWritten(catalogFile);
  return false;
}

// The value sets are cleared one after another, and a missing set ends the chain: the domains are
// gone by then and the later sets keep their values. A PnCatalogAddPass is not told of the
// removal, so additions afterwards need a new one.
bool PnCatalogXmlReader::clearCatalogSchema(const ComXmlNode& rules) {
  if (rules.isNull()) return false;
  const ComXmlNode hierarchy = selectFirstXmlNode(rules, L"./DomainHierarchy");
  if (hierarchy.isNull()) return false;
  removeAll(selectXmlNodes(hierarchy, L"./Domain"));
  return clearSchemaSet(rules, L"SubTypeSet", L"SubTypeString") &&
         clearSchemaSet(rules, L"ParameterSet", L"ParameterString") &&
         clearSchemaSet(rules, L"UnitsSet", L"UnitsString") && clearSchemaSet(rules, L"MaterialSet", L"MaterialString");
}

// Empties the first set of that name and keeps the set element. A missing set gives false, a set
// that is already empty gives true.
bool PnCatalogXmlReader::clearSchemaSet(const ComXmlNode& rules, const wchar_t* setName, const wchar_t* valueName) {
  if (rules.isNull()) return false;
  const ComXmlNodeList sets = selectXmlNodes(rules, std::wstring(L"./") + setName);
  if (sets.length() == 0) return false;
  removeAll(selectXmlNodes(sets.item(0), std::wstring(L"./") + valueName));
  return true;
}

// The element names here and in the two methods below must match the selections in
// addToDomainHierarchy; otherwise entries would not be found again and would be appended twice.
bool PnCatalogXmlReader::appendDomainEntry(ComXmlDocument& document, const EvRmCString& name, const ComXmlNode& parent,
                                           ComXmlNode& entry) {
  return appendNamedEntry(document, L"Domain", L"DomainEnum", name, parent, entry);
}

bool PnCatalogXmlReader::appendTypeEntry(ComXmlDocument& document, const EvRmCString& name, const ComXmlNode& parent,
                                         ComXmlNode& entry) {
  return appendNamedEntry(document, L"Type", L"TypeEnum", name, parent, entry);
}

bool PnCatalogXmlReader::appendSubTypeEntry(ComXmlDocument& document, const EvRmCString& name,
                                            const ComXmlNode& parent, ComXmlNode& entry) {
  return appendNamedEntry(document, L"SubType", L"SubTypeString", name, parent, entry);
}
