// PnDataPfSearchAttrs.h — a part family's search flags: hidden, placeholder, custom sizing.
#pragma once
#include "catalog/PnDataRecordDfExt.h"

class PnDataRawTable;

// Points at the flag constants (hide part, placeholder, custom sizing) of the family
// table; the catalog information fills it. Owns none of the fields.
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

private:
  PnDataRecordDfExt m_flagFields;
  PnDataRawTable* m_table = nullptr;
};
