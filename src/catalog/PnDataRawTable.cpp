// PnDataRawTable.cpp — a part-family table as read: rows, list columns, constants, formulas.
#include "catalog/PnDataRawTable.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <deque>
#include <memory>
#include <set>
#include <unordered_set>

#include "catalog/PnCalcReferences.h"
#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataEditEpoch.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/PnInvalidArgException.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxGeTol.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnGeUtils.h"
#include "win/WinGuid.h"
#include "win/WinNoCase.h"

namespace {

// Throws for a negative index or one past the end. A valid index can still give null, because
// growing inserts leave empty entries, so callers have to test the result.
template <typename T>
T* entryAt(const std::vector<T*>& entries, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
    throw PnInvalidArgException("table index out of range");
  return entries[static_cast<std::size_t>(index)];
}

// The lenient counterpart of entryAt: null stands both for an index out of range and for an empty
// entry, and a caller cannot tell the two apart.
template <typename T>
T* entryOrNull(const std::vector<T*>& entries, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
  return entries[static_cast<std::size_t>(index)];
}

// Inserts at the position, moving later entries up; a position past the end grows the
// array with empty entries before the new one.
template <typename T>
void insertGrowing(std::vector<T*>& entries, int position, T* item) {
  if (position < 0) throw PnInvalidArgException("table position out of range");
  const auto at = static_cast<std::size_t>(position);
  // With 2 entries and position 4, the array first grows to 4 with two empty entries, and the new
  // item then becomes entry 4 of 5. A position equal to the size is a plain append.
  if (at > entries.size()) entries.resize(at, nullptr);
  entries.insert(entries.begin() + position, item);
  PnDataEditEpoch::bump();
}

// Takes the entry out and hands its ownership to the caller. entryAt throws on a bad position
// before anything is erased, so a failed call changes neither the array nor the edit epoch.
template <typename T>
T* takeAt(std::vector<T*>& entries, int position) {
  T* item = entryAt(entries, position);
  entries.erase(entries.begin() + position);
  PnDataEditEpoch::bump();
  return item;
}

// Packs context and index into one map key, the context in the upper 32 bits: context 101 with
// index 2 gives 101 * 2^32 + 2. The casts through the unsigned 32-bit type keep a negative index
// from spreading its sign bits over the context half.
std::uint64_t identityKey(int contextId, int index) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(contextId)) << 32) |
         static_cast<std::uint32_t>(index);
}

bool hasIdentity(const PnDataField* field, int contextId, int index) {
  return field != nullptr && field->getContextId() == contextId && field->getIndex() == index;
}

// A list or range column is identified by its first element. A list without elements therefore has
// no identity, and the identity lookups pass over it.
PnDataField* firstElementOf(const PnDataList* list) { return list ? list->getFirstElement() : nullptr; }

// A null index pointer accepts the first list of the context whatever its index. On a miss the
// output is set to null, whereas findField and findColumnField leave their output as it was.
bool findListColumn(const std::vector<PnDataList*>& lists, int contextId, const int* index, PnDataList*& found) {
  for (PnDataList* list : lists) {
    const PnDataField* first = firstElementOf(list);
    if (first == nullptr || first->getContextId() != contextId) continue;
    if (index != nullptr && first->getIndex() != *index) continue;
    found = list;
    return true;
  }
  found = nullptr;
  return false;
}

void deleteRow(PnDataRecord* row) {
  if (row == nullptr) return;
  row->clear();
  delete row;
}

// A new row of the pattern row's fields (sharing their headers) with the values of `values`
// where it has a field at that position; the row id gets a fresh identifier unless a text
// value of `values` replaces it (making one costs a GUID).
PnDataRecord* newRowLike(const PnDataRecord& pattern, const PnDataRecord* values) {
  auto* row = new PnDataRecord;
  // Values are paired by position, not by identity. With 3 pattern fields and 2 in the value row,
  // the third field keeps the pattern's value.
  const int count = values == nullptr ? 0 : std::min(pattern.getFieldCount(), values->getFieldCount());
  for (int i = 0; i < pattern.getFieldCount(); ++i) {
    const PnDataField* field = pattern.getFieldAt(i);
    auto* duplicate = field ? new PnDataField(*field) : nullptr;
    const PnDataField* value = i < count ? values->getFieldAt(i) : nullptr;
    if (duplicate != nullptr && duplicate->getContextId() == PnContextId::eBasicTableRowId) {
      // The type is tested on the value's header because only a text can serve as the row's
      // identifier. When one is there, copyValueTo below puts it in and no GUID is made.
      const bool replaced = value != nullptr && value->getHeader() != nullptr &&
                            value->getHeader()->getDataType() == PnDataType::eString;
      if (!replaced) duplicate->setStringValue(PnDataRawTable::newIdentifierText());
      duplicate->getHeader()->setDataType(PnDataType::eString);
    }
    if (value != nullptr) value->copyValueTo(duplicate);
    row->appendField(duplicate);
  }
  return row;
}

}  // namespace

PnDataRawTable::PnDataRawTable() : m_columnIterator(this) {}

PnDataRawTable::~PnDataRawTable() { clearContent(); }

// Deletes the rows, lists and fields the table owns and forgets both current rows. The epoch bump
// at the end matters because the finder maps still hold pointers to the deleted fields; it makes
// them count as outdated before the next lookup.
void PnDataRawTable::clearContent() {
  for (PnDataRecord* row : m_rows) deleteRow(row);
  m_rows.clear();
  m_currentRow = -1;
  for (PnDataList* list : m_constListColumns) delete list;
  for (PnDataList* list : m_rangeColumns) delete list;
  m_constListColumns.clear();
  m_rangeColumns.clear();
  for (PnDataField* field : m_calcColumns) delete field;
  for (PnDataField* field : m_constantColumns) delete field;
  m_calcColumns.clear();
  m_constantColumns.clear();
  m_currentRowB = -1;
  m_auxRecord.clear();
  PnDataEditEpoch::bump();
}

// Empties the columns and rows first, then returns the settings of the base table to their start.
// Assignment calls this before it copies, so the base part has to be copied again afterwards.
void PnDataRawTable::reset() {
  clearContent();
  setRelativePathPreference(true);
  PnDataCommonTable::reset();
}

PnDataRecord* PnDataRawTable::getRowAt(int index) const { return entryAt(m_rows, index); }

// Row 0 stands for the whole table: its field count is the number of basic columns. Without rows,
// or with an empty entry at row 0, the table reports no basic columns.
int PnDataRawTable::getBasicColumnCount() const {
  return (m_rows.empty() || m_rows.front() == nullptr) ? 0 : m_rows.front()->getFieldCount();
}

int PnDataRawTable::getColumnCount() const {
  return getBasicColumnCount() + getConstListColumnCount() + getRangeColumnCount() + getConstantColumnCount() +
         getCalcColumnCount();
}

// The list and range accessors throw on a bad index, while the calculated and constant ones below
// answer null for it.
PnDataList* PnDataRawTable::getConstListColumnAt(int index) const { return entryAt(m_constListColumns, index); }
PnDataList* PnDataRawTable::getRangeColumnAt(int index) const { return entryAt(m_rangeColumns, index); }
PnDataField* PnDataRawTable::getCalcColumnAt(int index) const { return entryOrNull(m_calcColumns, index); }
PnDataField* PnDataRawTable::getConstantColumnAt(int index) const { return entryOrNull(m_constantColumns, index); }

// The stored row is checked on reading and not corrected: with 3 rows a stored -1 or 7 reads as
// row 0. A row remembered before others were removed therefore does not lead past the end.
int PnDataRawTable::getCurrentRow() const {
  if (m_rows.empty()) return -1;
  if (m_currentRow < 0 || m_currentRow >= getRowCount()) return 0;
  return m_currentRow;
}

// An index past the last row is ignored and the old one stays. A negative index is stored, and
// getCurrentRow then answers 0 while the table has rows.
void PnDataRawTable::setCurrentRow(int index) {
  if (index < getRowCount()) m_currentRow = index;
}

// Differs from getCurrentRow for a stored row past the end: that answers -1 here and 0 there. An
// unset row answers 0 in both as long as the table has rows.
int PnDataRawTable::getCurrentRowB() const {
  if (m_rows.empty()) return -1;
  if (m_currentRowB < 0) return 0;
  if (m_currentRowB >= getRowCount()) return -1;
  return m_currentRowB;
}

void PnDataRawTable::setCurrentRowB(int index) {
  if (index < getRowCount()) m_currentRowB = index;
}

// Puts the second current row and the selection of each non-empty list or range on the first
// entry. The row kept by setCurrentRow is not touched.
void PnDataRawTable::resetSelections() {
  m_currentRowB = m_rows.empty() ? -1 : 0;
  for (PnDataList* list : m_constListColumns)
    if (list != nullptr && list->getElementCount() > 0) list->setSelected(0);
  for (PnDataList* list : m_rangeColumns)
    if (list != nullptr && list->getElementCount() > 0) list->setSelected(0);
}

// The table has one iterator and hands out a reference to it. Calling this again restarts that
// same object, so a walk still in progress through an earlier reference starts over; nested walks
// need an iterator of their own.
PnDataColumnIterator& PnDataRawTable::iterateColumns() {
  m_columnIterator = PnDataColumnIterator(this);
  return m_columnIterator;
}

// The maps are valid for one edit epoch. The epoch belongs to the program and not to this table,
// so an edit elsewhere also makes them outdated; that costs a rebuild but does not give a wrong
// answer.
const PnDataRawTable::FinderIndex& PnDataRawTable::finderIndex() const {
  if (m_finderIndex.epoch != PnDataEditEpoch::current()) rebuildFinderIndex();
  return m_finderIndex;
}

// Each map keeps the first field met in its finder's walk order, so a lookup answers
// exactly what the walk would.
void PnDataRawTable::rebuildFinderIndex() const {
  FinderIndex& index = m_finderIndex;
  index.byIdentity.clear();
  index.byContext.clear();
  index.basicPositions.clear();
  // emplace leaves an existing entry alone, which is how the first field met wins over later ones
  // with the same key. Assigning through the map's index operator would let the last one win and
  // disagree with the walks.
  auto addIdentity = [&](std::uint32_t kind, PnDataField* field) {
    if (field != nullptr) index.byIdentity.emplace(identityKey(field->getContextId(), field->getIndex()), std::make_pair(kind, field));
  };
  auto addContext = [&](std::uint32_t kind, PnDataField* field) {
    if (field != nullptr) index.byContext.emplace(field->getContextId(), std::make_pair(kind, field));
  };

  if (!m_rows.empty() && m_rows.front() != nullptr) {
    const auto& basic = m_rows.front()->fields();
    for (std::size_t i = 0; i < basic.size(); ++i) {
      if (basic[i] == nullptr) continue;
      addIdentity(eBasicColumn, basic[i]);
      // Stores the position in row 0 including empty entries before it, so it can be used directly
      // with getFieldAt on the rows.
      index.basicPositions.emplace(identityKey(basic[i]->getContextId(), basic[i]->getIndex()), static_cast<int>(i));
    }
  }
  for (PnDataList* list : m_constListColumns) addIdentity(eConstListColumn, firstElementOf(list));
  for (PnDataList* list : m_rangeColumns) addIdentity(eRangeColumn, firstElementOf(list));
  for (PnDataField* field : m_calcColumns) addIdentity(eCalcColumn, field);
  for (PnDataField* field : m_constantColumns) addIdentity(eConstantColumn, field);

  // The context map covers more than the identity map: fields of every row and all list elements,
  // not just row 0 and the first elements. A context that occurs only in a later row is still
  // found this way.
  for (PnDataRecord* row : m_rows)
    if (row != nullptr)
      for (PnDataField* field : row->fields()) addContext(eBasicColumn, field);
  for (PnDataList* list : m_constListColumns)
    if (list != nullptr)
      for (PnDataField* field : list->elements()) addContext(eConstListColumn, field);
  for (PnDataList* list : m_rangeColumns)
    if (list != nullptr)
      for (PnDataField* field : list->elements()) addContext(eRangeColumn, field);
  for (PnDataField* field : m_calcColumns) addContext(eCalcColumn, field);
  for (PnDataField* field : m_constantColumns) addContext(eConstantColumn, field);

  // Written last, once the maps are filled, to mark them as belonging to the present epoch.
  index.epoch = PnDataEditEpoch::current();
}

// Decides between a walk and the maps. The first lookup after an edit is answered by a walk and
// only noted; a second one in the same epoch builds the maps, and later ones use them. At epoch 7
// the calls thus answer false, true, true. Code that alternates one edit with one lookup does not
// pay for a rebuild each time.
bool PnDataRawTable::useFinderIndex() const {
  const std::uint64_t now = PnDataEditEpoch::current();
  if (m_finderIndex.epoch == now) return true;
  if (m_finderIndex.walkedEpoch != now) {
    m_finderIndex.walkedEpoch = now;
    return false;
  }
  rebuildFinderIndex();
  return true;
}

// The walks visit the fields in the order the maps are built in, so they find what the
// maps would.
std::uint32_t PnDataRawTable::walkForField(int contextId, int index, PnDataField*& field) const {
  // The output is written on a hit and left alone otherwise. The map path of findField does the
  // same, so callers set their pointer to null beforehand.
  auto hit = [&](PnDataField* candidate) {
    if (!hasIdentity(candidate, contextId, index)) return false;
    field = candidate;
    return true;
  };
  if (!m_rows.empty() && m_rows.front() != nullptr)
    for (PnDataField* candidate : m_rows.front()->fields())
      if (hit(candidate)) return eBasicColumn;
  for (PnDataList* list : m_constListColumns)
    if (hit(firstElementOf(list))) return eConstListColumn;
  for (PnDataList* list : m_rangeColumns)
    if (hit(firstElementOf(list))) return eRangeColumn;
  for (PnDataField* candidate : m_calcColumns)
    if (hit(candidate)) return eCalcColumn;
  for (PnDataField* candidate : m_constantColumns)
    if (hit(candidate)) return eConstantColumn;
  return eAnyKind;
}

// Compares the context alone and looks at each row and each list element, in the order in which
// the context map is filled. A change to the order here has to be made in rebuildFinderIndex too,
// or the answer would depend on how many lookups came before.
std::uint32_t PnDataRawTable::walkForColumnField(int contextId, PnDataField*& field) const {
  auto hit = [&](PnDataField* candidate) {
    if (candidate == nullptr || candidate->getContextId() != contextId) return false;
    field = candidate;
    return true;
  };
  for (PnDataRecord* row : m_rows)
    if (row != nullptr)
      for (PnDataField* candidate : row->fields())
        if (hit(candidate)) return eBasicColumn;
  for (PnDataList* list : m_constListColumns)
    if (list != nullptr)
      for (PnDataField* candidate : list->elements())
        if (hit(candidate)) return eConstListColumn;
  for (PnDataList* list : m_rangeColumns)
    if (list != nullptr)
      for (PnDataField* candidate : list->elements())
        if (hit(candidate)) return eRangeColumn;
  for (PnDataField* candidate : m_calcColumns)
    if (hit(candidate)) return eCalcColumn;
  for (PnDataField* candidate : m_constantColumns)
    if (hit(candidate)) return eConstantColumn;
  return eAnyKind;
}

// Returns the kind of the column and, through the reference, its representative field: the one in
// row 0 for a basic column, the first element for a list or range, the field itself otherwise.
// eAnyKind means not found. When the maps are used, useFinderIndex has just brought them up to
// date, so finderIndex does not build them again.
std::uint32_t PnDataRawTable::findField(int contextId, int index, PnDataField*& field) const {
  if (!useFinderIndex()) return walkForField(contextId, index, field);
  const auto& map = finderIndex().byIdentity;
  auto it = map.find(identityKey(contextId, index));
  if (it == map.end()) return eAnyKind;
  field = it->second.second;
  return it->second.first;
}

// Finds the first field of the context whatever its index, so a context with several columns gives
// the one met first: basic columns come before lists, then ranges, calculated columns and
// constants.
std::uint32_t PnDataRawTable::findColumnField(int contextId, PnDataField*& field) const {
  if (!useFinderIndex()) return walkForColumnField(contextId, field);
  const auto& map = finderIndex().byContext;
  auto it = map.find(contextId);
  if (it == map.end()) return eAnyKind;
  field = it->second.second;
  return it->second.first;
}

bool PnDataRawTable::findConstListColumn(int contextId, PnDataList*& list) const {
  return findListColumn(m_constListColumns, contextId, nullptr, list);
}

bool PnDataRawTable::findConstListColumn(int contextId, int index, PnDataList*& list) const {
  return findListColumn(m_constListColumns, contextId, &index, list);
}

bool PnDataRawTable::findRangeColumn(int contextId, PnDataList*& list) const {
  return findListColumn(m_rangeColumns, contextId, nullptr, list);
}

bool PnDataRawTable::findRangeColumn(int contextId, int index, PnDataList*& list) const {
  return findListColumn(m_rangeColumns, contextId, &index, list);
}

// The answer is a position within row 0 and is applied to the other rows as well, which relies on
// the rows having their fields in the same order. -1 means that row 0 has no such field.
int PnDataRawTable::basicColumnIndexOf(int contextId, int index) const {
  if (!useFinderIndex()) {
    const PnDataRecord* first = m_rows.empty() ? nullptr : m_rows.front();
    for (int i = 0; first != nullptr && i < first->getFieldCount(); ++i)
      if (hasIdentity(first->getFieldAt(i), contextId, index)) return i;
    return -1;
  }
  const auto& map = finderIndex().basicPositions;
  auto it = map.find(identityKey(contextId, index));
  return it == map.end() ? -1 : it->second;
}

// A column that is not found gives an empty text, the same as a column whose value has an empty
// text.
EvRmCString PnDataRawTable::getFieldValueText(int contextId, int index) const {
  PnDataField* field = nullptr;
  EvRmCString text;
  if (findField(contextId, index, field) != eAnyKind && field != nullptr) field->getValueString(text);
  return text;
}

bool PnDataRawTable::isColumnIdFree(int contextId, int index, const EvRmCString& code) const {
  // At least one of the two tests must be possible. A negative index turns the identity test off
  // and an empty code turns the code test off; with both off the answer is false instead of a
  // meaningless yes.
  if (code.isEmpty() && index < 0) return false;
  auto clashes = [&](const PnDataField* field) {
    if (field == nullptr) return false;
    if (index >= 0 && hasIdentity(field, contextId, index)) return true;
    // Codes are compared without case and whatever their context, so a column coded "Dn" blocks
    // "DN" even under another context id.
    return !code.isEmpty() && field->getHeader() && WinNoCase::equals(field->getHeader()->getCode(), code);
  };
  if (!m_rows.empty() && m_rows.front() != nullptr)
    for (const PnDataField* field : m_rows.front()->fields())
      if (clashes(field)) return false;
  for (const PnDataList* list : m_constListColumns)
    if (clashes(firstElementOf(list))) return false;
  for (const PnDataField* field : m_calcColumns)
    if (clashes(field)) return false;
  for (const PnDataField* field : m_constantColumns)
    if (clashes(field)) return false;
  return true;
}

bool PnDataRawTable::isColumnIdFree(int contextId, int index) const {
  if (contextId == PnContextId::eUndefined || index < 0) return false;
  return isColumnIdFree(contextId, index, EvRmCString());
}

// The index -1 turns the identity test off, so the undefined context passed along plays no part
// and the code alone decides.
bool PnDataRawTable::isColumnCodeFree(const EvRmCString& code) const {
  if (code.isEmpty()) return false;
  return isColumnIdFree(PnContextId::eUndefined, -1, code);
}

// Answers an error when the record lacks the context, and another when the field is not boolean;
// in both cases the value keeps what the caller put there. The overload for the holder treats an
// absent field as false with success.
int PnDataRawTable::getBoolValue(const PnDataRecord& record, int contextId, bool& value) {
  PnDataField* field = nullptr;
  if (!record.findFieldByType(contextId, field)) return eCatUnusableContext;
  if (field->getHeader() == nullptr || field->getHeader()->getDataType() != PnDataType::eBoolean)
    return eCatWrongDataType;
  value = field->getBoolValue();
  return eCatOk;
}

int PnDataRawTable::getBoolValue(const PnDataRecordDfExt& holder, int contextId, bool& value) {
  const PnDataField* field = findFieldByContextId(holder, contextId);
  if (field == nullptr) {
    value = false;
    return eCatOk;
  }
  if (field->getHeader()->getDataType() != PnDataType::eBoolean) return eCatWrongDataType;
  value = field->getBoolValue();
  return eCatOk;
}

// The table takes ownership of the list and deletes it when the column is removed or the content
// cleared. Null is ignored, so the growing insert adds empty entries only as padding.
void PnDataRawTable::appendConstListColumn(PnDataList* list) {
  if (list != nullptr) insertGrowing(m_constListColumns, getConstListColumnCount(), list);
}

void PnDataRawTable::appendRangeColumn(PnDataList* list) {
  if (list != nullptr) insertGrowing(m_rangeColumns, getRangeColumnCount(), list);
}

void PnDataRawTable::insertConstListColumn(int position, PnDataList* list) {
  if (list != nullptr) insertGrowing(m_constListColumns, position, list);
}

void PnDataRawTable::insertRangeColumn(int position, PnDataList* list) {
  if (list != nullptr) insertGrowing(m_rangeColumns, position, list);
}

int PnDataRawTable::appendConstantColumn(PnDataField* field) {
  return field ? insertConstantColumn(getConstantColumnCount(), field) : -1;
}

// The header's data source is rewritten because getColumnValues chooses its way of reading by the
// data source and not by the array that holds the field. The table owns the field from here on;
// the position is returned, or -1 for null.
int PnDataRawTable::insertConstantColumn(int position, PnDataField* field) {
  if (field == nullptr) return -1;
  field->getHeader()->setDataSource(PnDataSource::eConstant);
  insertGrowing(m_constantColumns, position, field);
  return position;
}

// Marks the header as calculated for the same reason as with constants: isCalculated and
// getColumnValues judge a field by its data source. Ownership passes to the table.
void PnDataRawTable::insertCalcColumn(int position, PnDataField* field) {
  if (field == nullptr) return;
  field->getHeader()->setDataSource(PnDataSource::eCalculated);
  insertGrowing(m_calcColumns, position, field);
}

// A position past the end pads with empty rows: with 2 rows and position 4 the table gets 5
// entries, of which 2 and 3 are null. This is why the walks over the rows test each one for null.
// The table owns the record afterwards.
void PnDataRawTable::insertRowAt(int position, PnDataRecord* record) {
  if (position < 0) throw PnInvalidArgException("row position out of range");
  if (position < getRowCount()) {
    m_rows.insert(m_rows.begin() + position, record);
  } else if (position == getRowCount()) {
    m_rows.push_back(record);
  } else {
    m_rows.resize(static_cast<std::size_t>(position) + 1, nullptr);
    m_rows[static_cast<std::size_t>(position)] = record;
  }
  PnDataEditEpoch::bump();
}

// takeAt checks the position and unlinks the list before it is deleted, so a bad position throws
// with the column still in place.
void PnDataRawTable::removeConstListColumnAt(int position) { delete takeAt(m_constListColumns, position); }

void PnDataRawTable::removeRangeColumnAt(int position) { delete takeAt(m_rangeColumns, position); }

// Looks the list up by its address, not by identity. A null list or one that is not in the table
// throws before anything is removed; on success the caller's pointer is dangling, since the list
// is deleted.
void PnDataRawTable::removeConstListColumn(PnDataList* list) {
  auto it = std::find(m_constListColumns.begin(), m_constListColumns.end(), list);
  if (list == nullptr || it == m_constListColumns.end()) throw PnInvalidArgException("list column not in table");
  removeConstListColumnAt(static_cast<int>(it - m_constListColumns.begin()));
}

void PnDataRawTable::removeRangeColumn(PnDataList* list) {
  auto it = std::find(m_rangeColumns.begin(), m_rangeColumns.end(), list);
  if (list == nullptr || it == m_rangeColumns.end()) throw PnInvalidArgException("range column not in table");
  removeRangeColumnAt(static_cast<int>(it - m_rangeColumns.begin()));
}

void PnDataRawTable::removeCalcColumnAt(int position) { delete takeAt(m_calcColumns, position); }

// A position past the end is ignored here, while a negative one throws. Removing a calculated
// column throws in both cases.
void PnDataRawTable::removeConstantColumnAt(int position) {
  if (position < 0) throw PnInvalidArgException("constant column position out of range");
  if (position >= getConstantColumnCount()) return;
  delete takeAt(m_constantColumns, position);
}

// Detaches and deletes the field at the position in each row that is long enough. If a row with
// exactly two fields turns up, the removal would leave it with a single field, and the table drops
// all its rows instead; rows shortened before that point go with them.
void PnDataRawTable::removeBasicColumnAt(int position) {
  bool metTwoFieldRow = false;
  for (PnDataRecord* row : m_rows) {
    if (row == nullptr) continue;
    if (row->getFieldCount() == 2) {
      metTwoFieldRow = true;
      break;
    }
    if (position >= 0 && row->getFieldCount() > position) delete row->detachFieldAt(position);
  }
  if (!metTwoFieldRow) return;
  for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) deleteRow(*it);
  m_rows.clear();
  // detachFieldAt is not involved on this path, so the epoch is moved on here to make the finder
  // maps drop their pointers into the deleted rows.
  PnDataEditEpoch::bump();
}

namespace {

// Resource texts of the calculated-column ordering and the type conversion.
constexpr int kCycleMessageTextId = 1225;
constexpr int kCycleMessageMiddleTextId = 1226;
constexpr int kConvertedTextId = 1139;

// Values a string column takes when it is retyped.
constexpr double kConvertedDouble = 10.0;

// Remembers values and tells whether a value is the same (PnDataField::isSameValue) as
// one remembered before, in logarithmic time: doubles are the same within the global
// tolerance, texts without case, other types exactly.
class DistinctValues {
public:
  // True, remembering the value, when no remembered value is the same as it.
  bool insert(const PnDataField& field) {
    const PnDataFieldHeader* header = field.getHeader();
    // Each type has a set of its own, so an integer 1 and a boolean true do not count as the same
    // value. A field without a header is handled as undefined.
    switch (header ? header->getDataType() : PnDataType::eUndefined) {
      case PnDataType::eDouble:
        return insertDouble(field.getDoubleValue());
      case PnDataType::eInteger:
        return m_integers.insert(field.getIntValue()).second;
      case PnDataType::eBoolean:
        return m_booleans.insert(field.getBoolValue()).second;
      case PnDataType::eString:
        return m_strings.insert(field.getStringValue()).second;
      default:
        // A value without a type is the same as nothing.
        return true;
    }
  }

private:
  bool insertDouble(double value) {
    // NaN equals nothing, itself included, so it is reported as new each time. It must also stay
    // out of the set, whose ordering does not hold with a NaN in it.
    if (std::isnan(value)) return true;
    // Remembered values lie more than one tolerance apart, so the window around the
    // value holds only a few; each is tested with the comparison itself.
    const double tol = OxGeContext::gTol.equalPoint();
    // The window is wider than the tolerance on both sides so that rounding at its edges cannot
    // hide a match: with a tolerance of 0.001 and the value 5.0 it runs from 4.998 to 5.002.
    // fuzzyEqual then decides for each value inside.
    for (auto it = m_doubles.lower_bound(value - 2 * tol); it != m_doubles.end() && *it <= value + 2 * tol; ++it)
      if (PnGeUtils::fuzzyEqual(*it, value)) return false;
    m_doubles.insert(value);
    return true;
  }

  std::set<double> m_doubles;
  std::set<int> m_integers;
  std::set<bool> m_booleans;
  std::set<std::wstring, WinNoCase::Less> m_strings;
};

// Creates a field on a header that already exists and copies just the value. Fields of a column
// made this way see each other's header changes, which the type conversion has to take into
// account.
PnDataField* sharedCopyWithValue(PnDataFieldHeader* header, const PnDataField& source) {
  auto* field = new PnDataField(header);
  source.copyValueTo(field);
  return field;
}

PnDataField* deepCopy(const PnDataField* source) { return source != nullptr ? PnDataField::makeCopy(*source) : nullptr; }

// A list whose first element has a copy of the source's first header, shared by the
// later elements; a range also gets deep copies of its limits and default.
PnDataList* copyListColumn(const PnDataList& source, bool range) {
  auto* list = new PnDataList;
  PnDataFieldHeader* header = nullptr;
  for (const PnDataField* element : source.elements()) {
    // Empty elements are left out, so the copy can be shorter than the source and an element's
    // position can differ. The first element that is not empty provides the header.
    if (element == nullptr) continue;
    if (header == nullptr) {
      PnDataField* first = deepCopy(element);
      header = first->getHeader();
      list->appendElement(first);
    } else {
      list->appendElement(sharedCopyWithValue(header, *element));
    }
  }
  if (range) {
    list->setDefaultField(deepCopy(source.getDefaultField()));
    list->setMinField(deepCopy(source.getMinField()));
    list->setMaxField(deepCopy(source.getMaxField()));
  }
  return list;
}

// swscanf answers 1 as soon as the text begins with a number; what follows is not looked at. "12",
// "3.7" and "2*A" all read with %d, while "A*2" does not.
bool readsWith(const EvRmCString& text, const wchar_t* format) {
  double asDouble = 0.0;
  int asInteger = 0;
  if (std::wcscmp(format, L"%lf") == 0) return std::swscanf(text.c_str(), format, &asDouble) == 1;
  return std::swscanf(text.c_str(), format, &asInteger) == 1;
}

// The expression a calculated column keeps when its value type becomes `valueType`: its
// own text when that still reads as the type, else a value of the type.
EvRmCString calcTextForValueType(const EvRmCString& text, std::uint32_t valueType) {
  switch (valueType) {
    case PnDataType::eString:
      return loadModuleString(kConvertedTextId).isEmpty() ? EvRmCString() : text;
    case PnDataType::eDouble:
      // A text that does not begin with a number is replaced by "10.000". The integer and boolean
      // cases below use "0" and "1" in the same way.
      return readsWith(text, L"%lf") ? text : EvRmCString::format(L"%.3f", kConvertedDouble);
    case PnDataType::eInteger:
      return readsWith(text, L"%d") ? text : EvRmCString::format(L"%d", 0);
    case PnDataType::eBoolean:
      return readsWith(text, L"%d") ? text : EvRmCString(L"1");
    default:
      return text;
  }
}

// Gives one value of a retyped column a value of the target type and the header that
// type. A calculated column keeps its expression as text. `current` is the value's text
// before any field of the column was converted (the fields share the header whose type
// the conversion changes).
void convertValue(PnDataField* field, const EvRmCString& current, std::uint32_t target, bool calculated) {
  PnDataFieldHeader* header = field->getHeader();
  if (calculated) {
    // The value type of a calculated column goes into a header member of its own, while the data
    // type stays string because the field holds the expression. orderCalculatedColumns stops at a
    // calculated column whose data type is not string.
    header->setCalcValueType(target);
    field->setStringValue(calcTextForValueType(field->getStringValue(), target));
    header->setDataType(PnDataType::eString);
    return;
  }
  // The former value is not carried over to the new type: a number column turned into a double one
  // holds 10.0 throughout. For a string target an empty text stays empty, and other texts are
  // replaced by the resource text.
  switch (target) {
    case PnDataType::eDouble:
      field->setDoubleValue(kConvertedDouble);
      break;
    case PnDataType::eInteger:
      field->setIntValue(0);
      break;
    case PnDataType::eBoolean:
      field->setBoolValue(true);
      break;
    case PnDataType::eString:
      field->setStringValue(current.isEmpty() ? EvRmCString() : loadModuleString(kConvertedTextId));
      break;
    default:
      // Returns before the data type is written, so an unknown target leaves both value and header
      // as they were.
      return;
  }
  header->setDataType(target);
}

bool isCalculated(const PnDataField* field) {
  return field != nullptr && field->getHeader() != nullptr &&
         field->getHeader()->getDataSource() == PnDataSource::eCalculated;
}

template <typename T>
int positionOfIdentity(const std::vector<T*>& entries, int contextId, int index) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (hasIdentity(entries[i], contextId, index)) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Fills the list with copies, so the caller may change or drop it without touching the table. The
// old content of the list goes first, even when the column is then not found. A calculated column
// has no stored values and gives an empty list and false.
bool PnDataRawTable::getColumnValues(int contextId, int index, PnDataList& values) const {
  values.clear();
  PnDataField* found = nullptr;
  const std::uint32_t kind = findField(contextId, index, found);
  if (kind == eAnyKind || found == nullptr) return false;

  // The header the list and constant values share; deleted again when nothing uses it.
  auto header = std::make_unique<PnDataFieldHeader>();
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setIndex(index);
  header->setCode(found->getHeader()->getCode());
  header->setDataType(found->getHeader()->getDataType());
  // The plain pointer is taken now because the owning one is empty after the first append, while
  // later elements still need the header.
  PnDataFieldHeader* shared = header.get();
  auto appendShared = [&](const PnDataField& source) {
    values.appendElement(sharedCopyWithValue(shared, source));
    // From the first append on the header belongs to the fields that share it. Releasing again for
    // later elements does nothing. If no element is appended, the owning pointer deletes the
    // header on return.
    header.release();
  };

  switch (found->getHeader()->getDataSource()) {
    case PnDataSource::eBasicTable: {
      // Basic values are copied with the header their rows share, so the header built above stays
      // unused here. Rows that are empty or too short are skipped; the list can therefore have
      // fewer entries than the table has rows.
      const int position = basicColumnIndexOf(contextId, index);
      for (const PnDataRecord* row : m_rows) {
        if (row == nullptr || position < 0 || position >= row->getFieldCount()) continue;
        if (const PnDataField* field = row->getFieldAt(position)) values.appendElement(new PnDataField(*field));
      }
      break;
    }
    case PnDataSource::eFixedList:
    case PnDataSource::eRangeList: {
      PnDataList* list = nullptr;
      const bool isList = found->getHeader()->getDataSource() == PnDataSource::eFixedList
                              ? findConstListColumn(contextId, index, list)
                              : findRangeColumn(contextId, index, list);
      if (!isList) break;
      for (const PnDataField* element : list->elements())
        if (element != nullptr) appendShared(*element);
      break;
    }
    case PnDataSource::eConstant:
      appendShared(*found);
      break;
    default:
      break;
  }
  return values.getElementCount() > 0;
}

// Resolves the context to its first column and then reads that column alone. Values of further
// columns with the same context and another index are not included.
bool PnDataRawTable::getColumnValuesByContext(int contextId, PnDataList& values) const {
  PnDataField* found = nullptr;
  if (findColumnField(contextId, found) == eAnyKind || found == nullptr) {
    values.clear();
    return false;
  }
  return getColumnValues(found->getContextId(), found->getIndex(), values);
}

// The position of a basic column found by walking row 0: the value collections below
// run after their output lists have moved the edit epoch on, and rebuilding the finder
// index for one lookup would cost a walk over every field of the table.
int PnDataRawTable::basicPositionInFirstRow(int contextId, int index) const {
  if (m_rows.empty() || m_rows.front() == nullptr) return -1;
  const auto& fields = m_rows.front()->fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (hasIdentity(fields[i], contextId, index)) return static_cast<int>(i);
  return -1;
}

// Works on basic columns. The first of several equal values is kept and the row order is
// preserved: rows with 50, 80, 50, 100 give 50, 80, 100. The answer is false when the column is
// unknown or no value was collected.
bool PnDataRawTable::collectDistinctValues(int contextId, int index, PnDataList& values) const {
  values.clear();
  const int position = basicPositionInFirstRow(contextId, index);
  if (position < 0) return false;
  DistinctValues seen;
  for (const PnDataRecord* row : m_rows) {
    if (row == nullptr || position >= row->getFieldCount()) continue;
    const PnDataField* field = row->getFieldAt(position);
    if (field != nullptr && seen.insert(*field)) values.appendElement(new PnDataField(*field));
  }
  return values.getElementCount() > 0;
}

// Collects the distinct values of one basic column from the rows whose key column has the key's
// value. With rows (1, 10), (2, 20), (1, 30), (1, 10) and the key 1 the result is 10, 30.
bool PnDataRawTable::collectValuesWhere(const PnDataField* key, int contextId, int index, PnDataList& values) const {
  values.clear();
  if (key == nullptr) return false;
  const int keyPosition = basicPositionInFirstRow(key->getContextId(), key->getIndex());
  const int position = basicPositionInFirstRow(contextId, index);
  if (keyPosition < 0 || position < 0) return false;
  DistinctValues seen;
  for (const PnDataRecord* row : m_rows) {
    if (row == nullptr || keyPosition >= row->getFieldCount() || position >= row->getFieldCount()) continue;
    const PnDataField* keyField = row->getFieldAt(keyPosition);
    const PnDataField* field = row->getFieldAt(position);
    // The key test comes before the value is remembered; otherwise a value from a row that does
    // not match would hide the same value in a later row that does.
    if (keyField == nullptr || field == nullptr || !keyField->isSameValue(key)) continue;
    if (seen.insert(*field)) values.appendElement(new PnDataField(*field));
  }
  return values.getElementCount() > 0;
}

// The copy goes to the end of the table, not next to its original. Passing no value row makes
// newRowLike keep the original's values and give the row id field a new identifier, so the two
// rows stay distinguishable.
bool PnDataRawTable::duplicateRow(int index) {
  if (index < 0 || index >= getRowCount() || m_rows[static_cast<std::size_t>(index)] == nullptr) return false;
  appendRow(newRowLike(*m_rows[static_cast<std::size_t>(index)], nullptr));
  return true;
}

// Answers an empty text when the system cannot create a GUID; callers store the text as it is.
EvRmCString PnDataRawTable::newIdentifierText() {
  WinGuid guid;
  if (!winCreateGuid(guid)) return {};
  return guid.toString(false);
}

PnDataRawTable& PnDataRawTable::operator=(const PnDataRawTable& source) {
  // Needed because the reset below would empty the source before it is read.
  if (this == &source) return *this;
  reset();

  if (!source.m_rows.empty() && source.m_rows.front() != nullptr) {
    auto* first = new PnDataRecord;
    // Row 0 is copied with headers of its own, so later header changes in one table do not show in
    // the other. The further rows then share these new headers, just as rows within one table do.
    for (const PnDataField* field : source.m_rows.front()->fields()) first->appendField(deepCopy(field));
    appendRow(first);
    // Each further row is the first one's fields with the source row's values.
    for (std::size_t r = 1; r < source.m_rows.size(); ++r)
      if (const PnDataRecord* sourceRow = source.m_rows[r]) appendRow(newRowLike(*first, sourceRow));
  }
  for (const PnDataList* list : source.m_constListColumns)
    if (list != nullptr) appendConstListColumn(copyListColumn(*list, false));
  for (const PnDataList* list : source.m_rangeColumns)
    if (list != nullptr) appendRangeColumn(copyListColumn(*list, true));
  for (const PnDataField* field : source.m_calcColumns)
    if (field != nullptr) insertCalcColumn(getCalcColumnCount(), deepCopy(field));
  for (const PnDataField* field : source.m_constantColumns)
    if (field != nullptr) appendConstantColumn(deepCopy(field));

  // Comes after the reset at the top, which has set the base part back to its defaults.
  PnDataCommonTable::operator=(source);
  return *this;
}

// Refuses a field whose identity is already in the table under whatever kind. Otherwise each row
// gets a field with the given value, all on one new header, so changing that header later changes
// the column as a whole. The caller's field is only read.
bool PnDataRawTable::addBasicColumn(const PnDataField* field) {
  if (field == nullptr || field->getHeader() == nullptr) return false;
  PnDataField* present = nullptr;
  if (findField(field->getContextId(), field->getIndex(), present) != eAnyKind) return false;

  auto* header = new PnDataFieldHeader;
  field->getHeader()->copyTo(header);
  header->setDataSource(PnDataSource::eBasicTable);
  // A column needs at least one row to exist in. The row made here holds nothing but the new
  // column; it gets no row id at this point.
  if (m_rows.empty()) appendRow(new PnDataRecord);
  for (PnDataRecord*& row : m_rows) {
    if (row == nullptr) row = new PnDataRecord;
    row->appendField(sharedCopyWithValue(header, *field));
  }
  PnDataEditEpoch::bump();
  const int count = m_rows.front()->getFieldCount();
  // Reports whether the rows are equally long after the append. A false from this line means
  // uneven rows, with the column already added, unlike the false of the checks at the top, where
  // nothing has changed.
  return std::all_of(m_rows.begin(), m_rows.end(), [count](const PnDataRecord* row) { return row->getFieldCount() == count; });
}

// Finds the kind of the column first and then removes it from the array of that kind. A column
// that does not exist counts as removed and answers true. The column's fields are deleted, so
// pointers to them must not be used afterwards.
bool PnDataRawTable::removeColumn(int contextId, int index) {
  PnDataField* found = nullptr;
  switch (findField(contextId, index, found)) {
    case eAnyKind:
      return true;
    case eBasicColumn:
      removeBasicColumnAt(basicColumnIndexOf(contextId, index));
      return true;
    case eConstListColumn: {
      PnDataList* list = nullptr;
      if (findConstListColumn(contextId, index, list)) removeConstListColumn(list);
      return true;
    }
    case eRangeColumn: {
      PnDataList* list = nullptr;
      if (findRangeColumn(contextId, index, list)) removeRangeColumn(list);
      return true;
    }
    case eConstantColumn: {
      const int position = positionOfIdentity(m_constantColumns, contextId, index);
      if (position >= 0) removeConstantColumnAt(position);
      return true;
    }
    case eCalcColumn: {
      const int position = positionOfIdentity(m_calcColumns, contextId, index);
      if (position >= 0) removeCalcColumnAt(position);
      return true;
    }
    default:
      return false;
  }
}

// Takes the highest index of the context plus 1 and leaves gaps unfilled: with indices 0 and 3 the
// answer is 4. The five kinds of columns are all visited, since they share one set of identities.
int PnDataRawTable::getNextContextIndex(int contextId) const {
  int next = 0;
  auto visit = [&](const PnDataField* field) {
    if (field != nullptr && field->getContextId() == contextId) next = std::max(next, field->getIndex() + 1);
  };
  if (!m_rows.empty() && m_rows.front() != nullptr)
    for (const PnDataField* field : m_rows.front()->fields()) visit(field);
  for (const PnDataList* list : m_constListColumns) visit(firstElementOf(list));
  for (const PnDataList* list : m_rangeColumns) visit(firstElementOf(list));
  for (const PnDataField* field : m_calcColumns) visit(field);
  for (const PnDataField* field : m_constantColumns) visit(field);
  if (next != 0) return next;
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  // Reached when no column of the context has raised the number. The catalog definitions then tell
  // whether the context counts from 0 or from 1; without definitions it starts at 0.
  return definitions == nullptr || definitions->hasZeroIndexField(contextId) ? 0 : 1;
}

void PnDataRawTable::convertColumnType(int& status, const PnDataField* oldField, const PnDataField* newField) {
  status = eCatOk;
  if (oldField == nullptr || newField == nullptr || newField->getHeader() == nullptr) {
    status = eCatBadArguments;
    return;
  }
  // For a calculated field the data type just says that the expression is a text; the type of its
  // result is in the calculated value type.
  const std::uint32_t target =
      isCalculated(newField) ? newField->getHeader()->getCalcValueType() : newField->getHeader()->getDataType();
  PnDataField* column = nullptr;
  const std::uint32_t kind = findField(oldField->getContextId(), oldField->getIndex(), column);
  if (kind == eAnyKind || column == nullptr) {
    status = eCatBadArguments;
    return;
  }
  // Relies on the numeric order of the type ids, with eDouble the lowest and eString the highest
  // valid target. The check comes before any field is gathered, so an unknown type leaves the
  // column as it was.
  if (target < PnDataType::eDouble || target > PnDataType::eString) {
    status = eCatNoDefinition;
    return;
  }
  // The values are gathered first and converted after, each from its text as it was.
  std::vector<PnDataField*> fields;
  // An empty entry sets the status but does not end the run: the remaining fields are still
  // gathered and converted. An error status of this kind therefore goes with a column that has
  // been changed.
  auto convert = [&](PnDataField* field) {
    if (field == nullptr) {
      status = eCatMissingObject;
      return;
    }
    fields.push_back(field);
  };

  switch (kind) {
    case eBasicColumn: {
      const int position = basicColumnIndexOf(oldField->getContextId(), oldField->getIndex());
      for (PnDataRecord* row : m_rows)
        convert(row != nullptr && position < row->getFieldCount() ? row->getFieldAt(position) : nullptr);
      break;
    }
    case eConstListColumn:
    case eRangeColumn: {
      PnDataList* list = nullptr;
      const bool found = kind == eConstListColumn ? findConstListColumn(oldField->getContextId(), oldField->getIndex(), list)
                                                  : findRangeColumn(oldField->getContextId(), oldField->getIndex(), list);
      if (!found) {
        status = eCatNoDefinition;
        return;
      }
      for (PnDataField* element : list->elements()) convert(element);
      // Limits and default exist only for ranges; their absence is no fault.
      for (PnDataField* limit : {list->getDefaultField(), list->getMinField(), list->getMaxField()})
        if (limit != nullptr) fields.push_back(limit);
      break;
    }
    default:
      convert(column);
      break;
  }
  // Two passes are needed because the fields share a header. Converting the first field changes
  // the data type for its neighbours, whose text could then no longer be read as it was.
  std::vector<EvRmCString> texts(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->getValueString(texts[i]);
  // Whether the expression is kept depends on the kind the column has now, not on the kind of the
  // new field; changing the kind is not done here.
  for (std::size_t i = 0; i < fields.size(); ++i) convertValue(fields[i], texts[i], target, kind == eCalcColumn);
}

// Puts each calculated column behind the calculated columns its expression refers to. With A
// needing B and the order A, B: A goes to the back, B is placed, then A is placed, giving B, A in
// 3 steps.
void PnDataRawTable::orderCalculatedColumns(int& status) {
  status = eCatOk;
  std::unordered_set<std::wstring> calcCodes;
  // Collects the codes of the calculated columns in lower case. References to other names, such as
  // basic columns, are later dropped against this set, because their values do not depend on the
  // order.
  for (const PnDataField* field : m_calcColumns)
    if (field != nullptr) calcCodes.insert(WinNoCase::lower(field->getHeader()->getCode()));

  // Each expression is read once: the calculated columns it references, by code.
  std::unordered_map<const PnDataField*, std::vector<std::wstring>> references;
  auto referencesOf = [&](const PnDataField* column) -> const std::vector<std::wstring>& {
    // A column can come to the front many times, so its parsed references are kept. The entry is
    // made empty first and then filled; a column without references keeps the empty list and is
    // placed at once.
    auto [it, added] = references.try_emplace(column);
    if (!added) return it->second;
    std::vector<EvRmCString> names;
    parseCalcReferenceNames(column->getStringValue(), names);
    for (const EvRmCString& name : names) {
      std::wstring code = WinNoCase::lower(name);
      if (calcCodes.count(code) != 0) it->second.push_back(std::move(code));
    }
    return it->second;
  };

  // The columns before the examined position are placed; from it on they wait in a
  // queue whose front is the examined column, so moving a column to the end is O(1).
  const std::uint64_t count = m_calcColumns.size();
  // Without a cycle the worst case is a fully reversed order, which takes n(n+1)/2 steps: 6 for 3
  // columns, below the limit of 9. More than n * n steps thus prove that some columns wait for
  // each other. Two such columns turn four times and are reported at step 5.
  const std::uint64_t stepLimit = count * count;
  std::vector<PnDataField*> ordered;
  ordered.reserve(m_calcColumns.size());
  std::deque<PnDataField*> waiting(m_calcColumns.begin(), m_calcColumns.end());
  std::unordered_set<std::wstring> placed;
  std::uint64_t steps = 0;
  bool moved = false;
  // Whatever happens, the table ends with the placed columns, then the waiting ones.
  auto store = [&] {
    ordered.insert(ordered.end(), waiting.begin(), waiting.end());
    m_calcColumns.swap(ordered);
    // The epoch moves on only when a column has changed its place. Otherwise the walk order is the
    // same as before and the finder maps remain right.
    if (moved) PnDataEditEpoch::bump();
  };
  while (!waiting.empty()) {
    PnDataField* column = waiting.front();
    // Empty entries pass straight to the ordered part and do not count as a step.
    if (column == nullptr) {
      ordered.push_back(waiting.front());
      waiting.pop_front();
      continue;
    }
    ++steps;
    PnDataFieldHeader* header = column->getHeader();
    // An expression is a text, so another data type cannot be parsed for references. The loop ends
    // here, and store keeps this column and those behind it in their present order.
    if (header->getDataType() != PnDataType::eString) {
      status = eCatMissingObject;
      break;
    }
    if (steps > stepLimit) {
      // Code and expression are literal text of the message, never a format.
      OxEdCommandLine::print(loadModuleString(kCycleMessageTextId) + header->getCode() +
                             loadModuleString(kCycleMessageMiddleTextId) + column->getStringValue() + L"\n");
      // Follows the message because the message quotes the expression that is overwritten here.
      // Just the column at the front when the limit was passed loses its expression; the others
      // waiting keep theirs.
      column->setStringValue(loadModuleString(PnCatalogTextId::kNoValue));
      header->setDataType(PnDataType::eString);
      status = eCatBadArguments;
      break;
    }
    const auto& needed = referencesOf(column);
    // One reference that is not placed yet is enough to wait. A column that names itself waits as
    // well, since its own code is added to the placed ones only afterwards, and it ends as a
    // cycle.
    const bool waits = std::any_of(needed.begin(), needed.end(), [&](const std::wstring& code) { return placed.count(code) == 0; });
    waiting.pop_front();
    if (!waits) {
      placed.insert(WinNoCase::lower(header->getCode()));
      ordered.push_back(column);
      continue;
    }
    // The column goes last and the next one takes its position; the field itself moves,
    // so pointers to it stay valid.
    header->setDataSource(PnDataSource::eCalculated);
    waiting.push_back(column);
    moved = true;
  }
  store();
}

// Without catalog definitions nothing changes and the answer is false, as they tell which contexts
// are distances. A column without a field or header also makes the answer false, but the others
// still get the units. The shared iterator is restarted here, so this must not be called within a
// walk that uses it.
bool PnDataRawTable::setDistanceUnits(const EvRmCString& units) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (definitions == nullptr) return false;
  bool everyColumnSet = true;
  PnDataColumnIterator& it = iterateColumns();
  while (it.hasNext()) {
    PnDataField* field = it.next();
    if (field == nullptr || field->getHeader() == nullptr) {
      everyColumnSet = false;
      continue;
    }
    if (definitions->isDistanceField(field->getContextId())) field->getHeader()->setUnits(units);
  }
  return everyColumnSet;
}
