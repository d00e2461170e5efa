// PnCatalogXmlPartCfgRecords.cpp — the part configuration reader: domain parameters, part types, shapes and their records.
#include <memory>
#include <optional>
#include <unordered_map>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlPartCfg.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/PnPartConfigCache.h"
#include "com/ComError.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "ev/EvMessage.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnEnumItemList.h"
#include "pnv/PnvIdNameList.h"

namespace {

// Names from the file reach the patterns only as the bound values {domain} and {type}.
constexpr wchar_t kDomainPattern[] = L"//PnPartDomainCfg[@domain={domain}]";
constexpr wchar_t kPartTypePattern[] = L"//PnPartDomainCfg[@domain={domain}]/PnPartTypeCfg[@type={type}]";
constexpr wchar_t kAllPartTypesPattern[] = L"//PnPartDomainCfg[@domain={domain}]/PnPartTypeCfg";
constexpr wchar_t kPartTypeElement[] = L"PnPartTypeCfg";
constexpr wchar_t kRequiredElement[] = L"PnReqParam";
constexpr wchar_t kOptionalElement[] = L"PnOptParam";

constexpr int kUnusableEntryTextId = 1243;

// Shapes are listed from these ids on: the undefined swept shape and the id below the
// first pipe shape are no shapes of a pipe.
constexpr int kFirstPipeShape = 2;
constexpr int kFirstStructureShape = 1;

bool isParameterDomain(std::uint32_t domain) { return domain == PnDomain::ePipe || domain == PnDomain::eStructure; }

ComXmlPatternVars domainVars(std::uint32_t domain) {
  return ComXmlPatternVars{{L"domain", PnNetworkPartEnumMapMgr::getDomainName(static_cast<int>(domain))}};
}

// The first match, or null also when the selection fails.
ComXmlNode selectFirst(const ComXmlNode& from, const wchar_t* pattern, const ComXmlPatternVars& vars) {
  try {
    return from.selectSingleNode(pattern, vars);
  } catch (const ComError&) {
    return {};
  }
}

ComXmlNode domainSection(const ComXmlDocument& document, std::uint32_t domain) {
  return selectFirst(document, kDomainPattern, domainVars(domain));
}

ComXmlNode partTypeSection(const ComXmlDocument& document, std::uint32_t domain, int partType) {
  ComXmlPatternVars vars = domainVars(domain);
  vars.set(L"type", PnNetworkPartEnumMapMgr::getPartTypeName(partType));
  return selectFirst(document, kPartTypePattern, vars);
}

// The parameter elements of a section into the target, each a new field of the catalog
// definition marked required or optional. A numbered context gives its instance 1; a
// context without a definition is skipped without a message.
void appendParameters(const ComXmlNode& section, bool required, PnDataRecord& target) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  const wchar_t* name = required ? kRequiredElement : kOptionalElement;
  for (const ComXmlNode& element : section.childElements()) {
    if (element.nodeName() != name) continue;
    const std::optional<std::wstring> context = element.getAttribute(L"context");
    const int contextId = context ? PnNetworkPartEnumMapMgr::getContextId(*context) : PnContextId::eUndefined;
    if (contextId < 1) {
      EvMessage::show(loadModuleString(kUnusableEntryTextId) + context.value_or(L""));
      continue;
    }
    const int index = definitions->hasZeroIndexField(contextId) ? 0 : 1;
    PnDataField* field = nullptr;
    int status = eCatOk;
    definitions->createField(status, contextId, index, field);
    if (field == nullptr) continue;
    field->setParameterKind(required ? PnDataField::eRequiredParameter : PnDataField::eOptionalParameter);
    target.appendField(field);
  }
}

// The part types of a domain section (readPartTypes' walk).
bool appendPartTypes(const ComXmlNode& section, PnvIdNameList& list) {
  bool answer = true;
  for (const ComXmlNode& element : section.childElements()) {
    if (element.nodeName() != kPartTypeElement) continue;
    const std::optional<std::wstring> type = element.getAttribute(L"type");
    const std::optional<std::wstring> desc = element.getAttribute(L"desc");
    answer = type && desc;
    if (!answer) continue;
    const int id = PnNetworkPartEnumMapMgr::hasPartTypeName(*type) ? PnNetworkPartEnumMapMgr::getPartTypeId(*type)
                                                                   : PnNetworkPartExtensibleDataMgr::addPartType(*type, *desc);
    if (id != 0 && PnNetworkPartEnumMapMgr::hasPartTypeId(id)) list.append(id, *desc, *type);
  }
  return answer;
}

// One loaded configuration as buildRecords reads it: the file is parsed once, and the
// part-type sections are found through an index instead of a search of the whole document
// per part type. Each lookup finds what the selection of readParameters finds: the
// domain's first section, and the first part-type element (in document order, below any
// section of the domain) whose "type" is exactly the part type's vocabulary name.
class LoadedConfiguration {
public:
  LoadedConfiguration() { m_loaded = loadPartParamConfigDocument(m_document); }

  // readParameters (domain, 0, required, no record).
  bool readDomainParameters(std::uint32_t domain, bool required) {
    const ComXmlNode section = domainOf(domain);
    if (section.isNull()) return false;
    appendParameters(section, required, *PnPartConfigCache::getParameterRecord(domain, required));
    return true;
  }
  // readParameters (domain, part type, required, record).
  bool readPartTypeParameters(std::uint32_t domain, int partType, bool required, PnDataRecord& record) {
    const ComXmlNode section = partTypeOf(domain, partType);
    if (section.isNull()) return false;
    appendParameters(section, required, record);
    return true;
  }
  // readPartTypes (domain, list).
  bool readPartTypes(std::uint32_t domain, PnvIdNameList& list) {
    const ComXmlNode section = domainOf(domain);
    return !section.isNull() && appendPartTypes(section, list);
  }

private:
  struct DomainSections {
    ComXmlNode first;
    std::unordered_map<std::wstring, ComXmlNode> partTypes;
  };

  DomainSections& sectionsOf(std::uint32_t domain) {
    auto [it, added] = m_domains.try_emplace(domain);
    if (!added || !m_loaded) return it->second;
    it->second.first = domainSection(m_document, domain);
    try {
      for (const ComXmlNode& element : m_document.selectNodes(kAllPartTypesPattern, domainVars(domain))) {
        if (const std::optional<std::wstring> type = element.getAttribute(L"type"))
          it->second.partTypes.try_emplace(*type, element);
      }
    } catch (const ComError&) {
      it->second.partTypes.clear();
    }
    return it->second;
  }
  ComXmlNode domainOf(std::uint32_t domain) { return sectionsOf(domain).first; }
  ComXmlNode partTypeOf(std::uint32_t domain, int partType) {
    const DomainSections& sections = sectionsOf(domain);
    const auto it = sections.partTypes.find(PnNetworkPartEnumMapMgr::getPartTypeName(partType));
    return it == sections.partTypes.end() ? ComXmlNode() : it->second;
  }

  ComXmlDocument m_document;
  bool m_loaded = false;
  std::unordered_map<std::uint32_t, DomainSections> m_domains;
};

// Fields with headers of their own, so a record's optional parameters can be changed
// without touching the domain's.
void appendDeepCopies(const PnDataRecord& from, PnDataRecord& to) {
  for (const PnDataField* field : from.fields()) {
    if (field == nullptr) continue;
    auto* copy = new PnDataField;
    field->copyTo(copy);
    to.appendField(copy);
  }
}

// One part-type record: the domain's required parameters (sharing the cache's headers)
// and the part type's own, then deep copies of the domain's optional parameters and the
// part type's own, tagged with the part type id and stored in the domain's cache.
void buildPartTypeRecord(LoadedConfiguration& configuration, std::uint32_t domain, int partType) {
  PnDataRecord record;
  const PnDataRecord* required = PnPartConfigCache::getParameterRecord(domain, true);
  if (required->getFieldCount() > 0 || configuration.readDomainParameters(domain, true)) {
    required->copyTo(&record);
    configuration.readPartTypeParameters(domain, partType, true, record);
  }
  const PnDataRecord* optional = PnPartConfigCache::getParameterRecord(domain, false);
  if (optional->getFieldCount() > 0 || configuration.readDomainParameters(domain, false)) {
    appendDeepCopies(*optional, record);
    configuration.readPartTypeParameters(domain, partType, false, record);
  }
  record.setShapeTag(static_cast<std::uint32_t>(partType));
  int status = eCatOk;
  PnNetworkUtils::addDomainRecord(status, domain, record);
}

void copyEntries(const PnEnumItemList& from, PnvIdNameList& to) {
  for (const PnEnumItem& item : from) to.append(item.id, item.displayName, item.name);
}

}  // namespace

bool PnCatalogXmlPartCfg::readParameters(std::uint32_t domain, int partType, bool required, PnDataRecord* record) {
  if ((record != nullptr && partType == PnPartTypeId::eUndefined) ||
      (record == nullptr && partType != PnPartTypeId::eUndefined) || !isParameterDomain(domain))
    return false;
  ComXmlDocument document;
  if (!loadPartParamConfigDocument(document)) return false;
  PnDataRecord* target = record != nullptr ? record : PnPartConfigCache::getParameterRecord(domain, required);
  const ComXmlNode section =
      partType == PnPartTypeId::eUndefined ? domainSection(document, domain) : partTypeSection(document, domain, partType);
  if (section.isNull()) return false;
  appendParameters(section, required, *target);
  return true;
}

bool PnCatalogXmlPartCfg::readPartTypes(std::uint32_t domain, PnvIdNameList& list) {
  ComXmlDocument document;
  if (!loadPartParamConfigDocument(document)) return false;
  const ComXmlNode section = domainSection(document, domain);
  return !section.isNull() && appendPartTypes(section, list);
}

bool PnCatalogXmlPartCfg::listShapes(std::uint32_t domain, PnvIdNameList& list) {
  PnEnumItemList shapes;
  if (domain == PnDomain::ePipe) PnNetworkPartEnumMapMgr::sweptShapeMap().getEntriesFrom(shapes, kFirstPipeShape);
  else if (domain == PnDomain::eStructure)
    PnNetworkPartEnumMapMgr::boundingShapeMap().getEntriesFrom(shapes, kFirstStructureShape);
  copyEntries(shapes, list);
  return !list.isEmpty();
}

bool PnCatalogXmlPartCfg::buildRecords() {
  LoadedConfiguration configuration;
  bool answer = true;
  PnvIdNameList partTypes[2];
  const std::uint32_t domains[2] = {PnDomain::ePipe, PnDomain::eStructure};
  int status = eCatOk;
  for (int i = 0; i < 2; ++i) configuration.readPartTypes(domains[i], partTypes[i]);
  for (int i = 0; i < 2; ++i) PnNetworkUtils::addPartConfigEntries(status, domains[i], partTypes[i]);

  // Structures first, then pipes.
  for (int i : {1, 0}) {
    for (const PnvIdNameEntry& entry : partTypes[i]) {
      if (entry.id == PnPartTypeId::eUndefined) {
        answer = false;
        continue;
      }
      buildPartTypeRecord(configuration, domains[i], entry.id);
    }
  }

  PnvIdNameList shapes[2];
  for (int i = 0; i < 2; ++i) listShapes(domains[i], shapes[i]);
  for (int i = 0; i < 2; ++i) PnNetworkUtils::addPartConfigEntriesEx(status, domains[i], shapes[i]);
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  for (int i = 0; i < 2; ++i) {
    for (const PnvIdNameEntry& entry : shapes[i]) {
      if (entry.id == 0) {
        answer = false;
        continue;
      }
      PnDataRecord record;
      const auto shape = static_cast<std::uint32_t>(entry.id);
      if (definitions != nullptr) definitions->buildDimensionRecord(domains[i], shape, record);
      record.setShapeTag(shape);
      PnNetworkUtils::addShapeRecord(status, domains[i], record);
    }
  }
  return answer;
}

bool PnCatalogXmlPartCfg::getRequiredParameters(std::uint32_t domain, PnDataRecord& record) {
  record.clear();
  if (!isParameterDomain(domain)) return true;
  const PnDataRecord* cache = PnPartConfigCache::getParameterRecord(domain, true);
  if (cache->getFieldCount() == 0 && !readParameters(domain, PnPartTypeId::eUndefined, true, nullptr)) return false;
  cache->copyTo(&record);
  return true;
}

bool PnCatalogXmlPartCfg::getPartTypeRequiredParameters(std::uint32_t domain, int partType, PnDataRecord& record) {
  const bool answer = getRequiredParameters(domain, record);
  if (partType == PnPartTypeId::eUndefined) return answer;
  return readParameters(domain, partType, true, &record);
}

bool PnCatalogXmlPartCfg::getOptionalParameters(std::uint32_t domain, PnDataRecord& record, bool keep) {
  const PnDataRecord* cache = PnPartConfigCache::getParameterRecord(domain, false);
  bool read = true;
  if (cache != nullptr && cache->getFieldCount() == 0)
    read = readParameters(domain, PnPartTypeId::eUndefined, false, nullptr);
  if (!keep) record.clear();
  if (!read || cache == nullptr) return false;
  appendDeepCopies(*cache, record);
  return true;
}

bool PnCatalogXmlPartCfg::getPartTypeOptionalParameters(std::uint32_t domain, int partType, PnDataRecord& record,
                                                        bool keep) {
  if (domain == PnDomain::eUndefined) return true;
  const bool answer = getOptionalParameters(domain, record, keep);
  if (!answer || partType == PnPartTypeId::eUndefined) return answer;
  return readParameters(domain, partType, false, &record);
}
