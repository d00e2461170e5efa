// PnImpSpanningPipeProfileLabel.cpp — the run's view parts and filing, the walk, references and run values.
#include "labels/PnImpSpanningPipeProfileLabel.h"

#include <algorithm>
#include <unordered_map>

#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "ev/EvReferenceCollector.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelUpkeep.h"
#include "labels/PnSpanProfileReader.h"
#include "labels/PnSpanLabelReactions.h"
#include "labels/PnSpanWalk.h"
#include "labels/PnViewLabelEvents.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandServices.h"
#include "frame/PnNetworkServices.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnJointPrefetch.h"
#include "parts/PnTypedOpen.h"
#include "pipe/PnDbPipe.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnImpGraphProfileNetworkPartBase.h"

// Keeps a run as two lists of view-part ids and a reference to the profile view, and prunes, files
// and reports them. The lists name view parts, but joints are known only to the network parts
// behind them, so the code goes from view part to network part to ask for neighbours and back
// through maps to find listed entries. View parts are opened for short reads and closed before the
// result is used. The filing methods depend on one shared field order, and a drawing file's read
// ends by re-attaching the label.
PN_DEFINE_IMP_CLASS(PnImpSpanningPipeProfileLabel, PnImpFeatureLabel)

namespace {

using ViewPart = PnDbGraphProfileNetworkPart;

// A view part as the lists and the walk read it.
struct ViewPartFacts {
  // All flags start false, so a view part that does not open counts as neither pipe nor structure.
  // addPipe, addStructure and spannedPipeIds rely on this and test only the kind.
  bool opened = false;
  bool pipe = false;
  bool structure = false;
  OxDbObjectId networkPart;
};

ViewPartFacts factsOf(const OxDbObjectId& id) {
  ViewPartFacts facts;
  ViewPart* part = nullptr;
  if (PnTypedOpen<ViewPart>::open(part, id, OxDb::kForRead) != Oxad::eOk) return facts;
  facts.opened = true;
  facts.pipe = part->isPipe();
  facts.structure = part->isStructure();
  facts.networkPart = part->getNetworkPartId();
  // Closed before returning: callers get plain values and hold no open view part while they open
  // others.
  part->close();
  return facts;
}

// The memory reading a view part and the joints of the part it stands for will touch,
// asked for early in stages (PnJointPrefetch, whose stages follow the view part's own):
// the view part's stub, its head, its implementation, then the network part's chain.
constexpr int kViewStages = 3;
// Entries between two stages of one entry, in the passes over a list.
constexpr std::size_t kAheadStep = 3;
constexpr int kViewPartStages = kViewStages + PnJointPrefetch::kStages;

// Each stage reads memory that the stage before it asked for, so the stages of one entry must run
// in rising order with some work between them. Nothing is opened here and nothing is returned; a
// missing link in the chain just ends the stage, and the real read later deals with that entry.
void advanceViewPart(const OxDbObjectId& id, int stage) {
  const OxDbStub* stub = id.stub();
  if (stub == nullptr) return;
  // Stage 0 uses only the stub's address; reading through it already here would wait for the very
  // memory being fetched.
  if (stage == 0) return __builtin_prefetch(stub);
  const OxDbObject* object = stub->object;
  if (object == nullptr) return;
  if (stage == 1) return PnJointPrefetch::fetchObjectHead(object);
  const ViewPart* part = ViewPart::cast(object);
  if (part == nullptr) return;
  const PnImpObj* data = part->implementation();
  if (stage == 2) return __builtin_prefetch(data);
  // Stages from 3 on belong to the network part and are renumbered from zero: stage 3 becomes
  // joint stage 0, stage 4 becomes 1.
  if (const auto* imp = PnImpGraphProfileNetworkPartBase::cast(data))
    PnJointPrefetch::advance(imp->getNetworkPartId(), stage - kViewStages);
}

// The part a view part stands for; null when the view part does not open.
OxDbObjectId networkPartOf(const OxDbObjectId& id) {
  ViewPart* part = nullptr;
  if (PnTypedOpen<ViewPart>::open(part, id, OxDb::kForRead) != Oxad::eOk) return OxDbObjectId::kNull;
  const OxDbObjectId networkPart = part->getNetworkPartId();
  part->close();
  return networkPart;
}

// The first listed view part of each network part, among the entries of the kind.
std::unordered_map<OxDbObjectId, OxDbObjectId> viewPartsByNetworkPart(const std::vector<OxDbObjectId>& entries,
                                                                       bool pipes) {
  std::unordered_map<OxDbObjectId, OxDbObjectId> map;
  map.reserve(entries.size());
  // A pass in list order: the view part and the head of the part it stands for are
  // fetched a few entries ahead.
  constexpr int kStages = kViewStages + 2;
  // With five stages and a step of 3, stage 0 looks 15 entries ahead and stage 4 looks 3 ahead.
  // Entry 15 is thus touched at i = 0, 3, 6, 9 and 12, and read at i = 15. The bound check drops
  // stages past the end of the list, and the first three entries are read without any fetch.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (int stage = 0; stage < kStages; ++stage)
      if (const std::size_t at = i + static_cast<std::size_t>(kStages - stage) * kAheadStep; at < entries.size())
        advanceViewPart(entries[at], stage);
    const OxDbObjectId& id = entries[i];
    const ViewPartFacts facts = factsOf(id);
    // An entry of the wrong kind is left out even though it is listed, so a map never offers a
    // pipe as a structure.
    if (!facts.opened || !(pipes ? facts.pipe : facts.structure)) continue;
    // emplace does not overwrite, so when two view parts stand for the same network part the one
    // listed first wins.
    map.emplace(facts.networkPart, id);
  }
  return map;
}

}  // namespace

PnImpSpanningPipeProfileLabel::PnImpSpanningPipeProfileLabel() { setOption(kSlidesAlongFeature, true); }

PnImpSpanningPipeProfileLabel::~PnImpSpanningPipeProfileLabel() = default;

void PnImpSpanningPipeProfileLabel::setPipes(const std::vector<OxDbObjectId>& ids) { m_pipeViewParts.set(ids); }
void PnImpSpanningPipeProfileLabel::setStructures(const std::vector<OxDbObjectId>& ids) {
  m_structureViewParts.set(ids);
}
std::vector<OxDbObjectId> PnImpSpanningPipeProfileLabel::getPipes() const { return m_pipeViewParts.ids(); }
std::vector<OxDbObjectId> PnImpSpanningPipeProfileLabel::getStructures() const { return m_structureViewParts.ids(); }

void PnImpSpanningPipeProfileLabel::addPipe(const OxDbObjectId& id) {
  // The list is asked first, which saves opening a view part that is already there.
  if (!m_pipeViewParts.contains(id) && factsOf(id).pipe) m_pipeViewParts.add(id);
}

void PnImpSpanningPipeProfileLabel::addStructure(const OxDbObjectId& id) {
  if (!m_structureViewParts.contains(id) && factsOf(id).structure) m_structureViewParts.add(id);
}

bool PnImpSpanningPipeProfileLabel::removePipe(const OxDbObjectId& id) { return m_pipeViewParts.remove(id); }
bool PnImpSpanningPipeProfileLabel::removeStructure(const OxDbObjectId& id) { return m_structureViewParts.remove(id); }
// The structures' list is searched only when the pipes' list did not hold the id.
bool PnImpSpanningPipeProfileLabel::removePart(const OxDbObjectId& id) { return removePipe(id) || removeStructure(id); }
bool PnImpSpanningPipeProfileLabel::isPipeSpanned(const OxDbObjectId& id) const {
  return m_pipeViewParts.contains(id);
}

void PnImpSpanningPipeProfileLabel::viewChanged(bool notify) {
  if (!notify) return;
  // The change is recorded only on an owner already open for write; in any other state the call
  // does nothing.
  if (auto* entity = OxDbEntity::cast(ownerObject()); entity != nullptr && entity->isWriteEnabled())
    entity->recordGraphicsModified(true);
}

bool PnImpSpanningPipeProfileLabel::setViewId(const OxDbObjectId& id, bool notify) {
  // A null id never counts as unchanged: clearing a reference that is already empty still returns
  // true and notifies.
  if (!id.isNull() && m_viewReference.id() == id) return false;
  m_viewReference = PnvObjectReference::fromId(id);
  viewChanged(notify);
  return true;
}

bool PnImpSpanningPipeProfileLabel::setViewId(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                              OxDbDatabase* db, bool notify) {
  if (path.empty()) return setViewId(id, notify);
  // When both ids are set, the path and database passed in are not used. A new path is taken only
  // if the stored id or the given id is null.
  if (!id.isNull() && !m_viewReference.id().isNull()) {
    if (m_viewReference.id() == id) return false;
    // Only the id changes: the view is still reached the way it was.
    m_viewReference = PnvObjectReference(id, m_viewReference.path(), m_viewReference.database());
  } else {
    if (db == nullptr) db = ownerObject() != nullptr ? ownerObject()->database() : nullptr;
    // Reached when there is no owner as well as when the owner has no database.
    if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
    m_viewReference = PnvObjectReference(id, path, db);
  }
  viewChanged(notify);
  return true;
}

// Drops the listed view parts that the walk from the feature does not reach. The feature must be
// set beforehand, since the walk starts there. Both lists are replaced only after the walk has
// succeeded.
void PnImpSpanningPipeProfileLabel::updateSpannedParts() {
  const OxDbObjectId feature = featureId();
  // These copies stay fixed during the walk; the maps, the walk and the final filtering all work
  // on the same entries.
  const std::vector<OxDbObjectId> pipes = getPipes();
  const std::vector<OxDbObjectId> structures = getStructures();
  const auto pipeViews = viewPartsByNetworkPart(pipes, true);
  const auto structureViews = viewPartsByNetworkPart(structures, false);
  // A view part's neighbours: the listed view parts of the other kind that stand for the
  // parts joined to the part it stands for.
  const auto read = [&](const OxDbObjectId& id, std::vector<OxDbObjectId>& connected, bool& isPipe) {
    const ViewPartFacts facts = factsOf(id);
    // False tells the walk that this entry could not be read; `connected` and `isPipe` are then
    // left as they came.
    if (!facts.opened || !facts.networkPart.isValid()) return false;
    PnDbNetworkPart* part = nullptr;
    if (PnTypedOpen<PnDbNetworkPart>::open(part, facts.networkPart, OxDb::kForRead) != Oxad::eOk) return false;
    std::vector<OxDbObjectId> joined;
    const bool answered = part->getConnectedPartIds(joined) == Oxad::eOk;
    // Closed before the answer is tested, so the failing path does not leave the part open.
    part->close();
    if (!answered) return false;
    isPipe = facts.pipe;
    // A pipe looks for its neighbours among the structures and a structure among the pipes. If a
    // pipe is joined to two structures and only the first has a listed view part, `connected`
    // receives that one alone.
    const auto& candidates = facts.pipe ? structureViews : pipeViews;
    for (const OxDbObjectId& network : joined)
      if (const auto found = candidates.find(network); found != candidates.end()) connected.push_back(found->second);
    return true;
  };
  PnSpanWalk walk(feature, pipes, structures);
  // A walk that fails returns here, before either list has been touched.
  if (!walk.run(read, {&advanceViewPart, kViewPartStages})) return;
  setPipes(walk.keepReached(pipes));
  setStructures(walk.keepReached(structures));
}

std::vector<OxDbObjectId> PnImpSpanningPipeProfileLabel::spannedPipeIds() const {
  std::vector<OxDbObjectId> ids;
  // Entries that do not open or draw no pipe are skipped, so the result can be shorter than
  // spannedPartCount, which counts the whole list.
  for (const OxDbObjectId& id : getPipes())
    if (const ViewPartFacts facts = factsOf(id); facts.pipe) ids.push_back(facts.networkPart);
  return ids;
}

std::unique_ptr<PnSpanEntryReader> PnImpSpanningPipeProfileLabel::entryReader() const {
  return std::make_unique<PnSpanProfileReader>(getPipes());
}

void PnImpSpanningPipeProfileLabel::collectReferences(EvReferenceCollector& collector) const {
  PnImpFeatureLabel::collectReferences(collector);
  for (const PnSpanPartList* list : {&m_pipeViewParts, &m_structureViewParts})
    for (const OxDbObjectId& entry : list->ids()) {
      // The view part is referenced even if it cannot be opened now; its network part is known
      // only when it can.
      collector.addReference(entry);
      if (const ViewPartFacts facts = factsOf(entry); facts.opened) collector.addReference(facts.networkPart);
    }
  PnPlanLabelUpkeep::collectReferenceAlignment(*this, collector);
  for (const OxDbObjectId& id : m_viewReference.referencedIds()) collector.addReference(id);
  // The label is drawn the way its view's style says.
  if (const EvReadScope<PnDbProfileView> view(m_viewReference.id()); view.isOpen())
    collector.addReference(view->styleId());
}

void PnImpSpanningPipeProfileLabel::listDependencies(std::vector<OxDbObjectId>& ids) const {
  // The caller's vector may already hold ids. Only what is added from here on is merged at the
  // end.
  const std::size_t first = ids.size();
  ids.reserve(first + 2 * (m_pipeViewParts.size() + m_structureViewParts.size()));
  // Each list's view parts, then the parts they stand for (runs in list order each).
  std::vector<std::size_t> runEnds;
  // Parts are gathered aside because they must follow all view parts of their list; pushed in
  // between, they would break up the run.
  std::vector<OxDbObjectId> parts;
  for (const PnSpanPartList* list : {&m_pipeViewParts, &m_structureViewParts}) {
    const std::vector<PnvObjectReference>& entries = list->entries();
    parts.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // The view parts a few entries ahead are fetched meanwhile (a long run's view parts
      // are read one after the other here).
      for (int stage = 0; stage < kViewStages; ++stage)
        if (const std::size_t at = i + static_cast<std::size_t>(kViewStages - stage) * kAheadStep; at < entries.size())
          advanceViewPart(entries[at].id(), stage);
      // Here the stages look 9, 6 and 3 entries ahead. A view part that does not open is still
      // listed itself but adds no network part.
      ids.push_back(entries[i].id());
      if (const OxDbObjectId part = networkPartOf(entries[i].id()); !part.isNull()) parts.push_back(part);
    }
    // Two ends are noted per list, four in all. With 5 ids already present, 2 pipes, 3 structures
    // and every view part readable, the ends are 7, 9, 12 and 15.
    runEnds.push_back(ids.size());
    ids.insert(ids.end(), parts.begin(), parts.end());
    runEnds.push_back(ids.size());
  }
  PnSpanWalk::mergeSortedRuns(ids, first, runEnds);
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::refreshAnchor() {
  const Oxad::ErrorStatus es = PnImpFeatureLabel::refreshAnchor();
  // Runs whatever the base's refresh returned; the base's status is still the one handed back.
  PnLabelAnchoring::reattachLabelFeature(PnDbFeatureLabel::cast(ownerObject()), {PnLabelId::kPipeProfileAnchorKind});
  return es;
}

void PnImpSpanningPipeProfileLabel::referenceChanged(int reason, const OxDbObjectId& id) {
  constexpr int kIgnored = 4;
  if (reason == kIgnored) return;
  // The view reference resolves its id whenever it is read: it keeps nothing to bring up to date.
  if (PnViewLabelEvents::handle(*this, m_viewReference, reason, id)) return;
  PnImpFeatureLabel::referenceChanged(reason, id);
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::audit(OxDbAuditInfo* info) {
  // Only these two statuses stop the audit at once. After another error from the base or the view
  // reference the remaining checks still run, and the first error is reported at the end.
  const auto decisive = [](Oxad::ErrorStatus es) { return es == Oxad::eNoResult || es == Oxad::eInvalidInput; };
  const Oxad::ErrorStatus base = PnImpFeatureLabel::audit(info);
  if (decisive(base)) return base;
  const Oxad::ErrorStatus view = m_viewReference.audit(info, ownerObject());
  if (decisive(view)) return view;
  // Stays zero when there is no audit info, since the alignment check is then skipped.
  int checked = 0;
  if (info != nullptr) PnSpanLabelReactions::auditOwnAlignment(*this, *info, checked);
  if (base != Oxad::eOk) return base;
  return view != Oxad::eOk ? view : static_cast<Oxad::ErrorStatus>(checked);
}

bool PnImpSpanningPipeProfileLabel::hasExternalReferenceState() const {
  return PnImpFeatureLabel::hasExternalReferenceState() || m_viewReference.hasExternalState() ||
         m_viewReference.mustResolveAfterLoad();
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpFeatureLabel::copyFrom(source);
  // A source of another class leaves these fields as they are. A field added to the class needs a
  // line here as well as in both filing methods.
  if (const auto* label = dynamic_cast<const PnImpSpanningPipeProfileLabel*>(source)) {
    m_pipeViewParts = label->m_pipeViewParts;
    m_structureViewParts = label->m_structureViewParts;
    m_viewReference = label->m_viewReference;
    m_showSpannedPipes = label->m_showSpannedPipes;
  }
  return es;
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // This order is the record's layout and must match vexInFields step for step. It differs from
  // the declaration order in the class, where the structures' list comes before the pipes'.
  m_viewReference.dwgOutFields(filer);
  m_pipeViewParts.writeReferences(filer);
  m_structureViewParts.writeReferences(filer);
  filer->writeBool(m_showSpannedPipes);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  // Other filers also come through this method; registering and re-attaching are done only for a
  // read from a drawing file.
  const bool fromFile = filer->filerType() == OxDb::kFileFiler;
  {
    const EvClassReadScope scope(filer, kClassName);
    if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexInFields(filer, version); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = m_viewReference.dwgInFields(filer); es != Oxad::eOk) return es;
    // A label whose view lies in another drawing is brought up to date once the drawing is open.
    if (fromFile && m_viewReference.isExternal()) {
      PnLandServices* land = getLandServices();
      PnNetworkServices* services = getNetworkServices();
      const OxDbObject* owner = ownerObject();
      // When a service or the owner is missing, the registration is left out and the read goes on,
      // because the remaining fields must still be taken from the filer in order.
      if (land != nullptr && services != nullptr && owner != nullptr)
        land->registerForUpgrade(services->getDrawingRecord(filer->database()), owner->objectId(), version);
    }
    if (const Oxad::ErrorStatus es = m_pipeViewParts.readReferences(filer); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = m_structureViewParts.readReferences(filer); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readBool(&m_showSpannedPipes); es != Oxad::eOk) return es;
  }
  // Placed after the block so that the read scope has ended and every field is in place; a failed
  // read returns earlier and never gets here.
  if (fromFile)
    if (auto* label = PnDbFeatureLabel::cast(ownerObject()))
      PnLabelAnchoring::reattachLabelFeature(label, {PnLabelId::kPipeProfileAnchorKind});
  return filer->filerStatus();
}
