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
  // Deep copy: every column gets a header of its own (shared by the column's rows and
  // list elements), so the copy shares nothing with the source; copying a table onto
  // itself does nothing. The source element and the cursors are not copied.
  PnDataRawTable& operator=(const PnDataRawTable& source);
  ~PnDataRawTable() override;

  void reset() override;

  PnDataRecord& getAuxRecord() { return m_auxRecord; }

  // Indexed getters raise the invalid-argument exception for an index outside the array,
  // except the calculated and constant column getters, which answer null there; an empty
  // entry answers null.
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

  // The current row: the stored index when it lies within the rows, else 0; -1 without rows.
  int getCurrentRow() const;
  // The index as stored (-1 on a new table; negative values are kept as given).
  int getStoredCurrentRow() const { return m_currentRow; }
  // Stores an index below the row count (negative ones too); any other is ignored.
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
  // By code (exact case), in the order basic (row 0), constant list and range (first
  // element), calculated, constant; the kind found (0 for none or an empty code).
  std::uint32_t findColumnByCode(const EvRmCString& code, PnDataField*& field) const;
  // The value the current size takes from the column of the identity: the current row's
  // field, the current element of a list or range, the constant or calculated field itself;
  // null without such a column.
  PnDataField* findCurrentField(int contextId, int index) const;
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
  // The same on an object that holds a record of fields it does not own (a part family's
  // search flags, say): a missing field answers status 0 and false; -202 when the field
  // is not boolean.
  static int getBoolValue(const PnDataRecordDfExt& holder, int contextId, bool& value);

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

  // Values of a column. Each empties `values` first, fills it with new fields that the
  // list owns and answers whether the list ended non-empty; the table is not changed.
  // Every value of the column: one per row of a basic column (sharing the row field's
  // header), every element of a list column, the value of a constant; nothing for a
  // calculated column.
  bool getColumnValues(int contextId, int index, PnDataList& values) const;
  // The same for the column that findColumnField finds by context alone.
  bool getColumnValuesByContext(int contextId, PnDataList& values) const;
  // The same for the column that findColumnByCode finds.
  bool getColumnValuesByName(const EvRmCString& code, PnDataList& values) const;
  // The values of a basic column over all rows, each once (the first of values that are
  // the same by PnDataField::isSameValue), in row order.
  bool collectDistinctValues(int contextId, int index, PnDataList& values) const;
  // The same over the rows whose value in the key field's basic column is the same as
  // the key's value; rows lacking either column are skipped.
  bool collectValuesWhere(const PnDataField* key, int contextId, int index, PnDataList& values) const;

  // Appends a copy of the row whose fields share the row's headers, with a new row id
  // (context 211); false for an index outside the rows.
  bool duplicateRow(int index);
  // A new GUID as text: 36 characters without braces; empty when none can be made.
  static EvRmCString newIdentifierText();

  // Adds a basic column for a field whose identity the table does not have: a copy of
  // its header (data source basic) shared by one field per row, each with the field's
  // value; a table without rows gets an empty one first. False for an identity already
  // present; otherwise whether every row ends with the same number of fields.
  bool addBasicColumn(const PnDataField* field);
  // Removes the column of the identity, of whatever kind; true also when there is none.
  bool removeColumn(int contextId, int index);
  // The index a new column of the context gets: one more than the largest index among
  // the columns of that context (row 0's fields, the first element of every constant
  // list and range, calculated and constant columns); for a context the table does not
  // have, 0 when the catalog definition defines it as a single field or there is no
  // catalog definition, else 1.
  int getNextContextIndex(int contextId) const;
  // Adds the field as a column of the kind its header's data source names, whatever the
  // table holds already: basic appends it to row 0 and a field sharing its header to every
  // later row (a table without rows first gets a row holding a new row id), a constant
  // list, a range, a constant or a calculated column. The table takes the field when the
  // answer is true; otherwise it stays the caller's. 15 for a null field or without the
  // catalog definition, -204 for another data source.
  bool addColumnField(int& status, PnDataField* field);

  // The current size. Each value is taken from the current row (row 0 when the stored
  // index lies outside) and the current element of every list and range column.
  // The destination is emptied and gets deep copies of the current row's fields but the
  // row id; status 0 (nothing copied without rows).
  void copyRowValues(int& status, PnDataRecord& destination) const;
  // Every field of the record whose identity the table has takes that column's current
  // value (findCurrentField); 15 when the record holds an empty entry or a field without
  // a header (the others are still filled).
  void fillSizeRecord(int& status, PnDataRecord& record) const;
  // Rebuilds the table's own size record (the auxiliary record) and answers it:
  // header-sharing copies of the current row's fields, of the current element of every
  // constant-list and then range column, of every constant and, when asked, of every
  // calculated column (holding its expression). Status 0.
  PnDataRecord* buildRecordForSize(int& status, bool withCalculatedColumns = true);
  // Converts the values of the old field's column to the new field's type (its value
  // type when it is calculated) and sets the column's type: 0; -204 without the column;
  // -211 for a type outside 1 to 4 or a missing list; 15 for a missing row or element.
  void convertColumnType(int& status, const PnDataField* oldField, const PnDataField* newField);
  // Puts each calculated column after the calculated columns its expression references.
  // Status 0; 15 for a column that does not hold text; -204 when columns reference each
  // other in a cycle: the message goes to the command line and the column at fault takes
  // the cycle text as its value.
  void orderCalculatedColumns(int& status);
  // Gives every distance column (as the catalog definition calls it) the units; false
  // when some column has no field to set.
  bool setDistanceUnits(const EvRmCString& units);

private:
  // First matches of the finders by identity, rebuilt after any edit of catalog data
  // (PnDataEditEpoch), so every hit equals the walk's first match. Edits elsewhere move
  // the count on too, often between two lookups: the first lookup after an edit walks
  // the table, and only a second one at the same count builds the maps.
  struct FinderIndex {
    std::uint64_t epoch = 0;
    std::uint64_t walkedEpoch = 0;
    std::unordered_map<std::uint64_t, std::pair<std::uint32_t, PnDataField*>> byIdentity;
    std::unordered_map<int, std::pair<std::uint32_t, PnDataField*>> byContext;
    std::unordered_map<std::uint64_t, int> basicPositions;
  };
  const FinderIndex& finderIndex() const;
  // Whether the maps answer for the present count; false when this lookup should walk.
  bool useFinderIndex() const;
  std::uint32_t walkForField(int contextId, int index, PnDataField*& field) const;
  std::uint32_t walkForColumnField(int contextId, PnDataField*& field) const;
  int basicPositionInFirstRow(int contextId, int index) const;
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
