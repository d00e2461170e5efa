// PnDataRecordDfExt.cpp — a plain ordered array of catalog fields that owns none of them.
#include "catalog/PnDataRecordDfExt.h"

#include "catalog/PnDataEditEpoch.h"
#include "catalog/PnDataField.h"
#include "ev/PnInvalidArgException.h"

namespace {
// Records grow their arrays in blocks of this many elements.
constexpr std::size_t kGrowStep = 100;
}  // namespace

void PnDataRecordDfExt::removeAll() {
  // Swapping with an empty temporary releases the storage too; clearing the vector would keep its
  // capacity.
  FieldArray().swap(m_fields);
  PnDataEditEpoch::bump();
}

std::size_t PnDataRecordDfExt::checked(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_fields.size())
    throw PnInvalidArgException("record index out of range");
  return static_cast<std::size_t>(index);
}

void PnDataRecordDfExt::reserveStep() {
  // Growing only when full keeps the step in force: a full array of 100 gets room for 200, and the
  // following push_back or insert does not reallocate.
  if (m_fields.size() == m_fields.capacity()) m_fields.reserve(m_fields.capacity() + kGrowStep);
}

PnDataField* PnDataRecordDfExt::getFieldAt(int index) const { return m_fields[checked(index)]; }

// The replaced pointer is neither deleted nor returned; a caller that still needs it must fetch it
// first.
void PnDataRecordDfExt::setFieldAt(int index, PnDataField* field) {
  m_fields[checked(index)] = field;
  PnDataEditEpoch::bump();
}

void PnDataRecordDfExt::reserveFields(int count) {
  // Zero or less is ignored, since a negative count would convert to a huge size. The contents do
  // not change, so the epoch is not moved.
  if (count > 0) m_fields.reserve(static_cast<std::size_t>(count));
}

void PnDataRecordDfExt::appendField(PnDataField* field) {
  reserveStep();
  m_fields.push_back(field);
  PnDataEditEpoch::bump();
}

void PnDataRecordDfExt::appendFields(std::span<PnDataField* const> fields) {
  if (fields.empty()) return;
  // With 95 fields, room for 100 and 120 to add, capacity steps to 200 (105 free) and then 300
  // (205 free). Reserving may move the array, so the span must not point into it.
  if (m_fields.capacity() - m_fields.size() < fields.size()) {
    // The array grows in the steps appendField takes, to at least the room needed.
    std::size_t capacity = m_fields.capacity();
    while (capacity - m_fields.size() < fields.size()) capacity += kGrowStep;
    m_fields.reserve(capacity);
  }
  for (PnDataField* field : fields) m_fields.push_back(field);
  PnDataEditEpoch::bump();
}

void PnDataRecordDfExt::insertFieldAt(int index, PnDataField* field) {
  if (index < 0) throw PnInvalidArgException("record index out of range");
  if (static_cast<std::size_t>(index) >= m_fields.size()) {
    // With 3 fields, index 7 lands at position 3. appendField moves the epoch itself, hence the
    // early return.
    appendField(field);
    return;
  }
  reserveStep();
  m_fields.insert(m_fields.begin() + index, field);
  PnDataEditEpoch::bump();
}

PnDataField* PnDataRecordDfExt::detachFieldAt(int index) {
  PnDataField* field = m_fields[checked(index)];
  // Later fields move down by one, so a loop that detaches while counting upwards would skip the
  // next field.
  m_fields.erase(m_fields.begin() + index);
  PnDataEditEpoch::bump();
  return field;
}

PnDataField* findFieldByContextId(const PnDataRecordDfExt& record, int contextId) {
  // The header is tested before the context id is asked for, so fields without a header are passed
  // over.
  for (PnDataField* field : record.fields())
    if (field != nullptr && field->getHeader() != nullptr && field->getContextId() == contextId) return field;
  return nullptr;
}
