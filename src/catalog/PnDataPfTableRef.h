// PnDataPfTableRef.h — a part family's reference to its table.
#pragma once

class PnDataRawTable;

// Holds the family table's pointer once the family has bound its views, and a reserved
// pointer that is always null.
class PnDataPfTableRef {
public:
  // 15 for a null table, the old pointer staying; otherwise 0.
  void initialize(int& status, PnDataRawTable* table);
  void clear() { m_table = nullptr; }
  PnDataRawTable* getTable() const { return m_table; }
  const void* getReserved() const { return m_reserved; }

private:
  const void* m_reserved = nullptr;
  PnDataRawTable* m_table = nullptr;
};
