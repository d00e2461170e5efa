// PnDbStructureProfilePart.cpp — the structure asks its own profile-view part to be drawn again.
#include <vector>

#include "ev/PnDbEntity.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "structure/PnDbStructure.h"

namespace {
constexpr const wchar_t* kProfileViewPartClass = L"PnDbGraphProfileNetworkPart";
}

void PnDbStructure::notifyProfilePart(Oxad::ErrorStatus& status) const {
  std::vector<OxDbObjectId> ids;
  status = getConnectedPartIds(ids);
  if (status != Oxad::eOk) return;
  const OxDbObjectId viewPartId = getProfileViewPartId();
  if (!viewPartId.isValid()) return;
  // One request draws the part again however many joined parts asked for it.
  for (const OxDbObjectId& id : ids) {
    if (!PnOpenedObject<PnDbNetworkPart>(id, OxDb::kForRead)) continue;
    const PnOpenedObject<PnDbEntity> viewPart(viewPartId, OxDb::kForRead, oxrxFindOxRxClass(kProfileViewPartClass));
    if (viewPart) viewPart->requestUpdate();
    return;
  }
}
