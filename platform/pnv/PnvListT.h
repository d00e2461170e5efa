// PnvListT.h — the base module's ordered list of values, the root of its list types.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "ev/PnInvalidArgException.h"

// An ordered list with the base module's list operations: count, entry at an index,
// append and replace. An index outside the list raises the invalid-argument exception.
template <typename T>
class PnvListT {
public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  virtual ~PnvListT() = default;

  int count() const { return static_cast<int>(m_items.size()); }
  bool isEmpty() const { return m_items.empty(); }
  const T& getAt(int index) const { return m_items.at(checked(index)); }
  T& getAt(int index) { return m_items.at(checked(index)); }
  void append(const T& item) { m_items.push_back(item); }
  void append(T&& item) { m_items.push_back(std::move(item)); }
  void replaceAt(int index, const T& item) { m_items.at(checked(index)) = item; }
  void removeAll() { m_items.clear(); }

  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }

private:
  std::size_t checked(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_items.size())
      throw PnInvalidArgException("list index out of range");
    return static_cast<std::size_t>(index);
  }

  std::vector<T> m_items;
};
