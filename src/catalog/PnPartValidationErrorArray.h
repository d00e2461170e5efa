// PnPartValidationErrorArray.h — the findings of one part family's validation, in the order the checks made them.
#pragma once
#include <vector>

#include "catalog/PnPartValidationError.h"

// Owned by whoever validates a family; the checks only append. The read operations answer
// copies: an index at or past the end gives a default entry (code 0, its message the
// catalogue's), a negative one raises the invalid-argument exception.
class PnPartValidationErrorArray {
public:
  void append(const PnPartValidationError& entry) { m_entries.push_back(entry); }
  // Removes the entry at the index; an index outside the array raises.
  void removeAt(int index);
  void removeAll() { m_entries.clear(); }
  int getCount() const { return static_cast<int>(m_entries.size()); }
  bool isEmpty() const { return m_entries.empty(); }

  PnPartValidationError getAt(int index) const;
  EvRmCString getMessageAt(int index) const;
  int getSeverityAt(int index) const;
  std::int32_t getCodeAt(int index) const;

  const std::vector<PnPartValidationError>& entries() const { return m_entries; }
  std::vector<PnPartValidationError>& entries() { return m_entries; }

private:
  std::vector<PnPartValidationError> m_entries;
};
