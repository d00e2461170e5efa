// PnuHeaderState.h — the transient state that lookups and expansions keep on shared column headers.
#pragma once
#include <cstdint>

#include "catalog/PnDataFieldHeader.h"

// Every field of a column shares the column's header, so a mark set through one field
// holds for the whole column. A size lookup or expansion rewrites these marks each time it
// runs; nothing else reads them.
//   column index   the column's position in its table array (-1: not set)
//   parameter      the expansion varies this column itself (its completion skips it)
//   fixed          the value is imposed by the query; on search fields: satisfied
//   search index   on unique columns: position of the search field naming the column
namespace PnuHeaderState {

inline int columnIndex(const PnDataFieldHeader* header) {
  return header != nullptr ? static_cast<int>(header->getSourceIndex()) : -1;
}
inline void setColumnIndex(PnDataFieldHeader* header, int index) {
  if (header != nullptr) header->setSourceIndex(index);
}
inline bool isParameter(const PnDataFieldHeader* header) { return header != nullptr && header->getExpansionMark(); }
inline void setParameter(PnDataFieldHeader* header, bool on) {
  if (header != nullptr) header->setExpansionMark(on);
}
inline bool isFixed(const PnDataFieldHeader* header) { return header != nullptr && header->isMatchRequired(); }
inline void setFixed(PnDataFieldHeader* header, bool on) {
  if (header != nullptr) header->setMatchRequired(on);
}
inline int searchIndex(const PnDataFieldHeader* header) { return header != nullptr ? header->getMatchIndex() : -1; }
inline void setSearchIndex(PnDataFieldHeader* header, int index) {
  if (header != nullptr) header->setMatchIndex(index);
}

}  // namespace PnuHeaderState
