// PnPartFamilyRulesBase.h — what a part family asks of its rules object.
#pragma once
#include <vector>

class PnDataRecord;

// The catalog tools' rules of a part family: which data fields a part of the family must
// carry and how they are found in or added to the family table. The family makes its
// rules object through the catalog service slots and owns it; the tools implement it.
class PnPartFamilyRulesBase {
public:
  virtual ~PnPartFamilyRulesBase() = default;
  // Puts the family's part data fields in front of the record's fields.
  virtual void makePartRecord(int& status, PnDataRecord& record) = 0;
  // Appends the fields that key one size of the family.
  virtual void makeSizeKeyRecord(int& status, PnDataRecord& record) = 0;
  // Appends the context id of every optional parameter of the family's domain and part type.
  virtual void getConfiguredContexts(int& status, std::vector<int>& contextIds) = 0;
};
