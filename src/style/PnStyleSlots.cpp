// PnStyleSlots.cpp — what the styles give the parts lists and the structures through their slots.
#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "parts/PnPartModelSlots.h"
#include "partslist/PnPartsListSlots.h"
#include "structure/PnStructureSlots.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

// What a structure style shows in plan: plan components 0 and 2, its symbol block and the
// plan view option (0 when the style holds none).
bool planStyleOf(const OxDbObjectId& styleId, bool& outlineVisible, bool& symbolVisible, bool& hasSymbolBlock,
                 int& planOption) {
  const EvReadScope<PnDbStructureStyle> style(styleId);
  if (!style.isOpen()) return false;
  const EvDisplayComponent* outline = style->getDisplayComponent(0, PnDbStyle::kPlanView);
  const EvDisplayComponent* symbol = style->getDisplayComponent(2, PnDbStyle::kPlanView);
  outlineVisible = outline != nullptr && outline->isVisible();
  symbolVisible = symbol != nullptr && symbol->isVisible();
  hasSymbolBlock = style->hasPlanSymbolBlock();
  std::int32_t option = 0;
  PnStyleOptionTable::readInt(*style.get(), PnStructureStyleOption::kPlanViewOptions, option);
  planOption = option;
  return true;
}

const bool g_slotsFilled = [] {
  // The standard styles that new parts-list sizes take when their drawing names none.
  PnPartsListSlots& lists = pnPartsListSlots();
  lists.defaultPipeStyleId = &PnDbPipeStyle::getDefaultStyleId;
  lists.defaultStructureStyleId = &PnDbStructureStyle::getDefaultStyleId;
  pnStructureSlots().getPlanStyle = &planStyleOf;
  pnFrameCallbacks().planStyleOf = &planStyleOf;
  // The standard style a part's audit gives a part whose style is gone.
  pnPartModelSlots().standardStyleId = [](OxDbDatabase* db, bool pipe) {
    return pipe ? PnDbPipeStyle::getDefaultStyleId(db, true) : PnDbStructureStyle::getDefaultStyleId(db, true);
  };
  return true;
}();

}  // namespace
