// PnDataExpandedTable.h — a part-family table with one row per concrete size.
#pragma once
#include <cstdint>
#include <vector>

#include "catalog/PnDataCommonTable.h"

class PnDataRecord;

// What expanding a family table or looking up its sizes produces: one record per size,
// owned by the table, at most `rowLimit` of them (the producer keeps to the limit). The
// expansion also keeps a count (its estimate of the sizes) and a flag here.
class PnDataExpandedTable : public PnDataCommonTable {
public:
  PnDataExpandedTable();
  PnDataExpandedTable(const PnDataExpandedTable&) = delete;
  // Resets this table, then copies the common part, the count and one record per source
  // row whose fields share the source row's headers; nothing for itself.
  PnDataExpandedTable& operator=(const PnDataExpandedTable& source);
  ~PnDataExpandedTable() override;

  // Deletes every row, sets the count to 0 and resets the common part.
  void reset() override;

  int getRowCount() const { return static_cast<int>(m_sizeRows.size()); }
  // The row, or null for an index outside the rows.
  PnDataRecord* getRowAt(int index) const;
  const std::vector<PnDataRecord*>& rows() const { return m_sizeRows; }
  // Takes ownership; a null record is ignored.
  void appendRow(PnDataRecord* record);
  // Deletes the row; false for an index outside the rows.
  bool removeRowAt(int index);
  // Deletes every row; limits, links and flags stay (a failed lookup empties its result so).
  void clearRows();
  // Deletes, in one pass, every row whose entry in `keep` is false (rows beyond `keep` stay),
  // keeping the order of the others.
  void retainRows(const std::vector<bool>& keep);

  std::int64_t getExpansionCount() const { return m_expansionCount; }
  void setExpansionCount(std::int64_t count) { m_expansionCount = count; }
  bool getExpansionFlag() const { return m_expansionFlag; }
  void setExpansionFlag(bool flag) { m_expansionFlag = flag; }

private:
  void deleteRows();

  std::vector<PnDataRecord*> m_sizeRows;
  std::int64_t m_expansionCount = 0;
  bool m_expansionFlag = false;
};
