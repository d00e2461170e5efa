// PnStructureSlots.cpp — the structure's slots.
#include "structure/PnStructureSlots.h"

PnStructureSlots& pnStructureSlots() {
  static PnStructureSlots slots;
  return slots;
}
