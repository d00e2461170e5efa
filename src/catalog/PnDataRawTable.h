// PnDataRawTable.h — a part-family table as read: rows, list columns, constants, formulas.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalog/PnDataColumnIterator.h"
#include "catalog/PnDataCommonTable.h"
#include "catalog/PnDataRecord.h"

class PnDataField;
class PnDataList;

// The basic rows (one field per basic column; row 0 defines the columns) and the
// columns not stored per row: constant lists, ranges, constants and calculated columns.
// A column's identity is its header's context id and index. The table owns everything
// it holds. Column arrays may hold empty entries (an insertion past the end leaves
// them); every walk treats an empty entry as absent.
class PnDataRawTable : public PnDataCommonTable {
public:
  // Column kinds, numbered as the data sources; 0 stands for every kind or none found.
  enum ColumnKind : std::uint32_t {
    eAnyKind = 0,
    eBasicColumn = 1,
    eConstListColumn = 2,
    eRangeColumn = 3,
    eConstantColumn = 4,
    eCalcColumn = 5,
  };

  PnDataRawTable();
  PnDataRawTable(const PnDataRawTable&) = delete;
  PnDataRawTable& operator=(const PnDataRawTable&) = delete;
  ~PnDataRawTable() override;

  void reset() override;

  PnDataRecord& getAuxRecord() { return m_auxRecord; }

  // Indexed getters raise the invalid-argument exception for an index outside the array;
  // an empty entry answers null.
  int getRowCount() const { return static_cast<int>(m_rows.size()); }
  PnDataRecord* getRowAt(int index) const;
  int getBasicColumnCount() const;
  int getColumnCount() const;
  int getConstListColumnCount() const { return static_cast<int>(m_constListColumns.size()); }
  PnDataList* getConstListColumnAt(int index) const;
  int getRangeColumnCount() const { return static_cast<int>(m_rangeColumns.size()); }
  PnDataList* getRangeColumnAt(int index) const;
  int getCalcColumnCount() const { return static_cast<int>(m_calcColumns.size()); }
  PnDataField* getCalcColumnAt(int index) const;
  int getConstantColumnCount() const { return static_cast<int>(m_constantColumns.size()); }
  PnDataField* getConstantColumnAt(int index) const;

  int getCurrentRow() const;
  void setCurrentRow(int index);
  int getCurrentRowB() const;
  void setCurrentRowB(int index);
  // Second cursor to the first row; every list column's selection to its first value.
  void resetSelections();

  // The table's own iterator, rebound to all columns and ready for use.
  PnDataColumnIterator& iterateColumns();

  // By identity, in the order basic, constant list, range, calculated, constant; answers
  // the kind found (0 for none) and hands the field back.
  std::uint32_t findField(int contextId, int index, PnDataField*& field) const;
  // By context id alone over every field of every row, every list element, the
  // calculated columns and the constants.
  std::uint32_t findColumnField(int contextId, PnDataField*& field) const;
  // List columns whose first element has the context (and index); a miss sets null.
  bool findConstListColumn(int contextId, PnDataList*& list) const;
  bool findConstListColumn(int contextId, int index, PnDataList*& list) const;
  bool findRangeColumn(int contextId, PnDataList*& list) const;
  bool findRangeColumn(int contextId, int index, PnDataList*& list) const;
  // Position of the basic column in row 0; -1 when it is not basic or there are no rows.
  int basicColumnIndexOf(int contextId, int index) const;
  EvRmCString getFieldValueText(int contextId, int index) const;

  // False when a basic, constant-list, calculated or constant column clashes: by
  // identity when the index is 0 or more, by code (without case) when the code is not
  // empty. Range columns are not examined.
  bool isColumnIdFree(int contextId, int index, const EvRmCString& code) const;
  bool isColumnIdFree(int contextId, int index) const;
  bool isColumnCodeFree(const EvRmCString& code) const;

  // The boolean value of the record's field of the context: status 0, -201 without such
  // a field, -202 when it is not boolean.
  static int getBoolValue(const PnDataRecord& record, int contextId, bool& value);

  // Column editing; the table takes what it is given, removals delete what they remove.
  void appendConstListColumn(PnDataList* list);
  void appendRangeColumn(PnDataList* list);
  void insertConstListColumn(int position, PnDataList* list);
  void insertRangeColumn(int position, PnDataList* list);
  // Sets the field's data source to constant; answers its position, -1 for null.
  int appendConstantColumn(PnDataField* field);
  int insertConstantColumn(int position, PnDataField* field);
  // Sets the field's data source to calculated.
  void insertCalcColumn(int position, PnDataField* field);
  // Before the position, or at it when that is at or past the end.
  void insertRowAt(int position, PnDataRecord* record);
  void appendRow(PnDataRecord* record) { insertRowAt(getRowCount(), record); }
  void removeConstListColumnAt(int position);
  void removeRangeColumnAt(int position);
  void removeConstListColumn(PnDataList* list);
  void removeRangeColumn(PnDataList* list);
  void removeCalcColumnAt(int position);
  // A negative position raises; a position at or past the end does nothing.
  void removeConstantColumnAt(int position);
  // Removes the field at the position from every row; meeting a row of exactly two
  // fields stops the walk and deletes every row.
  void removeBasicColumnAt(int position);

private:
  // First matches of the finders by identity, rebuilt after any edit of catalog data
  // (PnDataEditEpoch), so every hit equals the walk's first match.
  struct FinderIndex {
    std::uint64_t epoch = 0;
    std::unordered_map<std::uint64_t, std::pair<std::uint32_t, PnDataField*>> byIdentity;
    std::unordered_map<int, std::pair<std::uint32_t, PnDataField*>> byContext;
    std::unordered_map<std::uint64_t, int> basicPositions;
  };
  const FinderIndex& finderIndex() const;
  void rebuildFinderIndex() const;
  void clearContent();

  PnDataRecord m_auxRecord;
  std::vector<PnDataRecord*> m_rows;
  int m_currentRow = -1;
  int m_currentRowB = -1;
  std::vector<PnDataList*> m_constListColumns;
  std::vector<PnDataList*> m_rangeColumns;
  std::vector<PnDataField*> m_calcColumns;
  std::vector<PnDataField*> m_constantColumns;
  PnDataColumnIterator m_columnIterator;
  mutable FinderIndex m_finderIndex;
};
