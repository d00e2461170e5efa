// PnProfileViewPartLinks.cpp — dropping a part's profile-view references.
#include "parts/PnProfileViewPartLinks.h"

#include "parts/PnDbNetworkPart.h"
#include "parts/PnImpNetworkPartBase.h"

Oxad::ErrorStatus clearProfileViewPartIds(PnDbNetworkPart& part) {
  // The view list is cleared through the part's own write access, which also marks it
  // changed; the view part id is its implementation's in the same opening.
  if (const Oxad::ErrorStatus es = part.clearProfileViewIds(); es != Oxad::eOk) return es;
  if (auto* imp = PnImpNetworkPartBase::cast(part.implementation())) imp->setProfileViewPartId(OxDbObjectId::kNull);
  return Oxad::eOk;
}
