// PnStructurePlanProfiles.cpp — body, symbol and mask profiles from a structure's kept outlines.
#include "display/PnStructurePlanProfiles.h"

#include <vector>

#include "ev/EvPlanOutline.h"
#include "ox/OxDbRegenQueue.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "structure/PnDbStructure.h"

namespace {
// Turns the outlines a structure keeps into profiles, and marks its connected parts for redrawing.
// Each profile passes through usable, so a caller owns either a usable outline or null and needs
// no further test.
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
  // The first usable source wins: the body, then the symbol, and only when both are missing an
  // outline computed afresh.
  if (auto body = createBodyProfile(structure)) return body;
  if (auto symbol = createSymbolProfile(structure)) return symbol;
  auto outline = std::make_unique<EvPlanOutline>();
  buildPlanOutline(structure, *outline);
  // The computed outline is tested as well, so the result can still be null.
  return usable(std::move(outline));
}

void PnStructurePlanProfiles::scaleViewRelativeSymbol(EvPlanOutline& symbol, double sx, double sy,
                                                      const OxGePoint3d& location) {
  symbol.transformBy(OxGeMatrix3d::translation(OxGeVector3d((1.0 - sx) * location.x, (1.0 - sx) * location.y, 0.0)) *
                     OxGeMatrix3d::scaling(sx, sy, 1.0));
}

void PnStructurePlanProfiles::buildPlanOutline(const PnDbStructure& structure, EvPlanOutline& outline) {
  structure.getDisplaySize(outline);
}

Oxad::ErrorStatus PnStructurePlanProfiles::queueConnectedForRegeneration(const PnDbStructure& structure) {
  std::vector<OxDbObjectId> parts;
  // A failed lookup returns before any part is marked or queued.
  const Oxad::ErrorStatus es = structure.getConnectedPartIds(parts);
  if (es != Oxad::eOk) return es;
  for (const OxDbObjectId& id : parts)
    if (OxDbEntity* part = nullptr; oxdbOpenObject(part, id, OxDb::kForWrite) == Oxad::eOk) {
      part->recordGraphicsModified();
      // Each part is closed before the next is opened, so none is still held open from here when
      // the queue call runs.
      part->close();
    }
  // The whole list is queued, including parts that did not open for write and so were not marked
  // as modified.
  oxdbQueueForRegen(parts);
  return Oxad::eOk;
}
