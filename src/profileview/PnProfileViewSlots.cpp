// PnProfileViewSlots.cpp — the process-wide slots of profile-view parts.
#include "profileview/PnProfileViewSlots.h"

PnProfileViewSlots& pnProfileViewSlots() {
  static PnProfileViewSlots slots;
  return slots;
}
