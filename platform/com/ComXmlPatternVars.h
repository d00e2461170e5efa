// ComXmlPatternVars.h — named text values that node-selection patterns refer to.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The values a selection pattern compares against. A pattern names a value as {name};
// the value itself never becomes pattern text, so quotes or brackets in catalog text
// cannot change what a pattern selects.
class ComXmlPatternVars {
public:
  using Entry = std::pair<std::wstring, std::wstring>;

  ComXmlPatternVars() = default;
  ComXmlPatternVars(std::initializer_list<Entry> entries);

  // Binds name to value, replacing an earlier value of that name.
  ComXmlPatternVars& set(const std::wstring& name, const std::wstring& value);
  const std::vector<Entry>& entries() const { return m_entries; }

private:
  std::vector<Entry> m_entries;
};
