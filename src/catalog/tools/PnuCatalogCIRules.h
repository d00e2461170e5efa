// PnuCatalogCIRules.h — the consistency rules of a catalog file (its PnCIRules section).
#pragma once
#include <vector>

#include "ev/EvRmCString.h"

class ComXmlNode;
class ComXmlNodeList;
class PnDataQuery;
class PnvIdNameList;

// Held by every catalog XML reader and every catalog maintenance context; reads the rule
// settings and the domain hierarchy of a loaded catalog document. Keeps no state: each
// operation is a function of its arguments. The rules node is the document's PnCIRules
// element; selections that begin with "//" reach the whole document from it. Names are
// matched exactly (case counts) and are bound into the patterns, never written into them.
class PnuCatalogCIRules {
public:
  virtual ~PnuCatalogCIRules() = default;

  // 0 when the document's first "RelativePathPreference" reads "Table" (without case):
  // part-family table paths are relative to the table file; 1 otherwise (relative to the
  // catalog), also when there is no such element.
  int readRelativePathPreference(const ComXmlNode& document) const;

  // The domain hierarchy. Without a rules node every test answers false (but
  // hasDomainType for part type 0) and readTypeSubTypes answers true with nothing added.
  // The domain's "Domain" elements (DomainEnum text the Domain vocabulary name) of the
  // document's one "DomainHierarchy"; true when there is exactly one. `domains` is empty
  // when the document has no or several hierarchies.
  bool readDomainHierarchy(const ComXmlNode& rules, int domain, ComXmlNodeList& domains) const;
  // Part type 0 is true for any domain. Otherwise the first hierarchy must list the
  // domain once and, under it, the part type (TypeEnum) once.
  bool hasDomainType(const ComXmlNode& rules, int domain, int partType) const;
  // The one hierarchy lists the domain once and, under it, exactly one Type of the part
  // type whose own SubType holds a SubTypeString of the text.
  bool hasTypeSubType(const ComXmlNode& rules, int domain, int partType, const EvRmCString& subtype) const;
  // Appends (0, text, text) for every SubTypeString of the SubType children of the part
  // type's Type, in document order, texts unchanged. A domain the hierarchy does not list
  // (or lists twice) answers true with nothing appended; a part type not listed once under
  // it answers false. The query form takes the domain and part type from the query.
  bool readTypeSubTypes(const ComXmlNode& rules, const PnDataQuery& query, PnvIdNameList& list) const;
  bool readTypeSubTypes(const ComXmlNode& rules, int domain, int partType, PnvIdNameList& list) const;
  // The domain of the whole file: the Domain vocabulary id of the first
  // "//DomainSet/DomainEnum" (-100 for a text that names no domain, an empty one too).
  // False, `domain` untouched, without that element; false also for an empty text.
  bool readCatalogDomain(const ComXmlNode& rules, int& domain) const;

  // Part type names of a domain: the TypeEnum texts of the Type children of the domain's
  // first Domain element, in order, duplicates kept, each appended as (0, "", name).
  // Unless `includeBuiltIns`, the built-in pipe-like types ("Pipe", "Duct", "CableTray",
  // "Conduit", "Flex_Pipe", "Flex_Duct"; case counts) are left out. False when the
  // hierarchy does not list the domain or the domain lists no type.
  bool getTypeNames(const ComXmlNode& rules, int domain, PnvIdNameList& list, bool includeBuiltIns) const;
  // For each node named exactly `elementName`, its text, unchanged, appended as (0, "",
  // text) unless it equals one of `excluded` (case counts). True.
  static bool readEnumNodeTexts(const ComXmlNodeList& nodes, const wchar_t* elementName,
                                const std::vector<EvRmCString>& excluded, PnvIdNameList& list);
};
