// PnDataPfTableEditor.cpp — the column editor of a part family's table.
#include "catalog/PnDataPfTableEditor.h"

#include "catalog/PnCatalogStatus.h"

void PnDataPfTableEditor::initialize(int& status, PnDataRawTable* table) {
  m_table = table;
  status = table == nullptr ? eCatMissingObject : eCatOk;
}
