// PnXmlPipeRuleCatalog.h — the rule catalog of the content folder, read once per process.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/PnXmlPipeRuleTransient.h"

namespace pugi {
class xml_node;
}

// The catalog file lists the rules that rule sets can add: categories of tools, each with
// its id, name, script, domain and parameter definitions. The first lookup reads the file;
// records stay until a forced reload. A missing catalog element, a category without tools
// or a tool without a name is reported through the message service and read past.
// Display texts are string numbers of string-table
// modules named by plain file names in the content folder; without one the number's text
// is used.
class PnXmlPipeRuleCatalog {
public:
  static constexpr const wchar_t* kFileName = L"TRNPipeRules.xml";
  static constexpr int kTitleStringId = 2206;
  static constexpr int kMissingFileStringId = 1218;
  // Problems met while reading: message kind and texts (each followed by the path).
  static constexpr int kMessageKind = 4;
  static constexpr int kNoCatalogStringId = 2108;
  static constexpr int kCategoryStringId = 2109;
  static constexpr int kCategoryNameStringId = 2110;
  static constexpr int kDomainStringId = 2111;
  static constexpr int kToolNameStringId = 2112;
  static constexpr int kMacroStringId = 2113;
  static constexpr int kParamsStringId = 2114;
  static constexpr int kResourceStringId = 2115;
  static constexpr int kToolIdStringId = 2116;
  static constexpr int kNoToolsStringId = 2117;

  static PnXmlPipeRuleCatalog& instance();
  PnXmlPipeRuleCatalog();
  ~PnXmlPipeRuleCatalog();

  const std::vector<PnXmlPipeRuleTransient>& load(bool force = false);
  const PnXmlPipeRuleTransient* findById(const std::wstring& id);
  const PnXmlPipeRuleTransient* findByName(const std::wstring& name);
  const PnXmlPipeRuleTransient* findByCategory(const std::wstring& category);
  const PnXmlPipeRuleTransient* findByMacro(const std::wstring& macro);
  // "BOOL" 1, "INT" 2, "DOUBLE" 3, "STRING" 4, "POINT3D" 5 (any case); 0 otherwise.
  static int parseDataType(const std::wstring& dataType);

  const std::wstring& path() const { return m_path; }
  void setPath(const std::wstring& path) { m_path = path; }
  // How often the file was read (a lookup after the first reads nothing).
  int readCount() const { return m_reads; }

private:
  struct Document;
  void read();
  // Appends the tool's record, unless the tool has no name or a query of it fails.
  void readTool(const pugi::xml_node& tool, const std::wstring& categoryName);
  void index();

  std::wstring m_path;
  std::wstring m_contentFolder;
  std::unique_ptr<Document> m_document;
  std::vector<PnXmlPipeRuleTransient> m_records;
  std::unordered_map<std::wstring, std::size_t> m_byId;
  std::unordered_map<std::wstring, std::size_t> m_byName;
  int m_reads = 0;
};

// Sets the reader's path to the content folder's catalog; true when that file exists.
bool getRuleCatalogPath(PnXmlPipeRuleCatalog& reader);
