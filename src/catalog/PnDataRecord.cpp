// PnDataRecord.cpp — an ordered array of catalog fields that owns them.
#include "catalog/PnDataRecord.h"

#include "catalog/PnDataField.h"
#include "catalog/PnDataSlotPool.h"

namespace {
// Records own their fields and take their own memory from this pool, whose slots have exactly the
// size of a record. The destructor and clear delete the fields, while the base class manages only
// the array of pointers.
constexpr PnDataSlotPool kRecordSlots(sizeof(PnDataRecord));
}  // namespace

void* PnDataRecord::operator new(std::size_t size) { return kRecordSlots.allocate(size); }

void PnDataRecord::operator delete(void* memory, std::size_t size) noexcept { kRecordSlots.release(memory, size); }

void PnDataRecord::allocateMany(void** storage, std::size_t count) {
  kRecordSlots.allocateMany(sizeof(PnDataRecord), storage, count);
}

PnDataRecord::~PnDataRecord() {
  for (PnDataField* field : fields()) delete field;
}

// The fields go first, because removeAll drops the pointers without deleting what they point at.
void PnDataRecord::clear() {
  for (PnDataField* field : fields()) delete field;
  removeAll();
  m_shapeTag = 0;
  m_tagFlag = false;
  m_tagIndex = -1;
}

bool PnDataRecord::findFieldByType(int contextId, PnDataField*& field) const {
  for (PnDataField* candidate : fields()) {
    if (candidate == nullptr || candidate->getContextId() != contextId) continue;
    field = candidate;
    return true;
  }
  return false;
}

// Fields may share a context id and differ by index: with (5,0) and (5,1), asking for 5 and 1
// gives the second, while findFieldByType gives the first.
bool PnDataRecord::findFieldByTypeAndIndex(int contextId, int index, PnDataField*& field) const {
  for (PnDataField* candidate : fields()) {
    if (candidate == nullptr || candidate->getContextId() != contextId || candidate->getIndex() != index) continue;
    field = candidate;
    return true;
  }
  return false;
}

// The destination is not cleared first. Null entries are skipped, so positions can shift: a field,
// a null and a field append two.
bool PnDataRecord::copyTo(PnDataRecord* destination) const {
  if (destination == nullptr) return false;
  // By position up to the count at entry, so a copy into this record itself ends.
  const int count = getFieldCount();
  for (int i = 0; i < count; ++i) {
    if (PnDataField* field = getFieldAt(i)) destination->appendField(new PnDataField(*field));
  }
  return true;
}
