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
#include "parts/PnDbNetworkPart.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"

// Creates plan labels over a run of pipes and gives access to the run's data. Creation resolves
// the anchor code from the style, builds the anchor on the reference pipe, stores the run in the
// implementation object and then finishes the label through PnLabelCreation. The getters and
// setters obtain the implementation for read or write and forward to it, returning the access
// error when they get none. Repeated members and run-value getters are generated from macro lists,
// so those lists decide which getters exist.
PN_DEFINE_DB_CLASS(PnDbSpanningPipeLabel, PnDbFeatureLabel, L"PN_SPANNING_PIPE_LABEL", PnProxy::kEntity, 25, 2163, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbSpanningPipeLabel, PnDbFeatureLabel)

namespace {

using Imp = PnImpSpanningPipeLabel;

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  // Assigned while static objects are initialized; the lambda returns a value only because a
  // constant needs an initializer.
  pnFrameCallbacks().newSpanningPipeLabeling = &pnNewObject<PnBaseProtocolsPnDbSpanningPipeLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbSpanningPipeLabel::newImplementation() const { return new PnImpSpanningPipeLabel; }

// The two lists are taken by value, so the caller's vectors are left alone whatever happens to the
// run later.
OxDbObjectId PnDbSpanningPipeLabel::create(const OxDbObjectId& styleId, std::vector<OxDbObjectId> pipeIds,
                                           std::vector<OxDbObjectId> structureIds, const OxDbObjectId& referencePipeId,
                                           const std::vector<OxDbObjectId>& referencePath, double& parameter,
                                           OxDbDatabase* db, bool applyDefaultLayer) {
  if (styleId.isNull()) return OxDbObjectId::kNull;
  const std::uint32_t code = PnLabelAnchoring::resolveLabelStyleAnchor(styleId);
  PnFeatureAnchorDefinition anchor;
  {
    PnDbPipe* pipe = nullptr;
    // Opening as a pipe also validates the reference id, which has no null check of its own here.
    if (PnDbPipe::openPipe(pipe, referencePipeId, OxDb::kForRead) != Oxad::eOk) return OxDbObjectId::kNull;
    const Oxad::ErrorStatus built = pipe->getAnchorInfo(code, parameter, anchor);
    // Closed before the result is tested, so the failing path does not leave the pipe open.
    pipe->close();
    if (built != Oxad::eOk) return OxDbObjectId::kNull;
  }
  auto* label = OxHostHeap::make<PnDbSpanningPipeLabel>();
  if (label == nullptr) return OxDbObjectId::kNull;
  // The run as given: the first walk prunes it.
  if (Imp* imp = label->impForWrite<Imp>()) {
    // The reference pipe is recorded twice, here as part of the run and below as the label's
    // feature; both must name the same pipe.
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
  // The anchor was built on this pipe, so feature and anchor have to stay in step.
  request.featureId = referencePipeId;
  request.featurePath = referencePath;
  request.database = PnLabelCreation::targetDatabase(db);
  request.callerDatabase = db;
  request.applyDefaultLayer = applyDefaultLayer;
  request.layerClass = PnDbPipe::desc();
  // The label is finished first and closed second, since its id is taken from the finished object.
  return PnLabelCreation::closeForId(PnLabelCreation::finish(label, request));
}

// --- Lists, flags, own alignment, class id, collectors, run values, listing, highlighting. ----

PN_DEFINE_SPAN_LABEL_MEMBERS(PnDbSpanningPipeLabel, PnImpSpanningPipeLabel, PnDbNetworkPart)

Oxad::ErrorStatus PnDbSpanningPipeLabel::setReferencePart(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // On failure impForWrite reports through es and yields null; otherwise the initial eOk is
  // returned.
  if (Imp* imp = impForWrite<Imp>(&es)) imp->setReferencePart(id);
  return es;
}

OxDbObjectId PnDbSpanningPipeLabel::getReferencePart() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->getReferencePart() : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::getSpannedPipesText(std::wstring& text) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  // Returns before the text is touched, so the caller's string keeps its old content on an access
  // error.
  if (imp == nullptr) return es;
  const std::wstring indent(8, L' ');
  // Assignment, not appending: earlier content of the string is dropped before the pipe lines are
  // added.
  text = indent + EvResMgr::loadString(getResourceModuleName(), kListingHeading);
  for (const OxDbObjectId& id : imp->getPipes()) {
    const EvReadScope<PnDbPipe> pipe(id);
    // Names are indented by ten spaces, eight from the shared indent and two more, to sit under
    // the heading. A pipe that does not open is skipped, so there can be fewer lines than pipes.
    if (pipe.isOpen()) text += indent + L"  " + std::wstring(pipe->getName()) + L"\n";
  }
  return Oxad::eOk;
}

bool PnDbSpanningPipeLabel::getNetworkName(std::wstring& name) const {
  return PnPlanLabelAlignment::networkName<PnDbPipe>(*this, name);
}

bool PnDbSpanningPipeLabel::isAnchoredOnOutline() const {
  // Called for its access check alone; the answer is the same for every label of this class.
  assertReadEnabled();
  return false;
}

// --- Run values. ----------------------------------------------------------------------------

#define PN_SPAN_REAL_GETTER(name) PN_SPAN_DEFINE_VALUE_GETTER(PnDbSpanningPipeLabel, Imp, name, double)
#define PN_SPAN_TEXT_GETTER(name) PN_SPAN_DEFINE_VALUE_GETTER(PnDbSpanningPipeLabel, Imp, name, std::wstring)
// Defined by hand because these getters take an alignment id, which the shared getter macro has no
// argument for. The header uses the same macro name for the declarations and undefines it, leaving
// the name free here.
#define PN_SPAN_STATION_GETTER(name)                                                                     \
  Oxad::ErrorStatus PnDbSpanningPipeLabel::get##name(const OxDbObjectId& alignmentId, double& out) const { \
    Oxad::ErrorStatus es = Oxad::eOk;                                                                    \
    const Imp* imp = impForRead<Imp>(&es);                                                               \
    return imp != nullptr ? imp->get##name(alignmentId, out) : es;                                       \
  }
// Each list applies the given macro to its names. A name added to PN_SPAN_STATION_VALUES gets its
// declaration in the header and its body here, and needs a matching getter in the implementation
// class.
PN_SPAN_REAL_VALUES(PN_SPAN_REAL_GETTER)
PN_SPAN_TEXT_VALUES(PN_SPAN_TEXT_GETTER)
PN_SPAN_STATION_VALUES(PN_SPAN_STATION_GETTER)
