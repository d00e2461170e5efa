// ComXmlPatternVars.cpp — named values of selection patterns.
#include "com/ComXmlPatternVars.h"

// Stores the pairs in a vector searched linearly; a name repeated in the initializer list keeps
// its first position but takes its last value.
ComXmlPatternVars::ComXmlPatternVars(std::initializer_list<Entry> entries) {
  for (const auto& [name, value] : entries) set(name, value);
}

ComXmlPatternVars& ComXmlPatternVars::set(const std::wstring& name, const std::wstring& value) {
  for (auto& entry : m_entries) {
    if (entry.first == name) {
      entry.second = value;
      return *this;
    }
  }
  m_entries.emplace_back(name, value);
  return *this;
}
