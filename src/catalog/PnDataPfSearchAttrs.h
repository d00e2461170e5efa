// PnDataPfSearchAttrs.h — a part family's search flags: hidden, placeholder, custom sizing.
#pragma once
#include "catalog/PnDataRecordDfExt.h"

class PnDataField;
class PnDataRawTable;

// Points at the flag constants (hide part, placeholder, custom sizing) of the family
// table; the catalog information fills it. Owns none of the fields: a flag it adds
// becomes a constant of the table. Status codes as the part family's.
class PnDataPfSearchAttrs {
public:
  PnDataPfSearchAttrs() = default;
  PnDataPfSearchAttrs(const PnDataPfSearchAttrs&) = delete;
  PnDataPfSearchAttrs& operator=(const PnDataPfSearchAttrs&) = delete;
  virtual ~PnDataPfSearchAttrs() = default;

  void clear() {
    m_flagFields.removeAll();
    m_table = nullptr;
  }

  PnDataRecordDfExt& getFlagFields() { return m_flagFields; }
  const PnDataRecordDfExt& getFlagFields() const { return m_flagFields; }
  PnDataRawTable* getTable() const { return m_table; }
  void setTable(PnDataRawTable* table) { m_table = table; }

  // The first flag field of the context: 0, or -201 (field null) when there is none.
  void findField(int& status, int contextId, PnDataField*& field) const;
  // Sets the boolean flag of the context, adding it (addFlag) when missing. -204 for a
  // context a search cannot match on (isMatchableContextId), nothing changed; 15 without
  // the catalog definition; -211 for a field of that context that is not boolean.
  void setFlag(int& status, int contextId, bool value);
  // Makes the flag field from the catalog definition, sets the value and adds it to the
  // table's constants and to the flag fields. 15 without the catalog definition or a
  // table; the definition's refusal (-211 without a definition of the context); -211,
  // nothing added, when the definition is not boolean.
  void addFlag(int& status, int contextId, bool value);

private:
  PnDataRecordDfExt m_flagFields;
  PnDataRawTable* m_table = nullptr;
};
