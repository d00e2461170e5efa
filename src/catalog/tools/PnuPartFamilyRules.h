// PnuPartFamilyRules.h — the rules object of a part family: the data fields its parts must carry.
#pragma once
#include <cstdint>
#include <vector>

#include "catalog/PnPartFamilyRulesBase.h"
#include "catalog/tools/PnuPartRules.h"

class PnDataPartFamily;

// Made with its family (through the catalog's service slot) and owned by it, so the
// family outlives it. Knows which fields a part of the family carries (those of its
// domain and part type the part configuration marks optional, and a conditional test)
// and which fields key one of its sizes, and proposes valid column names. Statuses: 0,
// 15 without catalog definition or family table, or a field that cannot be made.
class PnuPartFamilyRules : public PnuPartRules, public PnPartFamilyRulesBase {
public:
  explicit PnuPartFamilyRules(PnDataPartFamily& family) : m_family(&family) {}

  // Puts, in front of the record's own fields, the family table's field (a copy sharing
  // its header) or a new definition field for each configured field of the family's
  // domain and part type (pipes and structures) and then for a conditional test (218).
  // A context the definitions hold at index 0 is looked up at index 0, another at the
  // next index the family table gives it.
  void makePartRecord(int& status, PnDataRecord& record) override;
  // Appends new definition fields for the part size name (204) and, for pipes and
  // structures, the fields of the part configuration's record of the family's part type.
  void makeSizeKeyRecord(int& status, PnDataRecord& record) override;
  // Appends the context id of each configured field of the family's domain and part
  // type; always 0.
  void getConfiguredContexts(int& status, std::vector<int>& contextIds) override;

  // The family's content type 1 to 4, 0 when it has none.
  std::int32_t getContentType() const;
  std::int32_t getDomain() const;
  std::int32_t getPartType() const;
  // `name` is the proposal made a valid column name (PnuCalcExpression's rule); true when
  // it already was one and the family table has no column of that name (without case).
  bool makeValidColumnName(const EvRmCString& proposed, EvRmCString& name) const;

private:
  PnDataPartFamily* m_family;
};
