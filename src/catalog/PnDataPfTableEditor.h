// PnDataPfTableEditor.h — the column editor of a part family's table.
#pragma once

class PnDataRawTable;

// Bound to the family table once every view of the family initialized; the column edits
// of the family go through it.
class PnDataPfTableEditor {
public:
  // Stores the pointer, null included; 15 for null, else 0.
  void initialize(int& status, PnDataRawTable* table);
  void clear() { m_table = nullptr; }
  PnDataRawTable* getTable() const { return m_table; }

private:
  PnDataRawTable* m_table = nullptr;
};
