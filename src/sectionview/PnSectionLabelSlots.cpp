// PnSectionLabelSlots.cpp — the process-wide section label slots.
#include "sectionview/PnSectionLabelSlots.h"

PnSectionLabelSlots& pnSectionLabelSlots() {
  static PnSectionLabelSlots slots;
  return slots;
}
