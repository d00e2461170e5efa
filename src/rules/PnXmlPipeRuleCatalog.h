// PnXmlPipeRuleCatalog.h — the rule catalog of the content folder, read once per process.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/PnXmlPipeRuleTransient.h"

// The catalog file lists the rules that rule sets can add: categories of tools, each with
// its id, name, script, domain and parameter definitions. The first lookup reads the file;
// records stay until a forced reload. Display texts are string numbers of string-table
// modules named by plain file names in the content folder; without one the number's text
// is used.
class PnXmlPipeRuleCatalog {
public:
  static constexpr const wchar_t* kFileName = L"TRNPipeRules.xml";
  static constexpr int kTitleStringId = 2206;
  static constexpr int kMissingFileStringId = 1218;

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
  void index();

  std::wstring m_path;
  std::unique_ptr<Document> m_document;
  std::vector<PnXmlPipeRuleTransient> m_records;
  std::unordered_map<std::wstring, std::size_t> m_byId;
  std::unordered_map<std::wstring, std::size_t> m_byName;
  int m_reads = 0;
};

// Sets the reader's path to the content folder's catalog; true when that file exists.
bool getRuleCatalogPath(PnXmlPipeRuleCatalog& reader);
