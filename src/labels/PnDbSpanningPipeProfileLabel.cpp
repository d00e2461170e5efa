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

// Creates the label over a run of pipes in a profile view, answers its values and reacts to
// changes in its parts. Creation builds the anchor from the feature's view part, then hands a
// request to the shared creation code, which calls back to store the view and the run. The stored
// lists name view parts, not pipes, so a pipe's name or network is reached by opening the view
// part first and then the part it draws. Getters and setters ask for the implementation with read
// or write access and give up when they get none.
PN_DEFINE_DB_CLASS(PnDbSpanningPipeProfileLabel, PnDbFeatureLabel, L"PN_SPANNING_PIPE_PROFILE_LABEL", PnProxy::kEntity, 25, 2165, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbSpanningPipeProfileLabel, PnDbFeatureLabel)

namespace {

using Imp = PnImpSpanningPipeProfileLabel;
using ViewPart = PnDbGraphProfileNetworkPart;
namespace Id = PnLabelId;

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  // Runs while the constant is initialised at load time; the constant exists to give this
  // assignment a place to run.
  pnFrameCallbacks().newSpanningPipeProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbSpanningPipeProfileLabeling>;
  return true;
}();

// The pipe a view part stands for, when it draws one; null otherwise.
OxDbObjectId pipeOf(const OxDbObjectId& viewPartId) {
  // Both callers pass the result straight to a pipe read scope and test only isOpen, so a null
  // from here has to end up there as a pipe that is not open.
  const EvReadScope<ViewPart> part(viewPartId);
  if (!part.isOpen() || !part->isPipe()) return OxDbObjectId::kNull;
  return part->getNetworkPartId();
}

}  // namespace

PnImpObj* PnDbSpanningPipeProfileLabel::newImplementation() const { return new PnImpSpanningPipeProfileLabel; }

// Everything that can be refused about the style or feature is refused before the label is
// allocated, so those early returns have nothing to free. The ratio is the caller's own variable,
// handed on to the anchor builder, so an adjustment made there reaches the caller.
OxDbObjectId PnDbSpanningPipeProfileLabel::create(const OxDbObjectId& styleId, std::vector<OxDbObjectId> pipeViewParts,
                                                  std::vector<OxDbObjectId> structureViewParts,
                                                  const OxDbObjectId& viewId, const std::vector<OxDbObjectId>&,
                                                  const OxDbObjectId& featureId,
                                                  const std::vector<OxDbObjectId>& featurePath, double& ratio,
                                                  OxDbDatabase* db, std::int32_t dimensionOption,
                                                  double dimensionValue, bool applyDefaultLayer) {
  if (styleId.isNull()) return OxDbObjectId::kNull;
  // Resolved once and used twice: the anchor is built for this code, and the request records the
  // same code, so the two cannot disagree.
  const std::uint32_t code = PnLabelAnchoring::resolveLabelStyleAnchor(styleId);
  PnFeatureAnchorDefinition anchor;
  {
    // The block ends the read of the view part before the label is made. The anchor is declared
    // outside it because the request still needs it afterwards.
    const EvReadScope<ViewPart> part(featureId);
    if (!part.isOpen() || !part->isPipe()) return OxDbObjectId::kNull;
    if (part->getPipeAnchorDefinition(code, ratio, viewId, anchor) != Oxad::eOk) return OxDbObjectId::kNull;
  }
  auto* label = OxHostHeap::make<PnDbSpanningPipeProfileLabel>();
  if (label == nullptr) return OxDbObjectId::kNull;
  PnLabelCreationRequest request;
  request.styleId = styleId;
  request.styleAttributeId = Id::kPipeLabelStyle;
  // Only the address of the local anchor is kept, so the request must be used up before this
  // function returns, as it is by the call to finish.
  request.anchor = &anchor;
  request.hasAnchorCode = true;
  request.anchorCode = code;
  request.featureId = featureId;
  request.featurePath = featurePath;
  // Both databases are recorded: the one resolved for the label and the argument as the caller
  // gave it, which may be null.
  request.database = PnLabelCreation::targetDatabase(db);
  request.callerDatabase = db;
  request.applyDefaultLayer = applyDefaultLayer;
  request.layerClass = PnDbPipe::desc();
  // The run as given (the first walk prunes it), once the feature is set.
  request.setOwnFields = [&](PnDbFeatureLabel& made) {
    // This callback captures the parameters by reference, so it may run only while create is still
    // active; keeping the request for later would leave them dangling.
    made.setEnumerationSetting(dimensionOption);
    made.setRealSetting(dimensionValue);
    // The cast is unchecked and relies on finish being given the label allocated above, which is
    // of this class.
    auto& self = static_cast<PnDbSpanningPipeProfileLabel&>(made);
    self.setViewId(viewId);
    self.setPipes(pipeViewParts);
    self.setStructures(structureViewParts);
  };
  // The caller gets an id and no open pointer, so it has nothing to close.
  return PnLabelCreation::closeForId(PnLabelCreation::finish(label, request));
}

// --- Lists, flags, own alignment, class id, collectors, run values, listing, highlighting. ----

PN_DEFINE_SPAN_LABEL_MEMBERS(PnDbSpanningPipeProfileLabel, PnImpSpanningPipeProfileLabel, PnDbGraphProfileNetworkPart)

// --- The view, the listing and the network. ----------------------------------------------------

bool PnDbSpanningPipeProfileLabel::setViewId(const OxDbObjectId& id) {
  // False can mean that write access was refused as well as that the id was already held; a caller
  // that must tell them apart has to check access itself.
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->setViewId(id, true);
}

bool PnDbSpanningPipeProfileLabel::setViewId(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                             OxDbDatabase* db) {
  Imp* imp = impForWrite<Imp>();
  return imp != nullptr && imp->setViewId(id, path, db, true);
}

OxDbObjectId PnDbSpanningPipeProfileLabel::getViewId() const {
  // A null id stands both for a label without a view and for refused read access.
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr ? imp->getViewId() : OxDbObjectId::kNull;
}

// Builds one line of text. With pipes P1 and P2 the result is eight spaces, the heading, ten
// spaces, "P1, ", ten spaces, "P2, " and the line end, so the last name also carries its comma.
Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::getSpannedPipesText(std::wstring& text) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  // The text is first assigned after this check, so on refused access the caller's string is
  // unchanged and the status tells why.
  if (imp == nullptr) return es;
  const std::wstring indent(8, L' ');
  text = indent + EvResMgr::loadString(getResourceModuleName(), kListingHeading);
  for (const OxDbObjectId& id : imp->getPipes()) {
    // An entry that draws no pipe, or whose pipe does not open, is left out without failing the
    // listing.
    const EvReadScope<PnDbPipe> pipe(pipeOf(id));
    if (pipe.isOpen()) text += indent + L"  " + std::wstring(pipe->getName()) + L", ";
  }
  text += L"\n";
  return Oxad::eOk;
}

bool PnDbSpanningPipeProfileLabel::getNetworkName(std::wstring& name) const {
  // Cleared before any check, so each false return leaves an empty name rather than the caller's
  // old text.
  name.clear();
  if (assertReadEnabled() != Oxad::eOk) return false;
  // The network is taken from the reference pipe alone, through its view part; the other pipes of
  // the run are not consulted.
  const EvReadScope<PnDbPipe> pipe(pipeOf(getFeatureId()));
  if (!pipe.isOpen()) return false;
  name = pipe->getNetworkName();
  return true;
}

// --- Run values. ----------------------------------------------------------------------------

#define PN_SPAN_PROFILE_REAL_GETTER(name) PN_SPAN_DEFINE_VALUE_GETTER(PnDbSpanningPipeProfileLabel, Imp, name, double)
#define PN_SPAN_PROFILE_TEXT_GETTER(name) \
  PN_SPAN_DEFINE_VALUE_GETTER(PnDbSpanningPipeProfileLabel, Imp, name, std::wstring)
// The profile label's station getters take the alignment as a reference.
#define PN_SPAN_PROFILE_STATION_GETTER(name)                                                                       \
  Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::get##name(const PnvObjectReference& alignment, double& out) const { \
    Oxad::ErrorStatus es = Oxad::eOk;                                                                              \
    const Imp* imp = impForRead<Imp>(&es);                                                                         \
    return imp != nullptr ? imp->get##name(alignment.id(), out) : es;                                              \
  }
// The value lists apply a macro to each name they hold. The header declares the station getters
// from the same list, so a name added there is declared and defined together.
PN_SPAN_REAL_VALUES(PN_SPAN_PROFILE_REAL_GETTER)
PN_SPAN_TEXT_VALUES(PN_SPAN_PROFILE_TEXT_GETTER)
PN_SPAN_STATION_VALUES(PN_SPAN_PROFILE_STATION_GETTER)

// --- Attribute bin. -------------------------------------------------------------------------

int PnDbSpanningPipeProfileLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return 0;
  return PnSpanLabelBin::getAttribute(*this, *imp, *imp, PnSpanLabelBin::Alignment::kProfile, attribute, context);
}

int PnDbSpanningPipeProfileLabel::setAttribute(const PnAttribute& attribute, void* context) {
  // The style and alignment helper gets the first try, and the label base sees only what it
  // declines.
  if (PnPlanLabelAlignment::setOwnAttribute(*this, attribute, Id::kPipeLabelStyle)) return 1;
  return PnDbFeatureLabel::setAttribute(attribute, context);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbSpanningPipeProfileLabel::getAttributeTypeInfo(std::uint32_t id) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return nullptr;
  // The base's description is fetched first and handed over for the shared bin to adapt to the
  // run's values.
  return PnSpanLabelBin::describe(PnDbFeatureLabel::getAttributeTypeInfo(id), id, *imp, *imp,
                                  PnSpanLabelBin::Alignment::kProfile, database());
}

void PnDbSpanningPipeProfileLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  // Without read access the caller's list stays as it was, and nothing reports the refusal.
  if (const Imp* imp = impForRead<Imp>()) PnPlanLabelValues::listOwnIds(*imp, Id::kPipeLabelStyle, true, ids);
}

// --- Reactions. ------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbSpanningPipeProfileLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  // Taken through implementation() rather than impForWrite, because a notice arrives without the
  // label having been opened for writing by this method.
  auto* imp = Imp::cast(implementation());
  if (object != nullptr && imp != nullptr) {
    // Structures and pipes are joined in a local copy, so one search covers both and the stored
    // lists stay untouched.
    std::vector<OxDbObjectId> listed = imp->getStructures();
    // Held in a variable so that begin and end below belong to the same vector, whether the getter
    // returns a copy or a reference.
    const std::vector<OxDbObjectId> pipes = imp->getPipes();
    listed.insert(listed.end(), pipes.begin(), pipes.end());
    bool member = std::find(listed.begin(), listed.end(), object->objectId()) != listed.end();
    // A network part counts through the view part that draws it.
    if (const auto* part = PnDbNetworkPartBase::cast(object); part != nullptr && !member) {
      // Example: the run lists view part A, and the network pipe drawn by A changes. The pipe's
      // own id is not in the list, so the first search misses; its view part id is A, so the
      // second search finds it and the pipe counts as a member. The null test keeps a part without
      // a view part from matching a null entry.
      const OxDbObjectId viewPart = part->getProfileViewPartId();
      member = !viewPart.isNull() && std::find(listed.begin(), listed.end(), viewPart) != listed.end();
    }
    // A handled notice stops here; a declined one falls through to the label base.
    if (PnSpanLabelReactions::handle(*this, *imp, *object, reason, member, Id::kPipeProfileAnchorKind,
                                     PnSpanLabelReactions::Refresh::kUpdate,
                                     [imp] { imp->updateSpannedParts(); }))
      return Oxad::eOk;
  }
  return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
}
