// PnXmlPipeRuleCatalog.cpp — reading the rule catalog: categories, tools and their parameters.
#include "rules/PnXmlPipeRuleCatalog.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <pugixml.hpp>

#include "ev/EvResMgr.h"
#include "frame/PnNetworkAppNames.h"
#include "ox/OxEdCommandLine.h"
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
  const std::wstring text = trimmed(winFromUtf8(element.child_value()));
  const std::string narrow = winToUtf8(text);
  switch (kind) {
    case 1: parameter->setBoolValue(upper(text) == L"TRUE"); break;
    case 2: parameter->setIntValue(static_cast<std::int32_t>(std::strtol(narrow.c_str(), nullptr, 10))); break;
    case 3: parameter->setRealValue(std::strtod(narrow.c_str(), nullptr)); break;
    case 4: parameter->setText(text); break;
    default: break;
  }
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
  const pugi::xml_node catalog = m_document->xml.select_node("//Catalog").node();
  if (!catalog) return;
  for (const pugi::xpath_node& categoryHit : catalog.select_nodes("//Categories")) {
    const pugi::xml_node category = categoryHit.node();
    std::wstring categoryName;
    if (const pugi::xml_node name = category.select_node(".//Properties/ItemName").node())
      categoryName = displayText(name, "resource", attributeText(name, "src"));
    const pugi::xml_node tools = category.child("Tools");
    for (const pugi::xml_node& tool : tools.children()) {
      if (tool.type() != pugi::node_element) continue;
      const pugi::xml_node name = tool.select_node(".//ItemName").node();
      if (!name) continue;
      PnXmlPipeRuleTransient record;
      record.category = categoryName;
      record.name = displayText(name, "resource", attributeText(name, "src"));
      if (const pugi::xml_node id = tool.select_node(".//ItemID").node()) record.id = attributeText(id, "idValue");
      if (const pugi::xml_node macro = tool.select_node(".//Macro").node()) {
        record.macro = trimmed(winFromUtf8(macro.child_value()));
        std::wstring module = attributeText(macro, "module");
        if (!module.empty()) {
          const std::wstring folder = PnRuleContent::expand(PnRuleContent::kPlaceholder);
          for (std::size_t at = module.find(PnRuleContent::kPlaceholder); at != std::wstring::npos;
               at = module.find(PnRuleContent::kPlaceholder, at + folder.size()))
            module.replace(at, std::wcslen(PnRuleContent::kPlaceholder), folder);
          record.module = PnRuleContent::singleSeparators(module);
        }
      }
      if (const pugi::xml_node domain = tool.select_node(".//Domain").node()) {
        const std::wstring text = upper(trimmed(winFromUtf8(domain.child_value())));
        record.domain = text == L"PIPE" ? 1 : text == L"STRUCTURE" ? 2 : 0;
      }
      std::wstring module;
      if (const pugi::xml_node resource = tool.select_node(".//Resource").node())
        module = attributeText(resource, "Module");
      if (const pugi::xml_node params = tool.select_node(".//Params").node())
        for (const pugi::xml_node& parameter : params.children())
          if (parameter.type() == pugi::node_element) readParameter(parameter, module, record.parameters);
      m_records.push_back(std::move(record));
    }
  }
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
