// PnCatalogServiceSlots.cpp — the process-wide service slots of the catalog.
#include "catalog/PnCatalogServiceSlots.h"

PnCatalogServiceSlots& pnCatalogServiceSlots() {
  static PnCatalogServiceSlots slots;
  return slots;
}
