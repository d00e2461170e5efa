// PnCatalogXmlPartCfg.h — the reader of the part configuration file "PnPartParamCfg.xml".
#pragma once
#include <cstdint>

#include "catalog/PnCatalogPartCfg.h"
#include "ev/EvRmCString.h"

class ComXmlDocument;
class ComXmlElement;
class ComXmlNode;
class PnDataField;
class PnDataRecord;
class PnvIdNameList;

// The part configuration says which catalog parameters exist and which of them each
// domain and part type needs. `read` turns its parameter declarations into definitions
// of the network catalog definition and registers their attributes; `buildRecords` fills
// the process-wide caches (PnPartConfigCache) from the pipe and structure sections: the
// part-type and shape lists, one record per part type (its required, then its optional
// parameters) and one per shape (its dimension fields). The static operations hand the
// parameters to other modules and fill the domain-level parameter records on first need.
// Each operation loads the file anew from the current catalog's shared content folder;
// nothing of the document stays loaded. Names read from the file reach selection patterns
// only as bound values. Unusable entries are reported through the framework's message
// call and skipped.
class PnCatalogXmlPartCfg : public PnCatalogPartCfg {
public:
  PnCatalogXmlPartCfg();
  ~PnCatalogXmlPartCfg() override;

  // The declarations into definitions: false without the file or a declaration element;
  // otherwise the result of the last declaration of the last sort group (true when that
  // group holds none), whatever happened to earlier ones.
  bool read() override;
  // The part-type and shape lists and records of domains 1 and 2; false when an entry
  // with id 0 was met (the others are still built). The file is loaded once.
  bool buildRecords() override;

  // One "PnDfParameter" element into a new field in `field`, which must be null on entry.
  // False, with the message shown, for a declaration that cannot be used; a field made on
  // the way stays in the pointer for the caller to delete.
  static bool readParameterDefinition(const ComXmlNode& element, PnDataField*& field);
  // Appends the required or optional parameters of the domain (part type 0, no record:
  // into the domain's cached parameter record) or of one part type (into `record`), each
  // marked with its parameter kind. False without the file, for a domain other than 1 or 2,
  // a record with part type 0 or no record with another part type, or without the section.
  static bool readParameters(std::uint32_t domain, int partType, bool required, PnDataRecord* record);
  // Appends (id, "desc", "type") for every part type of the domain's section; a type the
  // PartType vocabulary lacks is added to it. The answer is whether the last part-type
  // element had both attributes (true when there is none); false without the section.
  static bool readPartTypes(std::uint32_t domain, PnvIdNameList& list);
  // Appends the pipe shapes (swept shapes from id 2) or structure shapes (bounding shapes
  // from id 1) in the vocabulary's order; answers whether the list holds any entry.
  static bool listShapes(std::uint32_t domain, PnvIdNameList& list);

  // The parameter getters. The record is emptied first (the optional ones unless `keep`);
  // the domain-level parameter records are read on first need.
  static bool getRequiredParameters(std::uint32_t domain, PnDataRecord& record);
  static bool getPartTypeRequiredParameters(std::uint32_t domain, int partType, PnDataRecord& record);
  static bool getOptionalParameters(std::uint32_t domain, PnDataRecord& record, bool keep);
  static bool getPartTypeOptionalParameters(std::uint32_t domain, int partType, PnDataRecord& record, bool keep);
  // Empties the four domain-level parameter records; they are read again on next need.
  static void clearParameterRecords();

  // A new field with the field-context dictionary's standard header for the context and
  // index, holding its context's starting value: 0, 15 without a dictionary entry, -204
  // for a field pointer already set or a data type outside 1 to 4 (the field then stays).
  static void makeFieldContextField(int& status, int contextId, int index, PnDataField*& field);
  // The description and code of that field; empty when none is made.
  static EvRmCString getFieldContextDescription(int contextId, int index);
  static EvRmCString getFieldContextCode(int contextId, int index);

  // In a catalog configuration document, the "PnPartCfg" element of the "PnPartCfgSet"
  // whose "PnDomainEnum" text is the domain name; false when there is none.
  static bool findDomainPartConfigNode(const ComXmlDocument& document, const EvRmCString& domainName,
                                       ComXmlElement& element);
  // False, the flag untouched, when the attribute is absent; otherwise the flag is true
  // unless the text is "false" (without case).
  static bool readBoolAttribute(const ComXmlNode& element, const EvRmCString& name, bool& flag);
};
