// PnDataColumnIterator.cpp — walks the columns of a raw part-family table.
#include "catalog/PnDataColumnIterator.h"

#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "ev/PnInvalidArgException.h"

// Turns one running position into the field that stands for a column of a raw table. The position
// starts one before the first column; hasNext() compares the next position with a cached count,
// and next() moves on and then reads the table. With the any-kind setting, next() splits the
// position over the five column groups, otherwise it is the index within one group. setKind()
// leaves the position alone, so call it on a fresh or reset iterator to start at the first column.
// Counts are taken in setKind() and reset(), so hasNext() does not notice columns added
// afterwards.
PnDataColumnIterator::PnDataColumnIterator(const PnDataRawTable* table) : m_table(table) { reset(); }

std::int64_t PnDataColumnIterator::countOfKind(std::uint32_t kind) const {
  if (m_table == nullptr) return 0;
  switch (kind) {
    case PnDataRawTable::eAnyKind: return m_table->getColumnCount();
    case PnDataRawTable::eBasicColumn: return m_table->getBasicColumnCount();
    case PnDataRawTable::eConstListColumn: return m_table->getConstListColumnCount();
    case PnDataRawTable::eRangeColumn: return m_table->getRangeColumnCount();
    case PnDataRawTable::eConstantColumn: return m_table->getConstantColumnCount();
    case PnDataRawTable::eCalcColumn: return m_table->getCalcColumnCount();
    default: return 0;
  }
}

void PnDataColumnIterator::setKind(std::uint32_t kind) {
  m_kind = kind;
  m_count = countOfKind(kind);
}

bool PnDataColumnIterator::hasNext() const { return m_position + 1 < m_count; }

PnDataField* PnDataColumnIterator::next() {
  // Moves even when there is no table or the end is passed, so further calls keep counting up
  // until reset().
  ++m_position;
  if (m_table == nullptr) return nullptr;
  std::uint32_t kind = m_kind;
  std::int64_t local = m_position;
  if (kind == PnDataRawTable::eAnyKind) {
    // Map the global position to a kind in the counting order.
    static constexpr std::uint32_t kOrder[] = {PnDataRawTable::eBasicColumn, PnDataRawTable::eConstListColumn,
                                               PnDataRawTable::eRangeColumn, PnDataRawTable::eConstantColumn,
                                               PnDataRawTable::eCalcColumn};
    kind = PnDataRawTable::eCalcColumn;
    for (std::uint32_t candidate : kOrder) {
      const std::int64_t n = countOfKind(candidate);
      // The last group takes whatever remains without a count test; a position past the end then
      // meets the bounds check below and yields null.
      if (local < n || candidate == PnDataRawTable::eCalcColumn) {
        kind = candidate;
        break;
      }
      // With 3 basic columns and 2 constant lists, position 4 fails 4 < 3, becomes 1 and is index
      // 1 of the lists.
      local -= n;
    }
  }
  const int at = static_cast<int>(local);
  switch (kind) {
    case PnDataRawTable::eBasicColumn: {
      if (local >= m_table->getBasicColumnCount()) return nullptr;
      return m_table->getRowAt(0)->getFieldAt(at);
    }
    case PnDataRawTable::eConstListColumn: {
      const PnDataList* list = m_table->getConstListColumnAt(at);
      return list ? list->getFirstElement() : nullptr;
    }
    case PnDataRawTable::eRangeColumn: {
      const PnDataList* list = m_table->getRangeColumnAt(at);
      return list ? list->getFirstElement() : nullptr;
    }
    case PnDataRawTable::eConstantColumn:
      return local < m_table->getConstantColumnCount() ? m_table->getConstantColumnAt(at) : nullptr;
    case PnDataRawTable::eCalcColumn:
      return local < m_table->getCalcColumnCount() ? m_table->getCalcColumnAt(at) : nullptr;
    default:
      return nullptr;
  }
}

void PnDataColumnIterator::reset() {
  m_kind = PnDataRawTable::eAnyKind;
  m_position = -1;
  m_count = countOfKind(m_kind);
}
