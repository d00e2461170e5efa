// PnDataExpandedTable.cpp — a part-family table with one row per concrete size.
#include "catalog/PnDataExpandedTable.h"

#include <algorithm>

#include "catalog/PnDataRecord.h"

namespace {
// The row array grows by at least this many rows at a time.
constexpr std::size_t kRowGrowStep = 500;
}  // namespace

PnDataExpandedTable::PnDataExpandedTable() = default;

PnDataExpandedTable::~PnDataExpandedTable() { deleteRows(); }

void PnDataExpandedTable::deleteRows() {
  for (PnDataRecord* row : m_sizeRows) {
    if (row == nullptr) continue;
    row->clear();
    delete row;
  }
  std::vector<PnDataRecord*>().swap(m_sizeRows);
}

void PnDataExpandedTable::clearRows() { deleteRows(); }

void PnDataExpandedTable::retainRows(const std::vector<bool>& keep) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_sizeRows.size(); ++i) {
    PnDataRecord* row = m_sizeRows[i];
    if (i >= keep.size() || keep[i]) {
      m_sizeRows[kept++] = row;
      continue;
    }
    if (row == nullptr) continue;
    row->clear();
    delete row;
  }
  m_sizeRows.resize(kept);
}

void PnDataExpandedTable::reset() {
  PnDataCommonTable::reset();
  deleteRows();
  m_expansionCount = 0;
  PnDataCommonTable::reset();
}

PnDataExpandedTable& PnDataExpandedTable::operator=(const PnDataExpandedTable& source) {
  if (this == &source) return *this;
  reset();
  PnDataCommonTable::operator=(source);
  m_expansionCount = source.m_expansionCount;
  for (const PnDataRecord* row : source.m_sizeRows) {
    auto* copy = new PnDataRecord;
    if (row != nullptr) row->copyTo(copy);
    appendRow(copy);
  }
  return *this;
}

PnDataRecord* PnDataExpandedTable::getRowAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_sizeRows.size()) return nullptr;
  return m_sizeRows[static_cast<std::size_t>(index)];
}

void PnDataExpandedTable::appendRow(PnDataRecord* record) {
  if (record == nullptr) return;
  // At least a block of rows at a time, and never less than the rows held: growing by a
  // fixed block would copy the array once per block, quadratic in the rows of a large
  // expansion.
  if (m_sizeRows.size() == m_sizeRows.capacity())
    m_sizeRows.reserve(m_sizeRows.size() + std::max(kRowGrowStep, m_sizeRows.size()));
  m_sizeRows.push_back(record);
}

bool PnDataExpandedTable::removeRowAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_sizeRows.size()) return false;
  PnDataRecord* row = m_sizeRows[static_cast<std::size_t>(index)];
  m_sizeRows.erase(m_sizeRows.begin() + index);
  if (row != nullptr) {
    row->clear();
    delete row;
  }
  return true;
}
