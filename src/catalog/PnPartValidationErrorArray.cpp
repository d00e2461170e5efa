// PnPartValidationErrorArray.cpp — reading the findings of a validation by position.
#include "catalog/PnPartValidationErrorArray.h"

#include "ev/PnInvalidArgException.h"

// Removes and reads findings by position. The three single-value readers go through getAt and so
// share its handling of indexes, while removeAt also rejects an index at the end.
void PnPartValidationErrorArray::removeAt(int index) {
  if (index < 0 || index >= getCount()) throw PnInvalidArgException("validation error index out of range");
  m_entries.erase(m_entries.begin() + index);
}

PnPartValidationError PnPartValidationErrorArray::getAt(int index) const {
  if (index < 0) throw PnInvalidArgException("negative validation error index");
  return index < getCount() ? m_entries[static_cast<std::size_t>(index)] : PnPartValidationError();
}

// The standard text is filled in on the copy, so the stored entry keeps its empty text.
EvRmCString PnPartValidationErrorArray::getMessageAt(int index) const { return getAt(index).getMessage(); }

int PnPartValidationErrorArray::getSeverityAt(int index) const { return getAt(index).getSeverity(); }

std::int32_t PnPartValidationErrorArray::getCodeAt(int index) const { return getAt(index).getCode(); }
