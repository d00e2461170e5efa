// PnCorvelScriptParamMap.h — the rule parameters of one kind, ordered by key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "ox/OxadErrorStatus.h"
#include "pnv/PnRuleParameter.h"

class OxDbDwgFiler;

// One typed map of a rule parameter set: every entry has the map's kind and is found by
// its key (compared exactly). Iteration is in key order. The map files itself with its
// owner's object version: a count, then each entry's record.
class PnCorvelScriptParamMap {
public:
  explicit PnCorvelScriptParamMap(int kind = PnRuleParameterKind::eText) : m_kind(kind) {}
  virtual ~PnCorvelScriptParamMap() = default;
  PnCorvelScriptParamMap(const PnCorvelScriptParamMap&) = default;
  PnCorvelScriptParamMap& operator=(const PnCorvelScriptParamMap&) = default;
  PnCorvelScriptParamMap(PnCorvelScriptParamMap&&) noexcept = default;
  PnCorvelScriptParamMap& operator=(PnCorvelScriptParamMap&&) noexcept = default;

  using Entries = std::map<std::wstring, PnRuleParameter>;
  using const_iterator = Entries::const_iterator;

  int kind() const { return m_kind; }
  std::size_t size() const { return m_entries.size(); }
  bool isEmpty() const { return m_entries.empty(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }

  // Null when the key has no entry.
  const PnRuleParameter* find(const std::wstring& key) const;
  PnRuleParameter* find(const std::wstring& key);
  // The key's entry; a new one of the map's kind, named with the key, when it has none.
  PnRuleParameter& findOrAdd(const std::wstring& key);
  bool remove(const std::wstring& key) { return m_entries.erase(key) != 0; }
  void clear() { m_entries.clear(); }
  // Removes every entry of the category; answers how many went.
  std::size_t clearCategory(int category);
  // Copies the entries of the category from `other` (replacing entries of the same key);
  // they take this map's kind.
  void copyCategory(const PnCorvelScriptParamMap& other, int category);

  bool operator==(const PnCorvelScriptParamMap& other) const {
    return m_kind == other.m_kind && m_entries == other.m_entries;
  }

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer, std::int16_t version) const;
  // Replaces the entries by the record's. The count is checked against the data left
  // before anything is made; on any error the map keeps the entries it had.
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer, std::int16_t version);

private:
  int m_kind;
  Entries m_entries;
};
