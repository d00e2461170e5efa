// PnPartModelSlots.cpp — the process-wide slots of the part model.
#include "parts/PnPartModelSlots.h"

PnPartModelSlots& pnPartModelSlots() {
  static PnPartModelSlots slots;
  return slots;
}
