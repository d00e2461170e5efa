// PnDbSectionProjectionNetworkPart.cpp — registration of PnDbSectionProjectionNetworkPart and what its managers need.
#include "sectionview/PnDbSectionProjectionNetworkPart.h"

#include "frame/PnFrameCallbacks.h"
#include "pnv/PnvBaseModule.h"
#include "sectionview/PnImpSectionProjectionNetworkPart.h"

PN_DEFINE_DB_CLASS(PnDbSectionProjectionNetworkPart, PnDbEntity, L"PN_SECTION_PROJECTION_NETWORK_PART", PnProxy::kEntity, 25, 2066, 1211)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().sectionProjectionPartSchema = &PnDbSectionProjectionNetworkPart::registerAttributeSchema;
  return true;
}();

}  // namespace

PnImpObj* PnDbSectionProjectionNetworkPart::newImplementation() const { return new PnImpSectionProjectionNetworkPart; }

// Only the base module's common attributes.
void PnDbSectionProjectionNetworkPart::registerAttributeSchema() { PnvBaseModule::instance().registerCommonAttributes(kClassName); }

OxDbObjectId PnDbSectionProjectionNetworkPart::getNetworkPartId() const {
  const auto* imp = impForRead<PnImpSectionProjectionNetworkPart>();
  return imp != nullptr ? imp->getNetworkPartId() : OxDbObjectId();
}

Oxad::ErrorStatus PnDbSectionProjectionNetworkPart::setNetworkPartId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  auto* imp = impForWrite<PnImpSectionProjectionNetworkPart>(&es);
  if (imp == nullptr) return es;
  imp->setNetworkPartId(id);
  return Oxad::eOk;
}
