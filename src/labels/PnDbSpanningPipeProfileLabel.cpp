// PnDbSpanningPipeProfileLabel.cpp — registration of PnDbSpanningPipeProfileLabel, its creator, lists, collectors, getters, bin and reactions.
#include "labels/PnDbSpanningPipeProfileLabel.h"

#include <algorithm>

#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "labels/PnBaseProtocolsPnDbSpanningPipeProfileLabeling.h"
#include "labels/PnImpSpanningPipeProfileLabel.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelCreation.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelAlignment.h"
#include "labels/PnPlanLabelCollectors.h"
#include "labels/PnPlanLabelValues.h"
#include "labels/PnSpanLabelBin.h"
#include "labels/PnSpanLabelReactions.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxHostHeap.h"
#include "parts/PnComClassId.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

PN_DEFINE_DB_CLASS(PnDbSpanningPipeProfileLabel, PnDbFeatureLabel, L"PN_SPANNING_PIPE_PROFILE_LABEL", PnProxy::kEntity, 25, 2165, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbSpanningPipeProfileLabel, PnDbFeatureLabel)

namespace {

using Imp = PnImpSpanningPipeProfileLabel;
using ViewPart = PnDbGraphProfileNetworkPart;
namespace Id = PnLabelId;

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newSpanningPipeProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbSpanningPipeProfileLabeling>;
  return true;
}();

// The pipe a view part stands for, when it draws one; null otherwise.
OxDbObjectId pipeOf(const OxDbObjectId& viewPartId) {
  const EvReadScope<ViewPart> part(viewPartId);
  if (!part.isOpen() || !part->isPipe()) return OxDbObjectId::kNull;
  return part->getNetworkPartId();
}

}  // namespace

PnImpObj* PnDbSpanningPipeProfileLabel::newImplementation() const { return new PnImpSpanningPipeProfileLabel; }

OxDbObjectId PnDbSpanningPipeProfileLabel::create(const OxDbObjectId& styleId, std::vector<OxDbObjectId> pipeViewParts,
                                                  std::vector<OxDbObjectId> structureViewParts,
                                                  const OxDbObjectId& viewId, const std::vector<OxDbObjectId>&,
                                                  const OxDbObjectId& featureId,
                                                  const std::vector<OxDbObjectId>& featurePath, double& ratio,
                                                  OxDbDatabase* db, std::int32_t dimensionOption,
                                                  double dimensionValue, bool applyDefaultLayer) {
  if (styleId.isNull()) return OxDbObjectId::kNull;
  const std::uint32_t code = PnLabelAnchoring::resolveLabelStyleAnchor(styleId);
  PnFeatureAnchorDefinition anchor;
  {
    const EvReadScope<ViewPart> part(featureId);
    if (!part.isOpen() || !part->isPipe()) return OxDbObjectId::kNull;
    if (part->getPipeAnchorDefinition(code, ratio, viewId, anchor) != Oxad::eOk) return OxDbObjectId::kNull;
  }
  auto* label = OxHostHeap::make<PnDbSpanningPipeProfileLabel>();
  if (label == nullptr) return OxDbObjectId::kNull;
  PnLabelCreationRequest request;
  request.styleId = styleId;
  request.styleAttributeId = Id::kPipeLabelStyle;
  request.anchor = &anchor;
  request.hasAnchorCode = true;
  request.anchorCode = code;
  request.featureId = featureId;
  request.featurePath = featurePath;
  request.database = PnLabelCreation::targetDatabase(db);
  request.callerDatabase = db;
  request.applyDefaultLayer = applyDefaultLayer;
  request.layerClass = PnDbPipe::desc();
  // The run as given (the first walk prunes it), once the feature is set.
  request.setOwnFields = [&](PnDbFeatureLabel& made) {
    made.setEnumerationSetting(dimensionOption);
    made.setRealSetting(dimensionValue);
    auto& self = static_cast<PnDbSpanningPipeProfileLabel&>(made);
    self.setViewId(viewId);
    self.setPipes(pipeViewParts);
    self.setStructures(structureViewParts);
  };
  return PnLabelCreation::closeForId(PnLabelCreation::finish(label, request));
}

// --- Lists and view. ------------------------------------------------------------------------

#define PN_SPAN_PROFILE_WRITE(call)          \
  Oxad::ErrorStatus es = Oxad::eOk;          \
  if (Imp* imp = impForWrite<Imp>(&es)) call; \
  return es;

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::setPipes(const std::vector<OxDbObjectId>& ids) {
  PN_SPAN_PROFILE_WRITE(imp->setPipes(ids))
}
Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::setStructures(const std::vector<OxDbObjectId>& ids) {
  PN_SPAN_PROFILE_WRITE(imp->setStructures(ids))
}
Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::addPipe(const OxDbObjectId& id) { PN_SPAN_PROFILE_WRITE(imp->addPipe(id)) }
Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::addStructure(const OxDbObjectId& id) {
  PN_SPAN_PROFILE_WRITE(imp->addStructure(id))
}
Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::updateSpannedParts() { PN_SPAN_PROFILE_WRITE(imp->updateSpannedParts()) }
Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::setShowSpannedPipes(bool show) {
  PN_SPAN_PROFILE_WRITE(imp->setShowSpannedPipes(show))
}
#undef PN_SPAN_PROFILE_WRITE

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::getPipes(std::vector<OxDbObjectId>& ids) const {
  ids.clear();
  Oxad::ErrorStatus es = Oxad::eOk;
  if (const Imp* imp = impForRead<Imp>(&es)) ids = imp->getPipes();
  return es;
}

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::getStructures(std::vector<OxDbObjectId>& ids) const {
  ids.clear();
  Oxad::ErrorStatus es = Oxad::eOk;
  if (const Imp* imp = impForRead<Imp>(&es)) ids = imp->getStructures();
  return es;
}

bool PnDbSpanningPipeProfileLabel::removePipe(const OxDbObjectId& id) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->removePipe(id);
}

bool PnDbSpanningPipeProfileLabel::removeStructure(const OxDbObjectId& id) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->removeStructure(id);
}

bool PnDbSpanningPipeProfileLabel::removePart(const OxDbObjectId& id) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->removePart(id);
}

bool PnDbSpanningPipeProfileLabel::isPipeSpanned(const OxDbObjectId& id) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->isPipeSpanned(id);
}

bool PnDbSpanningPipeProfileLabel::setViewId(const OxDbObjectId& id) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->setViewId(id, true);
}

bool PnDbSpanningPipeProfileLabel::setViewId(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                             OxDbDatabase* db) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->setViewId(id, path, db, true);
}

OxDbObjectId PnDbSpanningPipeProfileLabel::getViewId() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->getViewId() : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::getSpannedPartCount(int& count) const {
  const Imp* imp = impForRead<Imp>();
  count = imp != nullptr ? static_cast<int>(imp->spannedPartCount()) : 0;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::getSpannedPipesText(std::wstring& text) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  const std::wstring indent(8, L' ');
  text = indent + EvResMgr::loadString(getResourceModuleName(), kListingHeading);
  for (const OxDbObjectId& id : imp->getPipes()) {
    const EvReadScope<PnDbPipe> pipe(pipeOf(id));
    if (pipe.isOpen()) text += indent + L"  " + std::wstring(pipe->getName()) + L", ";
  }
  text += L"\n";
  return Oxad::eOk;
}

bool PnDbSpanningPipeProfileLabel::showSpannedPipes() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->showSpannedPipes();
}

bool PnDbSpanningPipeProfileLabel::getNetworkName(std::wstring& name) const {
  name.clear();
  if (assertReadEnabled() != Oxad::eOk) return false;
  const EvReadScope<PnDbPipe> pipe(pipeOf(getFeatureId()));
  if (!pipe.isOpen()) return false;
  name = pipe->getNetworkName();
  return true;
}

bool PnDbSpanningPipeProfileLabel::getReferenceAlignment(PnvObjectReference& alignment) const {
  return PnPlanLabelAlignment::get(*this, alignment);
}

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::setReferenceAlignment(const PnvObjectReference& alignment) {
  return PnPlanLabelAlignment::set(*this, alignment);
}

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::subGetClassID(WinGuid& classId) const {
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

bool PnDbSpanningPipeProfileLabel::getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId,
                                                   OxDbDatabase* db, bool append) {
  return PnPlanLabelCollectors<PnDbSpanningPipeProfileLabel>::getLabelsOfPart(ids, featureId, db, append);
}

bool PnDbSpanningPipeProfileLabel::getAllLabels(std::set<OxDbObjectId>& ids, OxDbDatabase* db, bool append) {
  return PnPlanLabelCollectors<PnDbSpanningPipeProfileLabel>::getAllLabels(ids, db, append);
}

void PnDbSpanningPipeProfileLabel::list() const {
  PnDbFeatureLabel::list();
  std::wstring text;
  if (getSpannedPipesText(text) == Oxad::eOk) OxEdCommandLine::print(text);
}

// --- Run values. ----------------------------------------------------------------------------

#define PN_SPAN_PROFILE_REAL_GETTER(name)                                                \
  Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::get##name(double& out) const {         \
    Oxad::ErrorStatus es = Oxad::eOk;                                                    \
    const Imp* imp = impForRead<Imp>(&es);                                               \
    return imp != nullptr ? imp->get##name(out) : es;                                    \
  }
#define PN_SPAN_PROFILE_TEXT_GETTER(name)                                                \
  Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::get##name(std::wstring& out) const {   \
    Oxad::ErrorStatus es = Oxad::eOk;                                                    \
    const Imp* imp = impForRead<Imp>(&es);                                               \
    return imp != nullptr ? imp->get##name(out) : es;                                    \
  }
#define PN_SPAN_PROFILE_STATION_GETTER(name)                                                                       \
  Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::get##name(const PnvObjectReference& alignment, double& out) const { \
    Oxad::ErrorStatus es = Oxad::eOk;                                                                              \
    const Imp* imp = impForRead<Imp>(&es);                                                                         \
    return imp != nullptr ? imp->get##name(alignment, out) : es;                                                   \
  }
PN_SPAN_REAL_VALUES(PN_SPAN_PROFILE_REAL_GETTER)
PN_SPAN_TEXT_VALUES(PN_SPAN_PROFILE_TEXT_GETTER)
PN_SPAN_STATION_VALUES(PN_SPAN_PROFILE_STATION_GETTER)

// --- Attribute bin. -------------------------------------------------------------------------

int PnDbSpanningPipeProfileLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return 0;
  return PnSpanLabelBin::getAttribute(*this, *imp, *imp, PnSpanLabelBin::Alignment::kProfile, attribute, context);
}

bool PnDbSpanningPipeProfileLabel::doSpannedPipesDiffer(const PnAttribute& attribute, void* context) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && PnSpanLabelBin::pipesDiffer(imp->spannedPipeIds(), attribute, context);
}

int PnDbSpanningPipeProfileLabel::setAttribute(const PnAttribute& attribute, void* context) {
  if (PnPlanLabelAlignment::setOwnAttribute(*this, attribute, Id::kPipeLabelStyle)) return 1;
  return PnDbFeatureLabel::setAttribute(attribute, context);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbSpanningPipeProfileLabel::getAttributeTypeInfo(std::uint32_t id) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return nullptr;
  return PnSpanLabelBin::describe(PnDbFeatureLabel::getAttributeTypeInfo(id), id, *imp, *imp,
                                  PnSpanLabelBin::Alignment::kProfile, database());
}

void PnDbSpanningPipeProfileLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  if (const Imp* imp = impForRead<Imp>()) PnPlanLabelValues::listOwnIds(*imp, Id::kPipeLabelStyle, true, ids);
}

// --- Reactions and highlighting. ------------------------------------------------------------

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  auto* imp = Imp::cast(implementation());
  if (object != nullptr && imp != nullptr) {
    std::vector<OxDbObjectId> listed = imp->getStructures();
    const std::vector<OxDbObjectId> pipes = imp->getPipes();
    listed.insert(listed.end(), pipes.begin(), pipes.end());
    bool member = std::find(listed.begin(), listed.end(), object->objectId()) != listed.end();
    // A network part counts through the view part that draws it.
    if (const auto* part = PnDbNetworkPartBase::cast(object); part != nullptr && !member) {
      const OxDbObjectId viewPart = part->getProfileViewPartId();
      member = !viewPart.isNull() && std::find(listed.begin(), listed.end(), viewPart) != listed.end();
    }
    if (PnSpanLabelReactions::handle(*this, *imp, *object, reason, member, Id::kPipeProfileAnchorKind,
                                     [imp] { imp->updateSpannedParts(); }))
      return Oxad::eOk;
  }
  return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
}

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::highlight(const OxDbFullSubentPath& path) {
  std::vector<OxDbObjectId> pipes;
  getPipes(pipes);
  highlightPipes(pipes, true);
  m_pipesHighlighted = true;
  return PnDbFeatureLabel::highlight(path);
}

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::unhighlight(const OxDbFullSubentPath& path) {
  std::vector<OxDbObjectId> pipes;
  getPipes(pipes);
  highlightPipes(pipes, false);
  m_pipesHighlighted = false;
  return PnDbFeatureLabel::unhighlight(path);
}

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::subErase(bool erasing) {
  if (erasing && m_pipesHighlighted) {
    std::vector<OxDbObjectId> pipes;
    getPipes(pipes);
    highlightPipes(pipes, false);
    m_pipesHighlighted = false;
  }
  return PnDbFeatureLabel::subErase(erasing);
}

void PnDbSpanningPipeProfileLabel::highlightPipes(const std::vector<OxDbObjectId>& ids, bool on) const {
  PnSpanLabelReactions::highlight<ViewPart>(getFeatureReference().path(), ids, on);
}
