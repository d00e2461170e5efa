// PnXmlPipeRuleCatalog.cpp — reading the rule catalog: categories, tools and their parameters.
#include "rules/PnXmlPipeRuleCatalog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <memory>
#include <memory_resource>
#include <pugixml.hpp>
#include <unordered_map>

#include "ev/EvResMgr.h"
#include "frame/PnNetworkAppNames.h"
#include "ox/OxEdCommandLine.h"
#include "pnv/PnMessageService.h"
#include "rules/PnRuleContent.h"
#include "win/WinFile.h"
#include "win/WinPath.h"
#include "win/WinText.h"

// The tree is parsed where the file's bytes lie, so its names and texts point into them:
// the bytes stay while the tree does.
struct PnXmlPipeRuleCatalog::Document {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  pugi::xml_document xml;

  std::string_view text() const { return {reinterpret_cast<const char*>(bytes.get()), size}; }
};

// A tool that passed the reader's checks: the nodes its record is made from, its id and
// display name (the lookup keys, kept in the read's index), and the record once made.
struct PnXmlPipeRuleCatalog::Entry {
  pugi::xml_node macro;
  pugi::xml_node domain;
  pugi::xml_node resource;
  pugi::xml_node params;
  std::size_t category = 0;
  std::wstring_view id;
  std::wstring_view name;
  std::unique_ptr<PnXmlPipeRuleTransient> record;
};

// The texts and lookup maps of one read. A read keeps two short texts and two map nodes
// per tool: they go to one growing buffer, given back at once when the read is replaced,
// rather than to the allocator one by one.
struct PnXmlPipeRuleCatalog::Index {
  std::pmr::monotonic_buffer_resource memory;
  std::pmr::unordered_map<std::wstring_view, std::size_t> byId{&memory};
  std::pmr::unordered_map<std::wstring_view, std::size_t> byName{&memory};

  std::wstring_view keep(std::wstring_view text) { return keepChars(text); }
  // UTF-8 text kept wide: ASCII widened in place, anything else through the converter.
  std::wstring_view keepUtf8(std::string_view text) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      return keepChars(std::wstring_view(winFromUtf8(text)));
    return keepChars(text);
  }
  template <class Text>
  std::wstring_view keepChars(Text text) {
    if (text.empty()) return {};
    auto* kept = static_cast<wchar_t*>(memory.allocate(text.size() * sizeof(wchar_t), alignof(wchar_t)));
    std::copy(text.begin(), text.end(), kept);
    return {kept, text.size()};
  }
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

// The reader's queries, compiled once per process. They say what each lookup selects; the
// lookups walk the tree themselves for the same first match in document order, since one
// query evaluation per tool costs several times the parse of the tool. A query that does
// not compile stays null and its lookup fails wherever it is used, with its message.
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

// The rule's class name a tool's Macro element holds; empty without one.
std::wstring macroName(const pugi::xml_node& macro) { return trimmed(winFromUtf8(macro.child_value())); }

bool isElement(const pugi::xml_node& node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// The first element of each name a tool's record is made from, in document order below the
// tool: what the tool's queries (".//ItemID" and the like) select, found in one walk that
// ends when all are found.
struct ToolParts {
  pugi::xml_node id, name, macro, domain, resource, params;
  int missing = 6;

  explicit ToolParts(const pugi::xml_node& tool) {
    for (pugi::xml_node node = tool.first_child(); node && missing > 0; node = nextBelow(node, tool)) {
      pugi::xml_node* part = slotOf(node.name());  // text nodes have empty names
      if (part != nullptr && !*part) {
        *part = node;
        --missing;
      }
    }
  }
  // The node after `node` in document order, within `top`.
  static pugi::xml_node nextBelow(pugi::xml_node node, const pugi::xml_node& top) {
    if (const pugi::xml_node first = node.first_child()) return first;
    for (; node != top; node = node.parent())
      if (const pugi::xml_node next = node.next_sibling()) return next;
    return {};
  }
  pugi::xml_node* slotOf(const char* element) {
    switch (element[0]) {
      case 'I': return std::strcmp(element, "ItemID") == 0 ? &id : std::strcmp(element, "ItemName") == 0 ? &name : nullptr;
      case 'M': return std::strcmp(element, "Macro") == 0 ? &macro : nullptr;
      case 'D': return std::strcmp(element, "Domain") == 0 ? &domain : nullptr;
      case 'R': return std::strcmp(element, "Resource") == 0 ? &resource : nullptr;
      case 'P': return std::strcmp(element, "Params") == 0 ? &params : nullptr;
      default: return nullptr;
    }
  }
};

// Where `name` begins in `text` right after a "<", in order. The search goes from one
// first character of the name to the next (a letter rarer than the "<"s of a catalog), so
// a catalog's text is searched in a small part of the time its parse takes.
std::vector<const char*> tagNamesIn(std::string_view text, std::string_view name) {
  std::vector<const char*> places;
  for (std::size_t at = text.find(name, 1); at != std::string_view::npos; at = text.find(name, at + name.size()))
    if (text[at - 1] == '<') places.push_back(text.data() + at);
  return places;
}

// "//Categories": every Categories element of the document, in document order.
//
// A tree parsed where the file's bytes lie has each element's name at its own place in
// them, and in document order: an element holds no Categories element below it unless a
// "<Categories" lies in its bytes, from its name up to the next element of its level. The
// places of those marks are taken from the bytes before the parse rewrites them, and the
// walk enters only the elements that hold one; a catalog's categories are found in a visit
// of the few elements above them instead of a walk of every node. A tree parsed from
// converted bytes (a file in another encoding than UTF-8) has its names elsewhere: it is
// walked whole.
class CategoryFinder {
public:
  static constexpr std::string_view kName = "Categories";

  // The marks of `text`, to be taken before it is parsed in place.
  explicit CategoryFinder(std::string_view text) : m_text(text), m_names(tagNamesIn(text, kName)) {}

  std::vector<pugi::xml_node> find(const pugi::xml_document& document) const {
    const pugi::xml_node root = firstElement(document.first_child());
    if (root && !inText(root.name())) return walkedWhole(document);
    std::vector<pugi::xml_node> found;
    auto mark = m_names.begin();
    // The end of each level being walked: where the element holding it ends.
    std::vector<const char*> ends{m_text.data() + m_text.size()};
    for (pugi::xml_node node = root; node;) {
      pugi::xml_node following = firstElement(node.next_sibling());
      const char* const name = node.name();
      const char* const end = following ? following.name() : ends.back();
      while (mark != m_names.end() && *mark < name) ++mark;  // in a text or a comment: no element
      if (mark == m_names.end()) break;
      if (*mark == name) {
        if (kName == name) found.push_back(node);
        ++mark;
      }
      if (mark != m_names.end() && *mark < end)
        if (const pugi::xml_node first = firstElement(node.first_child())) {
          ends.push_back(end);
          node = first;
          continue;
        }
      // The next element of this level, else of the first level above that has one.
      for (pugi::xml_node done = node; !following && ends.size() > 1; following = firstElement(done.next_sibling())) {
        done = done.parent();
        ends.pop_back();
      }
      node = following;
    }
    return found;
  }

private:
  static pugi::xml_node firstElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
  }
  bool inText(const char* name) const {
    return std::less_equal<const char*>()(m_text.data(), name) &&
           std::less<const char*>()(name, m_text.data() + m_text.size());
  }
  static std::vector<pugi::xml_node> walkedWhole(const pugi::xml_document& document) {
    struct Walk : pugi::xml_tree_walker {
      std::vector<pugi::xml_node> found;
      bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_element && kName == node.name()) found.push_back(node);
        return true;
      }
    } walk;
    pugi::xml_node walked = document.root();  // a handle: the walk changes nothing
    walked.traverse(walk);
    return std::move(walk.found);
  }

  std::string_view m_text;
  std::vector<const char*> m_names;  // where the name of each "<Categories" begins, in order
};

// Read after the whole parse, a tool's nodes have left the cache, and reading them one by
// one would wait for each. They lie together: the parse makes a tool's nodes and attributes
// one after another in the document's memory, and their names and texts lie in the file's
// bytes in the same order. The first part of both (what a tool's check reads: its id, name
// and module) is asked for while the tool before is read. A mere hint: a node laid out
// otherwise is only read more slowly.
void askAhead(const pugi::xml_node& tool) {
  static constexpr int kNodeBytes = 768;  // a tool's first nodes and their attributes
  static constexpr int kTextBytes = 320;  // the text of its first elements
  static constexpr int kLine = 64;
  if (!tool) return;
  const char* const node = reinterpret_cast<const char*>(tool.internal_object());
  for (int at = 0; at < kNodeBytes; at += kLine) __builtin_prefetch(node + at);
  const char* const text = tool.name();
  for (int at = 0; at < kTextBytes; at += kLine) __builtin_prefetch(text + at);
}

// A node found by a walk; a lookup whose query did not compile fails, with its message.
pugi::xml_node checked(const pugi::xml_node& found, const std::unique_ptr<pugi::xpath_query>& query, int stringId,
                        const std::wstring& path, bool& failed) {
  failed = query == nullptr;
  if (failed) reportCatalogProblem(stringId, path);
  return failed ? pugi::xml_node() : found;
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
  // Choices are optional: a failing query leaves the parameter without them. ".//Enums":
  // the first Enums element below the parameter.
  if (queries().enums != nullptr)
    if (const pugi::xml_node enums =
            element.find_node([](const pugi::xml_node& node) { return isElement(node, "Enums"); }))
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

namespace {

// The catalog path in the content folder as expanded (its blanks around trimmed).
bool setCatalogPath(PnXmlPipeRuleCatalog& reader, const std::wstring& contentFolder) {
  const std::wstring path = winPathJoin(trimmed(contentFolder), PnXmlPipeRuleCatalog::kFileName);
  reader.setPath(path);
  return winFileExists(path) && !winIsDirectory(path);
}

}  // namespace

bool getRuleCatalogPath(PnXmlPipeRuleCatalog& reader) {
  return setCatalogPath(reader, PnRuleContent::expand(PnRuleContent::kPlaceholder));
}

std::size_t PnXmlPipeRuleCatalog::Records::size() const { return m_catalog->m_entries.size(); }

PnXmlPipeRuleCatalog::Records PnXmlPipeRuleCatalog::load(bool force) {
  if (!m_entries.empty() && !force) return Records(*this);
  // The read before is given back once this one is made: freed first, its memory would go
  // back to the system and be faulted in again by this read.
  const std::unique_ptr<Index> previousIndex = std::move(m_index);
  const std::unique_ptr<Document> previousDocument = std::move(m_document);
  m_entries.clear();  // they view the texts of the index before
  m_index = std::make_unique<Index>();
  m_categoryNames.clear();
  // The folder of the catalog, and the one a tool's module placeholder stands for, the same
  // for every tool of the read.
  m_contentFolder = PnRuleContent::expand(PnRuleContent::kPlaceholder);
  if (!setCatalogPath(*this, m_contentFolder)) {
    OxEdCommandLine::print(std::wstring(EvResMgr::loadString(kPnNetworkAppName, kMissingFileStringId)) + L" " +
                           m_path + L"\n");
    return Records(*this);
  }
  read();
  index();
  return Records(*this);
}

std::size_t PnXmlPipeRuleCatalog::madeCount() const {
  std::size_t made = 0;
  for (const Entry& entry : m_entries) made += entry.record != nullptr ? 1 : 0;
  return made;
}

void PnXmlPipeRuleCatalog::read() {
  ++m_reads;
  m_document = std::make_unique<Document>();
  Document& document = *m_document;
  // No file or no document: empty.
  if (winReadFile(m_path, document.bytes, document.size) != Win::eSuccess) return;
  const CategoryFinder categoryFinder(document.text());
  if (!document.xml.load_buffer_inplace(document.bytes.get(), document.size, pugi::parse_default, pugi::encoding_auto))
    return;
  m_readModule.clear();
  m_nameSource.clear();
  m_nameTable = nullptr;
  bool failed = false;
  // "//Catalog": the first Catalog element anywhere.
  const pugi::xml_node catalog = checked(document.xml.find_node([](const pugi::xml_node& node) {
    return isElement(node, "Catalog");
  }), queries().catalog, kNoCatalogStringId, m_path, failed);
  if (!catalog) {
    if (!failed) reportCatalogProblem(kNoCatalogStringId, m_path);
    return;
  }
  if (queries().categories == nullptr) {
    reportCatalogProblem(kCategoryStringId, m_path);
    return;
  }
  for (const pugi::xml_node& category : categoryFinder.find(document.xml)) {
    std::wstring categoryName;
    // ".//Properties/ItemName": the first ItemName held by a Properties element below the category.
    const pugi::xml_node categoryItem = checked(category.find_node([&](const pugi::xml_node& node) {
      return isElement(node, "ItemName") && node.parent() != category && isElement(node.parent(), "Properties");
    }), queries().categoryName, kCategoryNameStringId, m_path, failed);
    if (failed) continue;
    if (categoryItem) {
      const char* number = nullptr;
      const std::wstring* text = nameText(categoryItem, number);
      categoryName = text != nullptr ? *text : winFromUtf8(number);
    }
    const pugi::xml_node tools = category.child("Tools");
    if (!tools) {
      reportCatalogProblem(kNoToolsStringId, m_path);
      continue;
    }
    m_categoryNames.push_back(std::move(categoryName));
    for (const pugi::xml_node& tool : tools.children()) {
      askAhead(tool.next_sibling());
      if (tool.type() == pugi::node_element) readTool(tool, m_categoryNames.size() - 1);
    }
  }
}

void PnXmlPipeRuleCatalog::readTool(const pugi::xml_node& tool, std::size_t category) {
  const ToolParts parts(tool);
  const Queries& query = queries();
  bool failed = false;
  const pugi::xml_node id = checked(parts.id, query.itemId, kToolIdStringId, m_path, failed);
  if (failed) return;
  const pugi::xml_node name = checked(parts.name, query.itemName, kToolNameStringId, m_path, failed);
  if (!name) {
    // A tool without a name cannot be offered: it is left out, and the user is told.
    if (!failed) reportCatalogProblem(kToolNameStringId, m_path);
    return;
  }
  Entry entry;
  entry.macro = checked(parts.macro, query.macro, kMacroStringId, m_path, failed);
  if (failed) return;
  entry.domain = checked(parts.domain, query.domain, kDomainStringId, m_path, failed);
  if (failed) return;
  entry.resource = checked(parts.resource, query.resource, kResourceStringId, m_path, failed);
  if (failed) return;
  entry.params = checked(parts.params, query.params, kParamsStringId, m_path, failed);
  if (failed) return;
  // The tool's texts are taken on first lookup, from its module as read now.
  if (entry.resource) {
    const char* module = entry.resource.attribute("Module").value();
    if (m_readModule != module) {
      m_readModule = module;
      PnRuleContent::readModule(winFromUtf8(module));
    }
  }
  entry.category = category;
  const char* number = nullptr;
  const std::wstring* text = nameText(name, number);
  entry.name = text != nullptr ? m_index->keep(*text) : m_index->keepUtf8(number);
  if (id) entry.id = m_index->keepUtf8(id.attribute("idValue").value());
  m_entries.push_back(std::move(entry));
}

const std::wstring* PnXmlPipeRuleCatalog::nameText(const pugi::xml_node& item, const char*& number) {
  // Names come from one module or a few: its table is found when it changes.
  if (const char* source = item.attribute("src").value(); m_nameSource != source) {
    m_nameSource = source;
    m_nameTable = PnRuleContent::moduleTable(winFromUtf8(source));
  }
  number = item.attribute("resource").value();
  return PnRuleContent::tableText(m_nameTable, number);
}

const PnXmlPipeRuleTransient& PnXmlPipeRuleCatalog::record(std::size_t at) {
  Entry& entry = m_entries[at];
  if (entry.record != nullptr) return *entry.record;
  auto record = std::make_unique<PnXmlPipeRuleTransient>();
  record->category = m_categoryNames[entry.category];
  record->name = std::wstring(entry.name);
  record->id = std::wstring(entry.id);
  if (const pugi::xml_node& macro = entry.macro) {
    record->macro = macroName(macro);
    std::wstring module = attributeText(macro, "module");
    if (!module.empty()) {
      const std::wstring& folder = m_contentFolder;
      for (std::size_t found = module.find(PnRuleContent::kPlaceholder); found != std::wstring::npos;
           found = module.find(PnRuleContent::kPlaceholder, found + folder.size()))
        module.replace(found, std::wcslen(PnRuleContent::kPlaceholder), folder);
      record->module = PnRuleContent::singleSeparators(module);
    }
  }
  if (const pugi::xml_node& domain = entry.domain) {
    const std::wstring text = upper(trimmed(winFromUtf8(domain.child_value())));
    record->domain = text == L"PIPE" ? 1 : text == L"STRUCTURE" ? 2 : 0;
  }
  const std::wstring module = entry.resource ? attributeText(entry.resource, "Module") : std::wstring();
  // A tool without parameters is a rule that needs none: it is kept.
  for (const pugi::xml_node& parameter : entry.params.children())
    if (parameter.type() == pugi::node_element) readParameter(parameter, module, record->parameters);
  entry.record = std::move(record);
  return *entry.record;
}

void PnXmlPipeRuleCatalog::index() {
  m_index->byId.reserve(m_entries.size());
  m_index->byName.reserve(m_entries.size());
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (!m_entries[i].id.empty()) m_index->byId.emplace(m_entries[i].id, i);  // the first record wins
    m_index->byName.emplace(m_entries[i].name, i);
  }
}

const PnXmlPipeRuleTransient* PnXmlPipeRuleCatalog::findById(const std::wstring& id) {
  load(false);
  const auto found = m_index->byId.find(id);
  return found == m_index->byId.end() ? nullptr : &record(found->second);
}

const PnXmlPipeRuleTransient* PnXmlPipeRuleCatalog::findByName(const std::wstring& name) {
  load(false);
  const auto found = m_index->byName.find(name);
  return found == m_index->byName.end() ? nullptr : &record(found->second);
}

// The scans below compare the entries' texts so that only the record found is made.
const PnXmlPipeRuleTransient* PnXmlPipeRuleCatalog::findByCategory(const std::wstring& category) {
  load(false);
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_categoryNames[m_entries[i].category] == category) return &record(i);
  return nullptr;
}

const PnXmlPipeRuleTransient* PnXmlPipeRuleCatalog::findByMacro(const std::wstring& macro) {
  load(false);
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (macroName(m_entries[i].macro) == macro) return &record(i);
  return nullptr;
}
