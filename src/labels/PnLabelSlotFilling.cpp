// PnLabelSlotFilling.cpp — the label services the lower subsystems reach through their slots, filled at load.
#include "frame/PnFrameCallbacks.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnLabelClassRegistration.h"
#include "labels/PnPlanLabelTransfer.h"
#include "labels/PnSpanningPipeLabelTransfer.h"
#include "network/PnNetworkSlots.h"
#include "pipe/PnPipeSlots.h"
#include "structure/PnStructureSlots.h"

namespace {

PnDbFeatureLabel* createPipeLabel(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& pipeId,
                                  const std::vector<OxDbObjectId>& path, double& parameter, OxDbDatabase* db,
                                  bool applyDefaultLayer) {
  return PnDbPipeLabel::create(closeAfter, styleId, pipeId, path, parameter, db, applyDefaultLayer);
}

PnDbFeatureLabel* createStructureLabel(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& structureId,
                                       const std::vector<OxDbObjectId>& path, double position,
                                       const OxGeVector3d& direction, OxDbDatabase* db, bool applyDefaultLayer) {
  return PnDbStructureLabel::create(closeAfter, styleId, structureId, path, position, direction, db,
                                    applyDefaultLayer);
}

Oxad::ErrorStatus setLabelReferenceAlignment(PnDbFeatureLabel* label, const PnvObjectReference& alignment) {
  if (auto* pipe = PnDbPipeLabel::cast(label)) return pipe->setReferenceAlignment(alignment);
  if (auto* structure = PnDbStructureLabel::cast(label)) return structure->setReferenceAlignment(alignment);
  return Oxad::eWrongObjectType;
}

const bool g_slotsFilled = [] {
  pnFrameCallbacks().registerLabelClasses = &PnLabelClassRegistration::registerLabelClasses;
  pnPipeSlots().createPipeLabel = &createPipeLabel;
  pnPipeSlots().setLabelReferenceAlignment = &setLabelReferenceAlignment;
  pnStructureSlots().createStructureLabel = &createStructureLabel;
  PnNetworkSlots& network = pnNetworkSlots();
  network.transferPipeLabels = &PnPlanLabelTransfer::transferPipeLabels;
  network.transferStructureLabels = &PnPlanLabelTransfer::transferStructureLabels;
  network.transferSpanningPipeLabels = &PnSpanningPipeLabelTransfer::transferSpanningPipeLabels;
  network.getPipeLabelsOfPart = &PnDbPipeLabel::getLabelsOfPart;
  network.getStructureLabelsOfPart = &PnDbStructureLabel::getLabelsOfPart;
  return true;
}();

}  // namespace
