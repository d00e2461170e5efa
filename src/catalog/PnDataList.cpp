// PnDataList.cpp — a list column of a catalog table: candidate values and a range.
#include "catalog/PnDataList.h"

#include <algorithm>
#include <cmath>

#include "catalog/PnDataEditEpoch.h"
#include "catalog/PnDataField.h"
#include "ev/PnInvalidArgException.h"
#include "ox/OxGeTol.h"
#include "parts/PnNetworkUtils.h"

namespace {
// Lists grow their arrays in blocks of this many elements.
constexpr std::size_t kGrowStep = 100;
}  // namespace

PnDataList::~PnDataList() { clear(); }

void PnDataList::clear() {
  for (PnDataField* field : m_elements) delete field;
  std::vector<PnDataField*>().swap(m_elements);
  delete m_maxField;
  delete m_minField;
  delete m_defaultField;
  m_maxField = m_minField = m_defaultField = nullptr;
  m_cursor = -1;
  m_selected = -1;
  PnDataEditEpoch::bump();
}

void PnDataList::appendElement(PnDataField* field) {
  if (m_elements.size() == m_elements.capacity()) m_elements.reserve(m_elements.capacity() + kGrowStep);
  m_elements.push_back(field);
  PnDataEditEpoch::bump();
}

void PnDataList::insertElementAt(int index, PnDataField* field) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_elements.size())
    throw PnInvalidArgException("list index out of range");
  m_elements.insert(m_elements.begin() + index, field);
  PnDataEditEpoch::bump();
}

bool PnDataList::removeElement(const PnDataField* field) {
  for (std::size_t i = 0; i < m_elements.size(); ++i) {
    if (field == nullptr || m_elements[i] != field) continue;
    removeElementAt(static_cast<int>(i));
    return true;
  }
  return false;
}

void PnDataList::removeElementAt(int index) {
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
  m_cursor = (index >= 0 && index < count) ? index : 0;
}

PnDataField* PnDataList::getCurrentElement() const {
  if (m_elements.empty()) return nullptr;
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
  for (const PnDataField* value : source.m_elements)
    if (value != nullptr && !target.containsValue(value)) target.appendElement(new PnDataField(*value));
  return true;
}

void PnDataList::initRange(const PnDataField* field) {
  if (field == nullptr || m_maxField || m_minField || m_defaultField) return;
  m_minField = new PnDataField;
  m_maxField = new PnDataField;
  m_defaultField = new PnDataField;
  field->copyTo(m_minField);
  field->copyTo(m_maxField);
  field->copyTo(m_defaultField);
}

void PnDataList::replace(PnDataField*& slot, PnDataField* field) {
  if (slot == field) return;
  delete slot;
  slot = field;
}

// --- Size lookups. -------------------------------------------------------------------------------

bool PnDataList::isSameValue(const PnDataField* a, const PnDataField* b) { return a != nullptr && a->isSameValue(b); }

int PnDataList::findItem(const PnDataField* field) {
  if (m_elements.empty()) {
    m_cursor = -1;
    return 0;
  }
  const auto equal = std::find_if(m_elements.begin(), m_elements.end(),
                                  [field](const PnDataField* element) { return isSameValue(element, field); });
  m_cursor = equal == m_elements.end() ? 0 : equal - m_elements.begin();
  return getElementCount();
}

bool PnDataList::findNearestItem(double value, const PnDataField* unitField, PnDataField*& item) const {
  item = nullptr;
  if (m_elements.empty()) return false;
  const double scale = unitField != nullptr ? PnNetworkUtils::getUnitsScaleToDrawing(nullptr, unitField) : 1.0;
  auto at = [&](std::size_t i) { return m_elements[i] != nullptr ? m_elements[i]->getDoubleValue() * scale : 0.0; };
  const std::size_t count = m_elements.size();
  if (value < at(0)) {
    item = m_elements.front();
    return true;
  }
  for (std::size_t i = 0; i < count; ++i)
    if (std::abs(at(i) - value) <= OxGeContext::gTol.equalPoint()) {
      item = m_elements[i];
      return true;
    }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const double a = at(i);
    const double b = at(i + 1);
    if ((a < value && value < b) || (b < value && value < a)) {
      item = std::abs(value - a) < std::abs(value - b) ? m_elements[i] : m_elements[i + 1];
      return true;
    }
  }
  // Beyond the values (above the last of a rising list): the nearest one, the later on a tie.
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < count; ++i)
    if (std::abs(at(i) - value) <= std::abs(at(nearest) - value)) nearest = i;
  item = m_elements[nearest];
  return true;
}
