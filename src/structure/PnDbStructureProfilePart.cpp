// PnDbStructureProfilePart.cpp — the structure asks its profile-view part, or its joined parts' projection parts, to be drawn again.
#include <vector>

#include "ev/PnDbEntity.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "structure/PnDbStructure.h"

namespace {
constexpr const wchar_t* kProfileViewPartClass = L"PnDbGraphProfileNetworkPart";
constexpr const wchar_t* kSectionProjectionPartClass = L"PnDbSectionProjectionNetworkPart";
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

void PnDbStructure::refreshConnectedProjectionParts(Oxad::ErrorStatus& status) const {
  std::vector<OxDbObjectId> ids;
  status = getConnectedPartIds(ids);
  if (status != Oxad::eOk) return;
  const OxRxClass* projectionClass = oxrxFindOxRxClass(kSectionProjectionPartClass);
  // Each joined part's own projection part is drawn again (their end lines meet here).
  for (const OxDbObjectId& id : ids) {
    OxDbObjectId projectionId;
    {
      const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead);
      if (!part) continue;
      projectionId = part->getSectionProjectionPartId();
    }
    if (!projectionId.isValid()) continue;
    const PnOpenedObject<PnDbEntity> projection(projectionId, OxDb::kForRead, projectionClass);
    if (projection) projection->requestUpdate();
  }
}
