// PnDbStructure.cpp — registration of PnDbStructure and what its managers need.
#include "structure/PnDbStructure.h"

#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnPartDataStatus.h"
#include "structure/PnBaseProtocolsPnDbStructure.h"
#include "structure/PnImpStructure.h"

PN_DEFINE_DB_CLASS(PnDbStructure, PnDbNetworkPart, L"PN_STRUCTURE", PnProxy::kEntity, 25, 2054, 1207)

namespace {

// The frame's managers register the class's schema and make its protocol-extension
// object through these slots.
const bool g_managerSlotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.structureSchema = &PnDbStructure::registerAttributeSchema;
  slots.newStructureBaseProtocols = &pnNewObject<PnBaseProtocolsPnDbStructure>;
  return true;
}();

}  // namespace

PnImpObj* PnDbStructure::newImplementation() const { return new PnImpStructure; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbStructure::registerAttributeSchema() {}

double PnDbStructure::getRimElevation() const {
  const PnImpStructure* imp = impForRead<PnImpStructure>();
  return imp ? imp->getRimElevation() : 0.0;
}

double PnDbStructure::getSumpElevation() const {
  const PnImpStructure* imp = impForRead<PnImpStructure>();
  return imp ? imp->getSumpElevation() : 0.0;
}

Oxad::ErrorStatus PnDbStructure::setRimElevation(double elevation) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpStructure* imp = impForWrite<PnImpStructure>(&es);
  if (imp != nullptr) imp->setRimElevation(elevation);
  return es;
}

Oxad::ErrorStatus PnDbStructure::setSumpElevation(double elevation) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpStructure* imp = impForWrite<PnImpStructure>(&es);
  if (imp != nullptr) imp->setSumpElevation(elevation);
  return es;
}

void PnDbStructure::getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const {
  const PnImpStructure* imp = impForRead<PnImpStructure>(&status);
  if (imp == nullptr) return;
  status = Oxad::eOk;
  if (!imp->getPartDefId().isValid()) return;
  const EvReadScope<PnDbNetworkPartDef> definition(imp->getPartDefId());
  if (!definition.isOpen()) {
    status = definition.status();
    return;
  }
  status = definition->getBodySolid(&solid);
  if (status == PnPartDataStatus::eNoBodyInSolidBlock) status = definition->getBodySolids(&solid);
}
