// PnDbSpanningPipeLabel.cpp — registration of PnDbSpanningPipeLabel, its creator, lists, collectors and run-value getters.
#include "labels/PnDbSpanningPipeLabel.h"

#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "labels/PnBaseProtocolsPnDbSpanningPipeLabeling.h"
#include "labels/PnImpSpanningPipeLabel.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelCreation.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelCollectors.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxHostHeap.h"
#include "parts/PnComClassId.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"

PN_DEFINE_DB_CLASS(PnDbSpanningPipeLabel, PnDbFeatureLabel, L"PN_SPANNING_PIPE_LABEL", PnProxy::kEntity, 25, 2163, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbSpanningPipeLabel, PnDbFeatureLabel)

namespace {

using Imp = PnImpSpanningPipeLabel;

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newSpanningPipeLabeling = &pnNewObject<PnBaseProtocolsPnDbSpanningPipeLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbSpanningPipeLabel::newImplementation() const { return new PnImpSpanningPipeLabel; }

OxDbObjectId PnDbSpanningPipeLabel::create(const OxDbObjectId& styleId, std::vector<OxDbObjectId> pipeIds,
                                           std::vector<OxDbObjectId> structureIds, const OxDbObjectId& referencePipeId,
                                           const std::vector<OxDbObjectId>& referencePath, double& parameter,
                                           OxDbDatabase* db, bool applyDefaultLayer) {
  if (styleId.isNull()) return OxDbObjectId::kNull;
  const std::uint32_t code = PnLabelAnchoring::resolveLabelStyleAnchor(styleId);
  PnFeatureAnchorDefinition anchor;
  {
    PnDbPipe* pipe = nullptr;
    if (PnDbPipe::openPipe(pipe, referencePipeId, OxDb::kForRead) != Oxad::eOk) return OxDbObjectId::kNull;
    const Oxad::ErrorStatus built = pipe->getAnchorInfo(code, parameter, anchor);
    pipe->close();
    if (built != Oxad::eOk) return OxDbObjectId::kNull;
  }
  auto* label = OxHostHeap::make<PnDbSpanningPipeLabel>();
  if (label == nullptr) return OxDbObjectId::kNull;
  // The run as given: the first walk prunes it.
  if (Imp* imp = label->impForWrite<Imp>()) {
    imp->setReferencePart(referencePipeId);
    imp->setPipes(pipeIds);
    imp->setStructures(structureIds);
  }
  PnLabelCreationRequest request;
  request.styleId = styleId;
  request.styleAttributeId = PnLabelId::kPipeLabelStyle;
  request.anchor = &anchor;
  request.hasAnchorCode = true;
  request.anchorCode = code;
  request.featureId = referencePipeId;
  request.featurePath = referencePath;
  request.database = PnLabelCreation::targetDatabase(db);
  request.callerDatabase = db;
  request.applyDefaultLayer = applyDefaultLayer;
  request.layerClass = PnDbPipe::desc();
  return PnLabelCreation::closeForId(PnLabelCreation::finish(label, request));
}

// --- Lists. ---------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbSpanningPipeLabel::setPipes(const std::vector<OxDbObjectId>& ids) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp != nullptr) imp->setPipes(ids);
  return es;
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::setStructures(const std::vector<OxDbObjectId>& ids) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp != nullptr) imp->setStructures(ids);
  return es;
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::getPipes(std::vector<OxDbObjectId>& ids) const {
  ids.clear();
  Oxad::ErrorStatus es = Oxad::eOk;
  if (const Imp* imp = impForRead<Imp>(&es)) ids = imp->getPipes();
  return es;
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::getStructures(std::vector<OxDbObjectId>& ids) const {
  ids.clear();
  Oxad::ErrorStatus es = Oxad::eOk;
  if (const Imp* imp = impForRead<Imp>(&es)) ids = imp->getStructures();
  return es;
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::addPipe(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->addPipe(id);
  return es;
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::addStructure(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->addStructure(id);
  return es;
}

bool PnDbSpanningPipeLabel::removePipe(const OxDbObjectId& id) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->removePipe(id);
}

bool PnDbSpanningPipeLabel::removeStructure(const OxDbObjectId& id) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->removeStructure(id);
}

bool PnDbSpanningPipeLabel::removePart(const OxDbObjectId& id) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->removePart(id);
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::updateSpannedParts() {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->updateSpannedParts();
  return es;
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::setReferencePart(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->setReferencePart(id);
  return es;
}

OxDbObjectId PnDbSpanningPipeLabel::getReferencePart() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->getReferencePart() : OxDbObjectId::kNull;
}

bool PnDbSpanningPipeLabel::isPipeSpanned(const OxDbObjectId& id) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->isPipeSpanned(id);
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::getSpannedPartCount(int& count) const {
  const Imp* imp = impForRead<Imp>();
  count = imp != nullptr ? static_cast<int>(imp->spannedPartCount()) : 0;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::getSpannedPipesText(std::wstring& text) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  const std::wstring indent(8, L' ');
  text = indent + EvResMgr::loadString(getResourceModuleName(), kListingHeading);
  for (const OxDbObjectId& id : imp->getPipes()) {
    const EvReadScope<PnDbPipe> pipe(id);
    if (pipe.isOpen()) text += indent + L"  " + std::wstring(pipe->getName()) + L"\n";
  }
  return Oxad::eOk;
}

bool PnDbSpanningPipeLabel::showSpannedPipes() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->showSpannedPipes();
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::setShowSpannedPipes(bool show) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (Imp* imp = impForWrite<Imp>(&es)) imp->setShowSpannedPipes(show);
  return es;
}

bool PnDbSpanningPipeLabel::getNetworkName(std::wstring& name) const {
  return PnPlanLabelAlignment::networkName<PnDbPipe>(*this, name);
}

bool PnDbSpanningPipeLabel::getReferenceAlignment(PnvObjectReference& alignment) const {
  return PnPlanLabelAlignment::get(*this, alignment);
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::setReferenceAlignment(const PnvObjectReference& alignment) {
  return PnPlanLabelAlignment::set(*this, alignment);
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::subGetClassID(WinGuid& classId) const {
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

bool PnDbSpanningPipeLabel::getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, OxDbDatabase* db,
                                            bool append) {
  return PnPlanLabelCollectors<PnDbSpanningPipeLabel>::getLabelsOfPart(ids, partId, db, append);
}

bool PnDbSpanningPipeLabel::getAllLabels(std::set<OxDbObjectId>& ids, OxDbDatabase* db, bool append) {
  return PnPlanLabelCollectors<PnDbSpanningPipeLabel>::getAllLabels(ids, db, append);
}

void PnDbSpanningPipeLabel::list() const {
  PnDbFeatureLabel::list();
  std::wstring text;
  if (getSpannedPipesText(text) == Oxad::eOk) OxEdCommandLine::print(text);
}

bool PnDbSpanningPipeLabel::isAnchoredOnOutline() const {
  assertReadEnabled();
  return false;
}

// --- Run values. ----------------------------------------------------------------------------

#define PN_SPAN_REAL_GETTER(name)                                                 \
  Oxad::ErrorStatus PnDbSpanningPipeLabel::get##name(double& out) const {         \
    Oxad::ErrorStatus es = Oxad::eOk;                                             \
    const Imp* imp = impForRead<Imp>(&es);                                        \
    return imp != nullptr ? imp->get##name(out) : es;                             \
  }
#define PN_SPAN_TEXT_GETTER(name)                                                 \
  Oxad::ErrorStatus PnDbSpanningPipeLabel::get##name(std::wstring& out) const {   \
    Oxad::ErrorStatus es = Oxad::eOk;                                             \
    const Imp* imp = impForRead<Imp>(&es);                                        \
    return imp != nullptr ? imp->get##name(out) : es;                             \
  }
#define PN_SPAN_STATION_GETTER(name)                                                                     \
  Oxad::ErrorStatus PnDbSpanningPipeLabel::get##name(const OxDbObjectId& alignmentId, double& out) const { \
    Oxad::ErrorStatus es = Oxad::eOk;                                                                    \
    const Imp* imp = impForRead<Imp>(&es);                                                               \
    return imp != nullptr ? imp->get##name(alignmentId, out) : es;                                       \
  }
PN_SPAN_REAL_VALUES(PN_SPAN_REAL_GETTER)
PN_SPAN_TEXT_VALUES(PN_SPAN_TEXT_GETTER)
PN_SPAN_STATION_VALUES(PN_SPAN_STATION_GETTER)
