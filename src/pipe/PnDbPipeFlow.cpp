// PnDbPipeFlow.cpp — which way water flows in a pipe, and what its connected parts hear of its style.
#include "ox/OxRxClass.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pnv/PnGeUtils.h"

namespace {

// The classes of higher subsystems the style change reaches, found by name.
constexpr const wchar_t* kPipeStyleClass = L"PnDbPipeStyle";
constexpr const wchar_t* kStructureClass = L"PnDbStructure";
constexpr const wchar_t* kProfileViewPartClass = L"PnDbGraphProfileNetworkPart";

}  // namespace

void PnDbPipe::handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                                   const void* data) {
  const OxRxClass* styleClass = oxrxFindOxRxClass(kPipeStyleClass);
  std::vector<OxDbObjectId> connected;
  if (related != nullptr && styleClass != nullptr && related->isKindOf(styleClass) && changeKind == kStyleChanged &&
      PnImpPipe::cast(implementation())->getConnectedPartIds(connected) == Oxad::eOk) {
    const OxRxClass* structureClass = oxrxFindOxRxClass(kStructureClass);
    const OxRxClass* viewPartClass = oxrxFindOxRxClass(kProfileViewPartClass);
    for (const OxDbObjectId& id : connected) {
      const PnOpenedObject<PnDbNetworkPart> structure(id, OxDb::kForRead, structureClass);
      if (!structure) continue;
      structure->requestUpdate();
      const PnOpenedObject<PnDbEntity> viewPart(structure->getProfileViewPartId(), OxDb::kForRead, viewPartClass);
      if (viewPart) viewPart->requestUpdate();
    }
  }
  PnDbNetworkPart::handleRelatedObject(related, changeKind, description, data);
}
