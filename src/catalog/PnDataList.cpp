// PnDataList.cpp — a list column of a catalog table: candidate values and a range.
#include "catalog/PnDataList.h"

#include "catalog/PnDataEditEpoch.h"
#include "catalog/PnDataField.h"
#include "ev/PnInvalidArgException.h"

namespace {
// Lists grow their arrays in blocks of this many elements.
constexpr std::size_t kGrowStep = 100;
}  // namespace

PnDataList::~PnDataList() { clear(); }

void PnDataList::clear() {
  for (PnDataField* field : m_elements) delete field;
  // Swapping with a temporary gives the array's memory back too, which vector::clear would not
  // promise. The next append then starts again from a fresh block.
  std::vector<PnDataField*>().swap(m_elements);
  delete m_maxField;
  delete m_minField;
  delete m_defaultField;
  // The nulls keep a second clear, such as the one in the destructor, from deleting the range
  // fields twice, and let initRange fill them again.
  m_maxField = m_minField = m_defaultField = nullptr;
  m_cursor = -1;
  m_selected = -1;
  PnDataEditEpoch::bump();
}

// The list owns the field from here on and deletes it on removal or in clear.
void PnDataList::appendElement(PnDataField* field) {
  // Memory is reserved only when the array is full: the first append asks for 100 places, the
  // 101st for 200.
  if (m_elements.size() == m_elements.capacity()) m_elements.reserve(m_elements.capacity() + kGrowStep);
  m_elements.push_back(field);
  PnDataEditEpoch::bump();
}

// The index must name an existing element, so an empty list can be filled only through
// appendElement. Cursor and selection are plain positions and keep their numbers here.
void PnDataList::insertElementAt(int index, PnDataField* field) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_elements.size())
    throw PnInvalidArgException("list index out of range");
  m_elements.insert(m_elements.begin() + index, field);
  PnDataEditEpoch::bump();
}

bool PnDataList::removeElement(const PnDataField* field) {
  for (std::size_t i = 0; i < m_elements.size(); ++i) {
    // A null argument matches nothing, even if the list holds a null entry.
    if (field == nullptr || m_elements[i] != field) continue;
    // This deletes the object the argument points to, so the caller must not use that pointer
    // after a true answer.
    removeElementAt(static_cast<int>(i));
    return true;
  }
  return false;
}

void PnDataList::removeElementAt(int index) {
  // getElementAt checks the range and throws before anything is deleted, so the erase below runs
  // only with a valid index.
  delete getElementAt(index);
  m_elements.erase(m_elements.begin() + index);
  PnDataEditEpoch::bump();
}

PnDataField* PnDataList::getElementAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_elements.size())
    throw PnInvalidArgException("list index out of range");
  return m_elements[static_cast<std::size_t>(index)];
}

void PnDataList::setCursorToElement(const PnDataField* field) {
  if (m_elements.empty()) {
    m_cursor = -1;
    return;
  }
  // Position 0 is set first and stands when the search finds nothing.
  m_cursor = 0;
  for (std::size_t i = 0; i < m_elements.size(); ++i) {
    if (m_elements[i] == field) {
      m_cursor = static_cast<std::int64_t>(i);
      return;
    }
  }
}

void PnDataList::setCursor(std::int64_t index) {
  const auto count = static_cast<std::int64_t>(m_elements.size());
  if (count == 0) {
    m_cursor = -1;
    return;
  }
  // With three elements, 2 is kept, while 3 or -1 becomes 0.
  m_cursor = (index >= 0 && index < count) ? index : 0;
}

PnDataField* PnDataList::getCurrentElement() const {
  if (m_elements.empty()) return nullptr;
  // The cursor is checked again here because appending and removing do not adjust it. A cursor of
  // 4 in a list that has shrunk to three elements yields the first element, and the stored cursor
  // stays 4.
  if (m_cursor >= 0 && m_cursor < static_cast<std::int64_t>(m_elements.size()))
    return m_elements[static_cast<std::size_t>(m_cursor)];
  return m_elements.front();
}

int PnDataList::getFirstItemIndex() const {
  const PnDataField* first = getFirstElement();
  return first != nullptr && first->getHeader() != nullptr ? first->getHeader()->getIndex() : -1;
}

int PnDataList::getFirstItemContext() const {
  const PnDataField* first = getFirstElement();
  return first != nullptr && first->getHeader() != nullptr ? first->getHeader()->getContextId() : -1;
}

int PnDataList::getSelected() {
  const int count = getElementCount();
  if (count == 0) {
    m_selected = -1;
  } else if (m_selected < 0 || m_selected >= count) {
    m_selected = 0;
  }
  return m_selected;
}

void PnDataList::setSelected(int index) {
  const int count = getElementCount();
  if (count == 0) {
    m_selected = -1;
    return;
  }
  m_selected = (index >= 0 && index < count) ? index : 0;
}

EvRmCString PnDataList::getContextName() const {
  const PnDataField* first = getFirstElement();
  if (first == nullptr || first->getHeader() == nullptr) return {};
  return first->getHeader()->getContextName();
}

bool PnDataList::containsValue(const PnDataField* field) const {
  for (const PnDataField* element : m_elements) {
    if (element != nullptr && element->isSameValue(field)) return true;
  }
  return false;
}

bool PnDataList::mergeValues(const PnDataList& source, PnDataList& target) {
  // Each value is checked against the target as it grows, so a value that occurs twice in the
  // source is added once.
  for (const PnDataField* value : source.m_elements)
    if (value != nullptr && !target.containsValue(value)) target.appendElement(new PnDataField(*value));
  return true;
}

void PnDataList::initRange(const PnDataField* field) {
  // One range field already set is enough to stop here: a list with only a maximum gets no minimum
  // or default.
  if (field == nullptr || m_maxField || m_minField || m_defaultField) return;
  m_minField = new PnDataField;
  m_maxField = new PnDataField;
  m_defaultField = new PnDataField;
  field->copyTo(m_minField);
  field->copyTo(m_maxField);
  field->copyTo(m_defaultField);
}

void PnDataList::replace(PnDataField*& slot, PnDataField* field) {
  // Without this test, setting the same pointer again would delete the field and then keep the
  // dangling pointer.
  if (slot == field) return;
  delete slot;
  slot = field;
}
