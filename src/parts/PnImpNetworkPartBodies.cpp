// PnImpNetworkPartBodies.cpp — the part definition's body cut by a plane, in the part's own coordinates.
#include "ev/EvOpenScope.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBody.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnImpNetworkPart.h"

// Gives the sectioning code a copy of the part definition's body and cuts it with a plane.
// copyPartBody reads that copy through the definition; the other two methods start from it and
// return its status unchanged, so a missing, unopenable or bodiless definition yields
// eNothingToCut before any cutting starts.
Oxad::ErrorStatus PnImpNetworkPart::copyPartBody(OxDb3dSolid& solid) const {
  if (!getPartDefId().isValid()) return Oxad::eNothingToCut;
  const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
  if (!definition.isOpen()) return Oxad::eNothingToCut;
  // Built in a local solid first, so the caller's solid stays untouched on each eNothingToCut
  // path.
  OxDb3dSolid local;
  definition->getBodySolid(&local);
  if (local.isNull()) return Oxad::eNothingToCut;
  return solid.setBody(local.body());
}

Oxad::ErrorStatus PnImpNetworkPart::getSlicedPartBody(const OxGePlane& plane, OxDb3dSolid& solid) const {
  if (const Oxad::ErrorStatus es = copyPartBody(solid); es != Oxad::eOk) return es;
  return solid.slice(plane);
}

Oxad::ErrorStatus PnImpNetworkPart::getPartBodySection(const OxGePlane& plane,
                                                       std::unique_ptr<OxDbBody>& region) const {
  OxDb3dSolid body;
  if (const Oxad::ErrorStatus es = copyPartBody(body); es != Oxad::eOk) return es;
  return body.getSection(plane, region);
}
