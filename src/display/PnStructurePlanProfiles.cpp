// PnStructurePlanProfiles.cpp — body, symbol and mask profiles from a structure's kept outlines.
#include "display/PnStructurePlanProfiles.h"

#include "ev/EvPlanOutline.h"
#include "structure/PnDbStructure.h"

namespace {
std::unique_ptr<EvPlanOutline> usable(std::unique_ptr<EvPlanOutline> outline) {
  return outline != nullptr && outline->isUsable() ? std::move(outline) : nullptr;
}
}  // namespace

std::unique_ptr<EvPlanOutline> PnStructurePlanProfiles::createBodyProfile(const PnDbStructure& structure) {
  return usable(structure.copyFirstOutline());
}

std::unique_ptr<EvPlanOutline> PnStructurePlanProfiles::createSymbolProfile(const PnDbStructure& structure) {
  return usable(structure.copySecondOutline());
}

std::unique_ptr<EvPlanOutline> PnStructurePlanProfiles::createPlanMaskProfile(const PnDbStructure& structure) {
  if (auto body = createBodyProfile(structure)) return body;
  if (auto symbol = createSymbolProfile(structure)) return symbol;
  auto outline = std::make_unique<EvPlanOutline>();
  structure.getDisplaySize(*outline);
  return usable(std::move(outline));
}
