// PnDbPipeLabel.cpp — registration of PnDbPipeLabel, its creators, collectors, reference alignment and handlers.
#include "labels/PnDbPipeLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbPipeLabeling.h"
#include "labels/PnImpPipeLabel.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelCreation.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelCollectors.h"
#include "ox/OxHostHeap.h"
#include "parts/PnComClassId.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"

// Creates pipe labels, finds them in a drawing and reacts to changes of their style. Creation
// reads the anchor code from the style, has the pipe build the anchor for it, and only then
// allocates the label and hands everything to the shared finishing step. Collecting, the reference
// alignment and the network name are passed on to shared plan label helpers. When the label's
// style is modified, the label is attached again before the base handles the change.
PN_DEFINE_DB_CLASS(PnDbPipeLabel, PnDbFeatureLabel, L"PN_PIPE_LABEL", PnProxy::kEntity, 25, 2157, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPipeLabel, PnDbFeatureLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  // Only the address of the maker is stored; no extension object is made at this point.
  pnFrameCallbacks().newPipeLabeling = &pnNewObject<PnBaseProtocolsPnDbPipeLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbPipeLabel::newImplementation() const { return new PnImpPipeLabel; }

PnDbPipeLabel* PnDbPipeLabel::create(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& pipeId,
                                     const std::vector<OxDbObjectId>& path, double& parameter, OxDbDatabase* db,
                                     bool applyDefaultLayer) {
  if (styleId.isNull() || pipeId.isNull()) return nullptr;
  PnFeatureAnchorDefinition anchor;
  // The style decides which point of the pipe the label follows, so its code is needed before the
  // pipe can build an anchor.
  const std::uint32_t code = PnLabelAnchoring::resolveLabelStyleAnchor(styleId);
  {
    PnDbPipe* pipe = nullptr;
    if (PnDbPipe::openPipe(pipe, pipeId, OxDb::kForRead) != Oxad::eOk) return nullptr;
    const Oxad::ErrorStatus built = pipe->getAnchorInfo(code, parameter, anchor);
    // Closed before the result is tested, so that a failed anchor does not leave the pipe open.
    pipe->close();
    if (built != Oxad::eOk) return nullptr;
  }
  // Allocated only after the anchor is built, so the earlier returns have no label to release.
  auto* label = OxHostHeap::make<PnDbPipeLabel>();
  if (label == nullptr) return nullptr;
  PnLabelCreationRequest request;
  request.closeAfter = closeAfter;
  request.styleId = styleId;
  request.styleAttributeId = PnLabelId::kPipeLabelStyle;
  // The request holds a pointer to the local anchor, which is valid only until this function
  // returns; it must not be kept beyond the finish call.
  request.anchor = &anchor;
  request.hasAnchorCode = true;
  request.anchorCode = code;
  request.featureId = pipeId;
  request.featurePath = path;
  request.database = PnLabelCreation::targetDatabase(db);
  // The caller's database goes along unresolved, possibly null, beside the resolved target, so
  // that finishing can still tell whether the caller named one.
  request.callerDatabase = db;
  request.applyDefaultLayer = applyDefaultLayer;
  request.layerClass = PnDbPipe::desc();
  // The cast relies on finish giving back the label it was handed, or null.
  return static_cast<PnDbPipeLabel*>(PnLabelCreation::finish(label, request));
}

OxDbObjectId PnDbPipeLabel::create(const OxDbObjectId& styleId, const OxDbObjectId& pipeId,
                                   const std::vector<OxDbObjectId>& path, double& parameter, OxDbDatabase* db,
                                   bool applyDefaultLayer) {
  // Asks for an open label, since closeForId does the closing and takes the id.
  return PnLabelCreation::closeForId(create(false, styleId, pipeId, path, parameter, db, applyDefaultLayer));
}

bool PnDbPipeLabel::getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, OxDbDatabase* db,
                                    bool append) {
  return PnPlanLabelCollectors<PnDbPipeLabel>::getLabelsOfPart(ids, partId, db, append);
}

bool PnDbPipeLabel::getAllLabels(std::set<OxDbObjectId>& ids, OxDbDatabase* db, bool append) {
  return PnPlanLabelCollectors<PnDbPipeLabel>::getAllLabels(ids, db, append);
}

Oxad::ErrorStatus PnDbPipeLabel::setReferenceAlignment(const PnvObjectReference& alignment) {
  return PnPlanLabelAlignment::set(*this, alignment);
}

bool PnDbPipeLabel::getReferenceAlignment(PnvObjectReference& alignment) const {
  return PnPlanLabelAlignment::get(*this, alignment);
}

bool PnDbPipeLabel::getNetworkName(std::wstring& name) const {
  return PnPlanLabelAlignment::networkName<PnDbPipe>(*this, name);
}

Oxad::ErrorStatus PnDbPipeLabel::subGetClassID(WinGuid& classId) const {
  // Made once per process; a failed conversion leaves it to be tried again.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

bool PnDbPipeLabel::isAnchoredOnOutline() const {
  assertReadEnabled();
  return false;
}

Oxad::ErrorStatus PnDbPipeLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  const auto* imp = PnImpPipeLabel::cast(implementation());
  // The null test must come first, as the object is used further on. A change of another object,
  // such as the pipe, fails the style id comparison and goes straight to the base.
  if (object != nullptr && imp != nullptr && !isErased() && reason == kReasonModified &&
      object->objectId() == imp->styleId() && !object->isUndoing() && !isUndoing())
    PnLabelAnchoring::reattachLabelFeature(this, {PnLabelId::kPipeAnchorKind});
  // Runs whether or not the label was attached again, and its status is the one returned.
  return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
}
