// PnPipeSlots.cpp — the process-wide pipe slots.
#include "pipe/PnPipeSlots.h"

PnPipeSlots& pnPipeSlots() {
  static PnPipeSlots slots;
  return slots;
}
