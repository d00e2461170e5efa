// PnvEnumValueList.h — the value list of an enumeration attribute: values and their texts.
#pragma once
#include <map>
#include <string>
#include <vector>

// Each value of an enumeration names the resource id of its display text in the
// resource module given by the module key. The values are offered in the order they were
// added (an enumeration need not list its values in numeric order).
class PnvEnumValueList {
public:
  PnvEnumValueList() = default;
  explicit PnvEnumValueList(std::wstring moduleKey) : m_moduleKey(std::move(moduleKey)) {}

  // A value added again keeps its place and takes the new text.
  void addValue(int value, int resourceId) {
    if (m_values.insert_or_assign(value, resourceId).second) m_order.push_back(value);
  }
  bool hasValue(int value) const { return m_values.count(value) != 0; }
  // The resource id of a value's text; 0 for a value the list does not hold.
  int resourceIdOf(int value) const {
    auto it = m_values.find(value);
    return it == m_values.end() ? 0 : it->second;
  }
  int count() const { return static_cast<int>(m_values.size()); }
  const std::map<int, int>& values() const { return m_values; }
  // The values in the order they were added.
  const std::vector<int>& order() const { return m_order; }
  const std::wstring& moduleKey() const { return m_moduleKey; }

private:
  std::wstring m_moduleKey;
  std::map<int, int> m_values;
  std::vector<int> m_order;
};
