// PnDbStructureProfileLabel.cpp — registration of PnDbStructureProfileLabel, its creators and collector.
#include "labels/PnDbStructureProfileLabel.h"

#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbStructureProfileLabeling.h"
#include "labels/PnImpStructureProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnProfileLabelCollectors.h"
#include "ox/OxHostHeap.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "structure/PnDbStructure.h"

PN_DEFINE_DB_CLASS(PnDbStructureProfileLabel, PnDbPartProfileLabel, L"PN_STRUCTURE_PROFILE_LABEL", PnProxy::kEntity, 25, 2169, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbStructureProfileLabel, PnDbPartProfileLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newStructureProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbStructureProfileLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbStructureProfileLabel::newImplementation() const { return new PnImpStructureProfileLabel; }

PnDbStructureProfileLabel* PnDbStructureProfileLabel::create(
    bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& partId,
    const std::vector<OxDbObjectId>& featurePath, const OxDbObjectId& viewId,
    const std::vector<OxDbObjectId>& viewPath, double position, const OxGeVector3d& direction, OxDbDatabase* db,
    std::int32_t dimensionOption, double dimensionValue, bool applyDefaultLayer) {
  if (styleId.isNull() || partId.isNull() || viewId.isNull()) return nullptr;
  PnFeatureAnchorDefinition anchor;
  {
    const EvReadScope<PnDbGraphProfileNetworkPart> part(partId);
    if (!part.isOpen() || !part->isStructure()) return nullptr;
    OxGeVector3d along = direction;
    if (part->getStructureAnchorDefinition(position, along, viewId, anchor) != Oxad::eOk) return nullptr;
  }
  auto* label = OxHostHeap::make<PnDbStructureProfileLabel>();
  if (label == nullptr) return nullptr;
  PnLabelCreationRequest request;
  request.closeAfter = closeAfter;
  request.styleId = styleId;
  request.styleAttributeId = PnLabelId::kStructureLabelStyle;
  request.firstSetting = true;
  request.anchor = &anchor;
  request.featureId = partId;
  request.featurePath = featurePath;
  request.database = PnLabelCreation::targetDatabase(db);
  request.callerDatabase = db;
  request.applyDefaultLayer = applyDefaultLayer;
  request.layerClass = PnDbStructure::desc();
  return static_cast<PnDbStructureProfileLabel*>(
      finishProfileLabel(label, request, viewId, viewPath, dimensionOption, dimensionValue));
}

OxDbObjectId PnDbStructureProfileLabel::create(const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                               const std::vector<OxDbObjectId>& featurePath,
                                               const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath,
                                               double position, const OxGeVector3d& direction, OxDbDatabase* db,
                                               std::int32_t dimensionOption, double dimensionValue,
                                               bool applyDefaultLayer) {
  return PnLabelCreation::closeForId(create(false, styleId, partId, featurePath, viewId, viewPath, position, direction,
                                            db, dimensionOption, dimensionValue, applyDefaultLayer));
}

bool PnDbStructureProfileLabel::collectStructureProfileLabels(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId,
                                                              const OxDbObjectId& viewId, OxDbDatabase* db,
                                                              bool append) {
  return PnProfileLabelCollectors<PnDbStructureProfileLabel>::collect(ids, partId, viewId, db, append);
}
