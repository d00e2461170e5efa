// PnNetworkSlots.cpp — the process-wide network slots.
#include "network/PnNetworkSlots.h"

PnNetworkSlots& pnNetworkSlots() {
  static PnNetworkSlots slots;
  return slots;
}
