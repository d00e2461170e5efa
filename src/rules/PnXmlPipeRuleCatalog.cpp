// PnXmlPipeRuleCatalog.cpp — reading the rule catalog: categories, tools and their parameters.
#include "rules/PnXmlPipeRuleCatalog.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <pugixml.hpp>

#include "ev/EvResMgr.h"
#include "frame/PnNetworkAppNames.h"
#include "ox/OxEdCommandLine.h"
#include "pnv/PnMessageService.h"
#include "rules/PnRuleContent.h"
#include "win/WinFile.h"
#include "win/WinPath.h"
#include "win/WinText.h"

struct PnXmlPipeRuleCatalog::Document {
  pugi::xml_document xml;
};

namespace {

std::wstring attributeText(const pugi::xml_node& node, const char* name) {
  return winFromUtf8(node.attribute(name).value());
}

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

std::wstring trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// A display attribute holds a string number of the module named by its companion.
std::wstring displayText(const pugi::xml_node& node, const char* attribute, const std::wstring& module) {
  return PnRuleContent::displayText(module, attributeText(node, attribute));
}

// Reader problems go to the user through the message service: the title text and the
// problem's text followed by the catalog path.
void reportCatalogProblem(int stringId, const std::wstring& path) {
  PnMessageService::show(PnXmlPipeRuleCatalog::kMessageKind,
                         EvResMgr::loadString(kPnNetworkAppName, PnXmlPipeRuleCatalog::kTitleStringId),
                         std::wstring(EvResMgr::loadString(kPnNetworkAppName, stringId)) + path);
}

// The reader's queries, compiled once per process. A query that does not compile stays
// null and counts as failing wherever it is used.
struct Queries {
  std::unique_ptr<pugi::xpath_query> catalog = compile("//Catalog");
  std::unique_ptr<pugi::xpath_query> categories = compile("//Categories");
  std::unique_ptr<pugi::xpath_query> categoryName = compile(".//Properties/ItemName");
  std::unique_ptr<pugi::xpath_query> itemId = compile(".//ItemID");
  std::unique_ptr<pugi::xpath_query> itemName = compile(".//ItemName");
  std::unique_ptr<pugi::xpath_query> macro = compile(".//Macro");
  std::unique_ptr<pugi::xpath_query> domain = compile(".//Domain");
  std::unique_ptr<pugi::xpath_query> resource = compile(".//Resource");
  std::unique_ptr<pugi::xpath_query> params = compile(".//Params");
  std::unique_ptr<pugi::xpath_query> enums = compile(".//Enums");

  static std::unique_ptr<pugi::xpath_query> compile(const char* text) {
    try {
      auto query = std::make_unique<pugi::xpath_query>(text);
      return *query ? std::move(query) : nullptr;
    } catch (const pugi::xpath_exception&) {
      return nullptr;
    }
  }
};

const Queries& queries() {
  static const Queries compiled;
  return compiled;
}

// The first match of a query, or a null node. A query that fails (as opposed to finding
// nothing) is reported with its message and sets `failed`.
pugi::xml_node selectFirst(const pugi::xml_node& node, const std::unique_ptr<pugi::xpath_query>& query, int stringId,
                           const std::wstring& path, bool& failed) {
  failed = false;
  try {
    if (query != nullptr) return node.select_node(*query).node();
  } catch (const pugi::xpath_exception&) {
  }
  failed = true;
  reportCatalogProblem(stringId, path);
  return {};
}

std::int32_t integerText(const std::wstring& text) {
  return static_cast<std::int32_t>(std::strtol(winToUtf8(text).c_str(), nullptr, 10));
}

std::vector<PnRuleParameter::EnumEntry> readEnumeration(const pugi::xml_node& enums, const std::wstring& module) {
  std::vector<PnRuleParameter::EnumEntry> entries;
  for (const pugi::xml_node& item : enums.children()) {
    if (item.type() != pugi::node_element) continue;
    PnRuleParameter::EnumEntry entry;
    entry.name = winFromUtf8(item.name());
    entry.displayName = displayText(item, "DisplayName", module);
    entry.value = integerText(trimmed(winFromUtf8(item.child_value())));
    entries.push_back(std::move(entry));
  }
  return entries;
}

void readParameter(const pugi::xml_node& element, const std::wstring& module, PnRuleParameterSet& parameters) {
  const int kind = PnXmlPipeRuleCatalog::parseDataType(attributeText(element, "DataType"));
  if (kind == 0) return;
  const std::wstring key = attributeText(element, "DisplayName");
  PnRuleParameter* parameter = parameters.addParameter(key, kind);
  if (parameter == nullptr) return;
  parameter->setDisplayName(displayText(element, "DisplayName", module));
  parameter->setDescription(displayText(element, "Description", module));
  // The catalog's values are the rule's own parameters: the category rule passes hand on.
  parameter->setCategory(3);
  const std::wstring rangeType = attributeText(element, "RangeType");
  if (!rangeType.empty()) parameter->setRangeType(integerText(rangeType));
  const std::wstring text = trimmed(winFromUtf8(element.child_value()));
  switch (kind) {
    case PnRuleParameterKind::eBoolean: parameter->setBoolValue(upper(text) == L"TRUE"); break;
    case PnRuleParameterKind::eInteger: parameter->setIntValue(integerText(text)); break;
    case PnRuleParameterKind::eReal: parameter->setRealValue(std::strtod(winToUtf8(text).c_str(), nullptr)); break;
    case PnRuleParameterKind::eText: parameter->setText(text); break;
    default: break;
  }
  // The type info travels with numeric and boolean values only.
  if (kind == PnRuleParameterKind::eBoolean || kind == PnRuleParameterKind::eInteger ||
      kind == PnRuleParameterKind::eReal)
    parameter->setTypeInfo(integerText(attributeText(element, "TypeInfo")));
  // Choices are optional: a failing query leaves the parameter without them.
  if (queries().enums != nullptr)
    if (const pugi::xml_node enums = element.select_node(*queries().enums).node())
      parameter->setEnumeration(readEnumeration(enums, module));
}

}  // namespace

PnXmlPipeRuleCatalog& PnXmlPipeRuleCatalog::instance() {
  static auto* reader = new PnXmlPipeRuleCatalog;  // lives for the whole process
  return *reader;
}

PnXmlPipeRuleCatalog::PnXmlPipeRuleCatalog() = default;
PnXmlPipeRuleCatalog::~PnXmlPipeRuleCatalog() = default;

int PnXmlPipeRuleCatalog::parseDataType(const std::wstring& dataType) {
  const std::wstring type = upper(dataType);
  if (type == L"BOOL") return 1;
  if (type == L"INT") return 2;
  if (type == L"DOUBLE") return 3;
  if (type == L"STRING") return 4;
  if (type == L"POINT3D") return 5;
  return 0;
}

bool getRuleCatalogPath(PnXmlPipeRuleCatalog& reader) {
  const std::wstring folder = trimmed(PnRuleContent::expand(PnRuleContent::kPlaceholder));
  const std::wstring path = winPathJoin(folder, PnXmlPipeRuleCatalog::kFileName);
  reader.setPath(path);
  return winFileExists(path) && !winIsDirectory(path);
}

const std::vector<PnXmlPipeRuleTransient>& PnXmlPipeRuleCatalog::load(bool force) {
  if (!m_records.empty() && !force) return m_records;
  m_records.clear();
  m_byId.clear();
  m_byName.clear();
  if (!getRuleCatalogPath(*this)) {
    OxEdCommandLine::print(std::wstring(EvResMgr::loadString(kPnNetworkAppName, kMissingFileStringId)) + L" " +
                           m_path + L"\n");
    return m_records;
  }
  read();
  index();
  return m_records;
}

void PnXmlPipeRuleCatalog::read() {
  ++m_reads;
  m_document = std::make_unique<Document>();
  if (!m_document->xml.load_file(winPathToNative(m_path).c_str())) return;  // no document: empty
  // The folder a tool's module placeholder stands for, the same for every tool of the read.
  m_contentFolder = PnRuleContent::expand(PnRuleContent::kPlaceholder);
  bool failed = false;
  const pugi::xml_node catalog = selectFirst(m_document->xml, queries().catalog, kNoCatalogStringId, m_path, failed);
  if (!catalog) {
    if (!failed) reportCatalogProblem(kNoCatalogStringId, m_path);
    return;
  }
  pugi::xpath_node_set categories;
  bool listed = queries().categories != nullptr;
  if (listed) {
    try {
      categories = catalog.select_nodes(*queries().categories);
    } catch (const pugi::xpath_exception&) {
      listed = false;
    }
  }
  if (!listed) {
    reportCatalogProblem(kCategoryStringId, m_path);
    return;
  }
  for (const pugi::xpath_node& categoryHit : categories) {
    const pugi::xml_node category = categoryHit.node();
    if (!category) {
      reportCatalogProblem(kCategoryStringId, m_path);
      continue;
    }
    std::wstring categoryName;
    const pugi::xml_node categoryItem = selectFirst(category, queries().categoryName, kCategoryNameStringId, m_path, failed);
    if (failed) continue;
    if (categoryItem) categoryName = displayText(categoryItem, "resource", attributeText(categoryItem, "src"));
    const pugi::xml_node tools = category.child("Tools");
    if (!tools) {
      reportCatalogProblem(kNoToolsStringId, m_path);
      continue;
    }
    for (const pugi::xml_node& tool : tools.children())
      if (tool.type() == pugi::node_element) readTool(tool, categoryName);
  }
}

void PnXmlPipeRuleCatalog::readTool(const pugi::xml_node& tool, const std::wstring& categoryName) {
  bool failed = false;
  const pugi::xml_node id = selectFirst(tool, queries().itemId, kToolIdStringId, m_path, failed);
  if (failed) return;
  const pugi::xml_node name = selectFirst(tool, queries().itemName, kToolNameStringId, m_path, failed);
  if (!name) {
    // A tool without a name cannot be offered: it is left out, and the user is told.
    if (!failed) reportCatalogProblem(kToolNameStringId, m_path);
    return;
  }
  const pugi::xml_node macro = selectFirst(tool, queries().macro, kMacroStringId, m_path, failed);
  if (failed) return;
  const pugi::xml_node domain = selectFirst(tool, queries().domain, kDomainStringId, m_path, failed);
  if (failed) return;
  const pugi::xml_node resource = selectFirst(tool, queries().resource, kResourceStringId, m_path, failed);
  if (failed) return;
  const pugi::xml_node params = selectFirst(tool, queries().params, kParamsStringId, m_path, failed);
  if (failed) return;

  PnXmlPipeRuleTransient record;
  record.category = categoryName;
  record.name = displayText(name, "resource", attributeText(name, "src"));
  if (id) record.id = attributeText(id, "idValue");
  if (macro) {
    record.macro = trimmed(winFromUtf8(macro.child_value()));
    std::wstring module = attributeText(macro, "module");
    if (!module.empty()) {
      const std::wstring& folder = m_contentFolder;
      for (std::size_t at = module.find(PnRuleContent::kPlaceholder); at != std::wstring::npos;
           at = module.find(PnRuleContent::kPlaceholder, at + folder.size()))
        module.replace(at, std::wcslen(PnRuleContent::kPlaceholder), folder);
      record.module = PnRuleContent::singleSeparators(module);
    }
  }
  if (domain) {
    const std::wstring text = upper(trimmed(winFromUtf8(domain.child_value())));
    record.domain = text == L"PIPE" ? 1 : text == L"STRUCTURE" ? 2 : 0;
  }
  const std::wstring module = resource ? attributeText(resource, "Module") : std::wstring();
  // A tool without parameters is a rule that needs none: it is kept.
  for (const pugi::xml_node& parameter : params.children())
    if (parameter.type() == pugi::node_element) readParameter(parameter, module, record.parameters);
  m_records.push_back(std::move(record));
}

void PnXmlPipeRuleCatalog::index() {
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (!m_records[i].id.empty()) m_byId.emplace(m_records[i].id, i);  // the first record wins
    m_byName.emplace(m_records[i].name, i);
  }
}

const PnXmlPipeRuleTransient* PnXmlPipeRuleCatalog::findById(const std::wstring& id) {
  load(false);
  const auto found = m_byId.find(id);
  return found == m_byId.end() ? nullptr : &m_records[found->second];
}

const PnXmlPipeRuleTransient* PnXmlPipeRuleCatalog::findByName(const std::wstring& name) {
  load(false);
  const auto found = m_byName.find(name);
  return found == m_byName.end() ? nullptr : &m_records[found->second];
}

const PnXmlPipeRuleTransient* PnXmlPipeRuleCatalog::findByCategory(const std::wstring& category) {
  for (const PnXmlPipeRuleTransient& record : load(false))
    if (record.category == category) return &record;
  return nullptr;
}

const PnXmlPipeRuleTransient* PnXmlPipeRuleCatalog::findByMacro(const std::wstring& macro) {
  for (const PnXmlPipeRuleTransient& record : load(false))
    if (record.macro == macro) return &record;
  return nullptr;
}
