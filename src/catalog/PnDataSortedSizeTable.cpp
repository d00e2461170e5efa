// PnDataSortedSizeTable.cpp — a part family's sizes in sorted order, as views of fields owned elsewhere.
#include "catalog/PnDataSortedSizeTable.h"

#include <algorithm>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecordDfExt.h"
#include "parts/PnPartDataIds.h"

namespace {
// The row array grows in blocks of this many rows.
constexpr std::size_t kRowGrowStep = 500;
}  // namespace

PnDataSortedSizeTable::~PnDataSortedSizeTable() { deleteRows(); }

void PnDataSortedSizeTable::reset() { deleteRows(); }

void PnDataSortedSizeTable::deleteRows() {
  for (PnDataRecordDfExt* row : m_sortedRows) {
    if (row == nullptr) continue;
    if (m_ownsCalculatedFields) {
      for (PnDataField* field : row->fields())
        if (field != nullptr && field->getHeader()->getDataSource() == PnDataSource::eCalculated) delete field;
    }
    // The array's destructor frees the storage only.
    delete row;
  }
  std::vector<PnDataRecordDfExt*>().swap(m_sortedRows);
}

PnDataRecordDfExt* PnDataSortedSizeTable::getRowAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_sortedRows.size()) return nullptr;
  return m_sortedRows[static_cast<std::size_t>(index)];
}

void PnDataSortedSizeTable::appendRow(PnDataRecordDfExt* row) { insertRowAt(getRowCount(), row); }

void PnDataSortedSizeTable::insertRowAt(int index, PnDataRecordDfExt* row) {
  if (row == nullptr) return;
  if (m_sortedRows.size() == m_sortedRows.capacity()) m_sortedRows.reserve(m_sortedRows.size() + kRowGrowStep);
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, getRowCount()));
  m_sortedRows.insert(m_sortedRows.begin() + static_cast<std::ptrdiff_t>(at), row);
}
