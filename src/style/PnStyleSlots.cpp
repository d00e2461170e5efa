// PnStyleSlots.cpp — what the styles give the parts lists through their slots.
#include "partslist/PnPartsListSlots.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"

namespace {

// The standard styles that new parts-list sizes take when their drawing names none.
const bool g_slotsFilled = [] {
  PnPartsListSlots& slots = pnPartsListSlots();
  slots.defaultPipeStyleId = &PnDbPipeStyle::getDefaultStyleId;
  slots.defaultStructureStyleId = &PnDbStructureStyle::getDefaultStyleId;
  return true;
}();

}  // namespace
