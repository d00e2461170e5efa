// PnStructurePlanBody.cpp — a structure's plan body for a display context, given to the network utilities through the part-model slots.
#include <memory>

#include "display/PnStructurePlanProfiles.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvPlanOutline.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartModelSlots.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbStructureStyle.h"

namespace {

bool shown(const PnDbStructureStyle& style, int component) {
  const EvDisplayComponent* found = style.getDisplayComponent(component, PnDbStyle::kPlanView);
  return found != nullptr && found->isVisible();
}

// The structure's three plan bodies are the plan regions it keeps: its computed plan
// outline (the first), the outline its body left (the second) and the one its symbol left
// (the third).
bool buildStructurePlanBody(const OxDbObjectId& structureId, const EvStreamOxad* context,
                            std::unique_ptr<EvPlanOutline>& body) {
  body.reset();
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure || structure->database() == nullptr) return false;
  const PnOpenedObject<PnDbStructureStyle> style(structure->getStyleId(), OxDb::kForRead);
  if (!style) return false;
  const OxGePoint3d location = structure->getLocation();
  auto result = std::make_unique<EvPlanOutline>();
  double sx = 1.0;
  double sy = 1.0;
  if (shown(*style, 0) && style->createSymbolBlockReference(sx, sy, context)) {
    const std::unique_ptr<EvPlanOutline> second = PnStructurePlanProfiles::createBodyProfile(*structure);
    if (std::unique_ptr<EvPlanOutline> third = PnStructurePlanProfiles::createSymbolProfile(*structure)) {
      PnStructurePlanProfiles::scaleViewRelativeSymbol(*third, sx, sy, location);
      EvPlanOutline combined;
      if (second != nullptr && shown(*style, 2)) combined = third->unite(*second, OxGeContext::gTol.equalPoint());
      result->appendRings(combined.isEmpty() ? *third : combined);
    }
  } else {
    if (const std::unique_ptr<EvPlanOutline> first = PnStructurePlanProfiles::createPlanMaskProfile(*structure))
      result->appendRings(*first);
    if (double factor = 1.0; context != nullptr && context->isPaperLayout() && style->getSymbolScale(factor, context))
      result->transformBy(OxGeMatrix3d::scaling(factor, location));
  }
  body = std::move(result);
  return true;
}

const bool g_slotFilled = [] {
  pnPartModelSlots().buildStructurePlanBody = &buildStructurePlanBody;
  return true;
}();

}  // namespace
