// PnEntityOperations.cpp — the write-checked property copy and the sub-entity hand-over.
#include "parts/PnEntityOperations.h"

#include "ev/PnDbEntity.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxPublishedService.h"
#include "ox/OxRxSystem.h"
#include "pnv/PnSubEntServices.h"

namespace PnEntityOperations {

// Wraps two framework entity operations for classes that override them. The property copy runs
// only after the write check succeeds, and a sub-entity change is passed on to the sub-entity
// services after the framework has handled it.
Oxad::ErrorStatus setPropertiesFrom(PnDbEntity& entity, const OxDbEntity* source) {
  if (const Oxad::ErrorStatus es = entity.assertWriteEnabled(); es != Oxad::eOk) return es;
  return entity.PnDbEntity::setPropertiesFrom(source);
}

Oxad::ErrorStatus subEntitiesChanged(PnDbEntity& entity, int mode) {
  // The qualified call bypasses virtual dispatch; a plain call would land in the override that
  // called this function and recurse without end.
  const Oxad::ErrorStatus es = entity.PnDbEntity::subEntitiesChanged(mode);
  if (es != Oxad::eOk || mode != 1) return es;
  OxRxDictionary* registry = oxrxSysRegistry();
  if (registry == nullptr) oxrx_abort(L"Failed to oxrxSysRegistry() pointer!");
  auto* services = OxRxDictionary::cast(registry->at(OX_SERVICE_DICTIONARY));
  auto* subEntities = services != nullptr ? PnSubEntServices::cast(services->at(subEntServicesTypeName())) : nullptr;
  // Unpublished services are simply skipped, and the framework's status is returned either way.
  if (subEntities != nullptr) subEntities->subEntitiesRenewed(entity.objectId());
  return es;
}

const std::wstring& subEntServicesTypeName() {
  static const std::wstring name = oxrxServiceKey(typeid(PnSubEntServices));
  return name;
}

}  // namespace PnEntityOperations
