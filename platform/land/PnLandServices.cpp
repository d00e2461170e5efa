// PnLandServices.cpp — runtime class and upgrade registry of the land services.
#include "land/PnLandServices.h"

#include "pnv/PnvObjectReference.h"

#include "ev/EvDelegate.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxRxClass.h"

// Defines the runtime class of the land services, passes objects to a drawing's upgrade registry
// and grades references for audits.
OX_DEFINE_MEMBERS(PnLandServices, OxRxService)

bool PnLandServices::registerForUpgrade(EvDrawingRecord* registry, const OxDbObjectId& id,
                                        std::int16_t version) const {
  if (registry == nullptr || id.isNull()) return false;
  registry->add(id, version);
  return true;
}

int PnLandServices::checkReference(const PnvObjectReference& reference) {
  if (reference.isNull()) return 0;
  // Tested before isExternal, so an unresolved reference gives 2 even if it is external.
  if (!reference.isResolved()) return 2;
  return reference.isExternal() ? 1 : 0;
}
