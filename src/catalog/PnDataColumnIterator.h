// PnDataColumnIterator.h — walks the columns of a raw part-family table.
#pragma once
#include <cstdint>

class PnDataField;
class PnDataRawTable;

// Walks the columns of one kind (1 basic, 2 constant list, 3 range, 4 constant,
// 5 calculated) or of all kinds (0): basic columns, then constant lists, ranges,
// constants and calculated columns. Each step yields the field that names the column,
// null for an empty column entry.
class PnDataColumnIterator {
public:
  PnDataColumnIterator() = default;
  explicit PnDataColumnIterator(const PnDataRawTable* table);

  // Restricts the walk to one kind; the count becomes that kind's column count.
  void setKind(std::uint32_t kind);
  bool hasNext() const;
  // Advances and yields the column's field (null past the end of basic, constant and
  // calculated columns; past the end of the list kinds the invalid-argument exception).
  PnDataField* next();
  // Kind 0, before the first column, count of all columns.
  void reset();

  std::uint32_t getKind() const { return m_kind; }
  std::int64_t getPosition() const { return m_position; }
  std::int64_t getCount() const { return m_count; }

private:
  std::int64_t countOfKind(std::uint32_t kind) const;

  std::uint32_t m_kind = 0;
  const PnDataRawTable* m_table = nullptr;
  std::int64_t m_position = -1;
  std::int64_t m_count = 0;
};
