// PnDbPipeSectionLabel.cpp — registration of PnDbPipeSectionLabel and what its managers need.
#include "labels/PnDbPipeSectionLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbPipeSectionLabeling.h"
#include "labels/PnImpPipeSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnSectionLabelCollector.h"
#include "ox/OxHostHeap.h"
#include "pipe/PnDbPipe.h"

PN_DEFINE_DB_CLASS(PnDbPipeSectionLabel, PnDbPartSectionLabel, L"PN_PIPE_SECTION_LABEL", PnProxy::kEntity, 25, 2161, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPipeSectionLabel, PnDbPartSectionLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newPipeSectionLabeling = &pnNewObject<PnBaseProtocolsPnDbPipeSectionLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbPipeSectionLabel::newImplementation() const { return new PnImpPipeSectionLabel; }

PnDbPipeSectionLabel* PnDbPipeSectionLabel::create(const PnSectionLabelCreation& args) {
  return static_cast<PnDbPipeSectionLabel*>(
      createSectionLabel(OxHostHeap::make<PnDbPipeSectionLabel>(), args, PnLabelId::kPipeSectionLabelStyle,
                         PnDbPipe::desc()));
}

PnDbPipeSectionLabel* PnDbPipeSectionLabel::create(bool closeAfter, const OxDbObjectId& styleId,
                                                   const OxDbObjectId& sectionId,
                                                   const std::vector<OxDbObjectId>& sectionPath,
                                                   const OxDbObjectId& partId,
                                                   const std::vector<OxDbObjectId>& partPath, std::int32_t& cutIndex,
                                                   const OxDbObjectId& viewId,
                                                   const std::vector<OxDbObjectId>& viewPath, double position,
                                                   const OxGeVector3d& direction, OxDbDatabase* db,
                                                   int dimensionOption, double dimensionValue,
                                                   bool applyDefaultLayer) {
  return create(creation(closeAfter, styleId, sectionId, sectionPath, partId, partPath, cutIndex, viewId, viewPath,
                         position, direction, db, dimensionOption, dimensionValue, applyDefaultLayer));
}

bool PnDbPipeSectionLabel::getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId,
                                           const OxDbObjectId& partId, const OxDbObjectId& viewId, OxDbDatabase* db,
                                           bool append) {
  return PnSectionLabelCollector<PnDbPipeSectionLabel>::collect(ids, featureId, partId, viewId, db, append);
}
