// PnPartsListSlots.cpp — the process-wide parts-list slots.
#include "partslist/PnPartsListSlots.h"

PnPartsListSlots& pnPartsListSlots() {
  static PnPartsListSlots slots;
  return slots;
}
