// PnDbDispRepStructure.cpp — structures in plan: prepare (style, display gate), outline and hatch.
#include "display/PnDbDispRepStructure.h"

#include "display/PnDbDispRepPipe.h"
#include "display/PnDispRepFiling.h"
#include "display/PnDispRepTDataStructure.h"
#include "display/PnStructurePlanProfiles.h"
#include "ev/EvPlanOutline.h"
#include "ev/EvStreamOxad.h"
#include "network/PnDbNetwork.h"
#include "parts/PnOpenedObject.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbStructureStyle.h"

PN_DEFINE_DB_CLASS(PnDbDispRepStructure, PnDbDispRep, L"PN_DISP_REP_STRUCTURE", PnProxy::kObject, 25, 2054, -1)

std::unique_ptr<EvDispRepTData> PnDbDispRepStructure::createData() const {
  return std::make_unique<PnDispRepTDataStructure>();
}

int PnDbDispRepStructure::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = PnDispRepTDataStructure::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  record->releaseStyle();
  const PnDbStructure* structure = PnDbStructure::cast(stream.entity());
  record->entity = structure;
  if (structure == nullptr) return kPrepareNothing;
  const OxDbObjectId styleId = structure->getStyleId();
  if (styleId.isNull() || PnDbStructureStyle::open(record->style, styleId, OxDb::kForRead) != Oxad::eOk) {
    record->style = nullptr;
    return kPrepareNothing;
  }
  if (const OxDbObjectId networkId = structure->getNetworkId(); !networkId.isNull()) {
    if (networkId.isErased()) return kPrepareHidden;
    const PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForRead);
    if (network && !network->resolveDisplayFlag()) return kPrepareHidden;
  }
  return kPrepareDraw;
}

bool PnDbDispRepStructure::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  auto* record = PnDispRepTDataStructure::cast(&data);
  if (record == nullptr || record->entity == nullptr || record->style == nullptr) return false;
  // Model views show the body, which the solid drawing adds; plan views the outline.
  if (!PnDbDispRepPipe::isPlanDrawing(stream)) return false;
  const std::unique_ptr<EvPlanOutline> outline = PnStructurePlanProfiles::createPlanMaskProfile(*record->entity);
  if (outline == nullptr) return false;
  const double z = record->entity->getLocation().z;
  if (stream.applyComponent(record->style->getDisplayComponent(kHatch, PnDbStyle::kPlanView), kHatch)) {
    stream.fill(*outline, z);
    stream.restoreComponent();
  }
  if (stream.applyComponent(record->style->getDisplayComponent(kOutline, PnDbStyle::kPlanView), kOutline)) {
    for (const EvPlanRing& ring : outline->rings()) {
      std::vector<OxGePoint3d> points;
      for (const OxGePoint2d& p : ring.polygon()) points.emplace_back(p.x, p.y, z);
      stream.polyline(points, true);
    }
    stream.restoreComponent();
  }
  return true;
}

int PnDbDispRepStructure::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (auto* record = PnDispRepTDataStructure::cast(&data)) record->releaseStyle();
  return PnDbDispRep::finishDraw(stream, data);
}

Oxad::ErrorStatus PnDbDispRepStructure::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgOutFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::writeVersion(filer, gCurrentVersion);
}
Oxad::ErrorStatus PnDbDispRepStructure::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dwgInFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::readVersion(filer, kClassName, kOldestVersion, gCurrentVersion);
}
Oxad::ErrorStatus PnDbDispRepStructure::dxfOutFields(OxDbDxfFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfOutFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::writeExchange(filer, kClassName, gCurrentVersion);
}
Oxad::ErrorStatus PnDbDispRepStructure::dxfInFields(OxDbDxfFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbDispRep::dxfInFields(filer); es != Oxad::eOk) return es;
  return PnDispRepFiling::readExchange(filer, kClassName, gCurrentVersion);
}
