// PnCatalogContentSlots.cpp — the process-wide content slots of the catalog.
#include "catalog/PnCatalogContentSlots.h"

PnCatalogContentSlots& pnCatalogContentSlots() {
  static PnCatalogContentSlots slots;
  return slots;
}
