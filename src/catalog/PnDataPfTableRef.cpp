// PnDataPfTableRef.cpp — a part family's reference to its table.
#include "catalog/PnDataPfTableRef.h"

#include "catalog/PnCatalogStatus.h"

void PnDataPfTableRef::initialize(int& status, PnDataRawTable* table) {
  if (table == nullptr) {
    status = eCatMissingObject;
    return;
  }
  m_table = table;
  status = eCatOk;
}
