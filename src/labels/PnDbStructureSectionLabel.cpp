// PnDbStructureSectionLabel.cpp — registration of PnDbStructureSectionLabel and what its managers need.
#include "labels/PnDbStructureSectionLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbStructureSectionLabeling.h"
#include "labels/PnImpStructureSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnSectionLabelCollector.h"
#include "ox/OxHostHeap.h"
#include "structure/PnDbStructure.h"

PN_DEFINE_DB_CLASS(PnDbStructureSectionLabel, PnDbPartSectionLabel, L"PN_STRUCTURE_SECTION_LABEL", PnProxy::kEntity, 25, 2171, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbStructureSectionLabel, PnDbPartSectionLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newStructureSectionLabeling = &pnNewObject<PnBaseProtocolsPnDbStructureSectionLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbStructureSectionLabel::newImplementation() const { return new PnImpStructureSectionLabel; }

PnDbStructureSectionLabel* PnDbStructureSectionLabel::create(const PnSectionLabelCreation& args) {
  return static_cast<PnDbStructureSectionLabel*>(
      createSectionLabel(OxHostHeap::make<PnDbStructureSectionLabel>(), args, PnLabelId::kStructureLabelStyle,
                         PnDbStructure::desc()));
}

PnDbStructureSectionLabel* PnDbStructureSectionLabel::create(bool closeAfter, const OxDbObjectId& styleId,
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

bool PnDbStructureSectionLabel::getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId,
                                           const OxDbObjectId& partId, const OxDbObjectId& viewId, OxDbDatabase* db,
                                           bool append) {
  return PnSectionLabelCollector<PnDbStructureSectionLabel>::collect(ids, featureId, partId, viewId, db, append);
}
