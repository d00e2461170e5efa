// PnDataList.h — a list column of a catalog table: candidate values and a range.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"

class PnDataField;

// A constant list (allowed values) or a range (values with a minimum, a maximum and a
// default). All elements describe one column, so the first element's header names it.
// The list owns its elements and its three range fields.
class PnDataList {
public:
  PnDataList() = default;
  PnDataList(const PnDataList&) = delete;
  PnDataList& operator=(const PnDataList&) = delete;
  virtual ~PnDataList();

  // Deletes every element and the range fields and resets the cursors.
  void clear();
  void appendElement(PnDataField* field);
  // Inserts the element before the index, which must lie below the count; an index
  // outside raises the invalid-argument exception (the list then does not own the field).
  void insertElementAt(int index, PnDataField* field);
  // Deletes the element at the index; an index outside raises the invalid-argument exception.
  void removeElementAt(int index);
  // Deletes and removes the element that is this very object (not an equal value);
  // false when the list does not hold it.
  bool removeElement(const PnDataField* field);
  int getElementCount() const { return static_cast<int>(m_elements.size()); }
  // The element at an index; an index outside raises the invalid-argument exception.
  PnDataField* getElementAt(int index) const;
  // The element that names the column; null for an empty list.
  PnDataField* getFirstElement() const { return m_elements.empty() ? nullptr : m_elements.front(); }
  const std::vector<PnDataField*>& elements() const { return m_elements; }

  std::int64_t getCursor() const { return m_cursor; }
  // The element at the cursor when the cursor is valid, else the first; null for an
  // empty list.
  PnDataField* getCurrentElement() const;
  // The position of the element (by identity), else 0; -1 for an empty list.
  void setCursorToElement(const PnDataField* field);
  // The index when it is below the count, else 0; -1 for an empty list.
  void setCursor(std::int64_t index);
  // The selected index, stored back as 0 when out of range and -1 for an empty list.
  int getSelected();
  void setSelected(int index);

  EvRmCString getContextName() const;
  // The header index and context id of the first element; -1 for an empty list or an
  // element without a header.
  int getFirstItemIndex() const;
  int getFirstItemContext() const;
  bool containsValue(const PnDataField* field) const;
  // Appends to the target, in the source's order, each source value the target holds no
  // equal of (PnDataField::isSameValue: doubles within the point tolerance, texts without
  // case) as a new field sharing the source value's header. True.
  static bool mergeValues(const PnDataList& source, PnDataList& target);

  PnDataField* getMaxField() const { return m_maxField; }
  PnDataField* getMinField() const { return m_minField; }
  PnDataField* getDefaultField() const { return m_defaultField; }
  // Each setter deletes the field it replaces unless it is the same pointer.
  void setMaxField(PnDataField* field) { replace(m_maxField, field); }
  void setMinField(PnDataField* field) { replace(m_minField, field); }
  void setDefaultField(PnDataField* field) { replace(m_defaultField, field); }
  // Makes minimum, maximum and default deep copies of the field while the list has
  // none of the three; otherwise, or for a null field, nothing.
  void initRange(const PnDataField* field);

private:
  static void replace(PnDataField*& slot, PnDataField* field);

  std::int64_t m_cursor = -1;
  int m_selected = -1;
  std::vector<PnDataField*> m_elements;
  PnDataField* m_maxField = nullptr;
  PnDataField* m_minField = nullptr;
  PnDataField* m_defaultField = nullptr;
};
