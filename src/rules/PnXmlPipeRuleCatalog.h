// PnXmlPipeRuleCatalog.h — the rule catalog of the content folder, read once per process.
#pragma once
#include <memory>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "rules/PnXmlPipeRuleTransient.h"

namespace pugi {
class xml_node;
}
class WinResourceLibrary;

// The catalog file lists the rules that rule sets can add: categories of tools, each with
// its id, name, script, domain and parameter definitions. The first lookup reads the file;
// records stay until a forced reload. A missing catalog element, a category without tools
// or a tool without a name is reported through the message service and read past.
// Reading checks every tool and indexes it by id and name; a tool's full record (script,
// domain, typed parameters and their display texts) is made from the parsed file on its
// first lookup, since a session uses a few of the catalog's tools.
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

  // The records of the catalog as read: counted at once, each made when first reached.
  // Valid until the next forced reload.
  class Records {
  public:
    class Iterator {
    public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = PnXmlPipeRuleTransient;
      using difference_type = std::ptrdiff_t;
      using pointer = const PnXmlPipeRuleTransient*;
      using reference = const PnXmlPipeRuleTransient&;
      Iterator() = default;
      Iterator(PnXmlPipeRuleCatalog* catalog, std::size_t at) : m_catalog(catalog), m_at(at) {}
      reference operator*() const { return m_catalog->record(m_at); }
      pointer operator->() const { return &m_catalog->record(m_at); }
      Iterator& operator++() {
        ++m_at;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++m_at;
        return before;
      }
      bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
      PnXmlPipeRuleCatalog* m_catalog = nullptr;
      std::size_t m_at = 0;
    };

    explicit Records(PnXmlPipeRuleCatalog& catalog) : m_catalog(&catalog) {}
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const PnXmlPipeRuleTransient& operator[](std::size_t at) const { return m_catalog->record(at); }
    Iterator begin() const { return {m_catalog, 0}; }
    Iterator end() const { return {m_catalog, size()}; }

  private:
    PnXmlPipeRuleCatalog* m_catalog;
  };

  static PnXmlPipeRuleCatalog& instance();
  PnXmlPipeRuleCatalog();
  ~PnXmlPipeRuleCatalog();

  Records load(bool force = false);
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

  // How many records were made so far (the rest are made on first lookup).
  std::size_t madeCount() const;

private:
  struct Document;
  struct Entry;
  void read();
  // Lists the tool, unless it has no name or a query of it fails.
  void readTool(const pugi::xml_node& tool, std::size_t category);
  // The display text of a category's or tool's name element, "resource" (set to the number
  // text) from the "src" module: null when the number text itself is the name.
  const std::wstring* nameText(const pugi::xml_node& item, const char*& number);
  void index();
  // The record of the listed tool `at`, made on the first call.
  const PnXmlPipeRuleTransient& record(std::size_t at);

  struct Index;
  std::wstring m_path;
  std::wstring m_contentFolder;
  std::string m_readModule;  // the string-table module the read last made sure of
  std::string m_nameSource;  // the module of the last name read (category or tool), and its table
  const WinResourceLibrary* m_nameTable = nullptr;
  std::unique_ptr<Document> m_document;
  std::vector<std::wstring> m_categoryNames;
  // The entries' id and name texts and the lookup maps of the read; the entries view
  // their texts, so the index outlives them.
  std::unique_ptr<Index> m_index;
  std::vector<Entry> m_entries;
  int m_reads = 0;
};

// Sets the reader's path to the content folder's catalog; true when that file exists.
bool getRuleCatalogPath(PnXmlPipeRuleCatalog& reader);
