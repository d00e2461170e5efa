// PnDataSortedSizeTable.h — a part family's sizes in sorted order, as views of fields owned elsewhere.
#pragma once
#include <vector>

#include "catalog/PnDataCommonTable.h"

class PnDataRecordDfExt;

// One plain field array per size, in the order its owner (the part family) sorts them.
// The rows point at fields owned by other tables; only when `ownsCalculatedFields` is
// set are the rows' calculated fields (data source calculated) this table's to delete.
// The part family's size list sets it as its sorted flag: the records then hold
// evaluated results of their own instead of the table's calculated columns.
class PnDataSortedSizeTable : public PnDataCommonTable {
public:
  PnDataSortedSizeTable() = default;
  PnDataSortedSizeTable(const PnDataSortedSizeTable&) = delete;
  PnDataSortedSizeTable& operator=(const PnDataSortedSizeTable&) = delete;
  ~PnDataSortedSizeTable() override;

  // Deletes the rows (and their calculated fields when the table owns them); the common
  // part is kept.
  void reset() override;

  int getRowCount() const { return static_cast<int>(m_sortedRows.size()); }
  // The row, or null for an index outside the rows.
  PnDataRecordDfExt* getRowAt(int index) const;
  const std::vector<PnDataRecordDfExt*>& rows() const { return m_sortedRows; }
  // Takes ownership of the array (not of its fields); a null row is ignored.
  void appendRow(PnDataRecordDfExt* row);
  void insertRowAt(int index, PnDataRecordDfExt* row);

  bool ownsCalculatedFields() const { return m_ownsCalculatedFields; }
  void setOwnsCalculatedFields(bool owns) { m_ownsCalculatedFields = owns; }

private:
  void deleteRows();

  std::vector<PnDataRecordDfExt*> m_sortedRows;
  bool m_ownsCalculatedFields = false;
};
