// PnDataPfTableEditor.h — the column editor of a part family's table.
#pragma once

class PnDataField;
class PnDataRawTable;

// Bound to the family table once every view of the family initialized; the column edits
// of the family go through it. Every operation answers through its first argument: 0
// success, 15 without a table (or a missing object), -201 no such column, -204 a bad
// argument or column kind, -205 a removal the table refused, -211 a table change that
// failed. The fields handed in stay the caller's: columns are made from copies.
class PnDataPfTableEditor {
public:
  // Stores the pointer, null included; 15 for null, else 0.
  void initialize(int& status, PnDataRawTable* table);
  void clear() { m_table = nullptr; }
  PnDataRawTable* getTable() const { return m_table; }

  // Adds a copy of the field as a column of the kind its data source names: basic (one
  // field per row sharing a copy of its header, each with its value; a table without rows
  // first gets one holding a new row id), constant list, range (its minimum, maximum and
  // default copies of it), constant, or calculated (its value as text). -204 when the
  // table has a column of the field's identity or for another data source.
  void addColumn(int& status, const PnDataField* field);
  // -201 without a column of the identity; -205 when the table refuses the removal.
  void removeColumn(int& status, int contextId, int index);
  // Replaces the old field's column by the new field: another context removes the old
  // column and adds the new one as its context's next column; another kind changes the
  // column's kind (and then its type when that differs); the same kind and type copies
  // the new header into the column; another type converts the column's values.
  void modifyColumn(int& status, const PnDataField* oldField, PnDataField* newField);
  // Exchanges the column for one of the new field's kind; a calculated column that
  // becomes basic keeps the values it calculated for every row.
  void changeColumnKind(int& status, const PnDataField* oldField, PnDataField* newField);
  // The calculated column's values, expanded by the current catalog for every row, become
  // the new basic column's. Every row is checked before the table changes: a row without
  // an expanded value fails with -211 and leaves the table as it was.
  void convertCalculatedToBasic(int& status, const PnDataField* oldField, PnDataField* newField);
  // Completes the field from the catalog definition of its context (next free index of
  // its context, the definition's code, description, type and units; conditional and
  // size validation tests calculated) and adds it with addColumn. -211 without a
  // definition.
  void addColumnFromDefinition(int& status, PnDataField* field);

private:
  PnDataRawTable* m_table = nullptr;
};
