// PnImpSpanningPipeLabel.cpp — the run's lists and filing, the walk, references, audit and the run values.
#include "labels/PnImpSpanningPipeLabel.h"

#include <algorithm>
#include <set>

#include "ev/EvClassReadScope.h"
#include "ev/EvReferenceCollector.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "labels/PnImpPipeLabel.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "labels/PnPlanLabelUpkeep.h"
#include "labels/PnPlanLabelValues.h"
#include "labels/PnSpanLabelReactions.h"
#include "labels/PnSpanPipeReader.h"
#include "labels/PnSpanRunValues.h"
#include "labels/PnSpanWalk.h"
#include "land/PnLandServices.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbFilerLimits.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnJointPrefetch.h"
#include "parts/PnTypedOpen.h"

// Keeps a label's run of pipes and structures as two part lists, files them, and keeps them in
// step with the network. The label's feature is the starting point: the walk begins there, reads
// joined parts one by one, and filters both lists down to what it reached. The audit starts the
// same walk when a listed part fails its check. Pipe anchoring is shared with the plain pipe label
// through its static functions, as this class does not derive from it. Writing and reading must
// keep the same order: base record, pipes, structures, drawing flag.
PN_DEFINE_IMP_CLASS(PnImpSpanningPipeLabel, PnImpFeatureLabel)

namespace {

// A part as the walk reads it: its joined parts (a failed query gives none) and whether
// its domain is the pipes'.
bool readPart(const OxDbObjectId& id, std::vector<OxDbObjectId>& connected, bool& isPipe) {
  PnDbNetworkPart* part = nullptr;
  if (PnTypedOpen<PnDbNetworkPart>::open(part, id, OxDb::kForRead) != Oxad::eOk) return false;
  // A failed query is not returned at once, because the part was opened by hand and must reach the
  // close below on every path after a successful open.
  const bool read = part->getConnectedPartIds(connected) == Oxad::eOk;
  isPipe = part->getPartDomain() == 1;
  part->close();
  return read;
}

}  // namespace

PnImpSpanningPipeLabel::PnImpSpanningPipeLabel() { setOption(kSlidesAlongFeature, true); }

PnImpSpanningPipeLabel::~PnImpSpanningPipeLabel() = default;

void PnImpSpanningPipeLabel::setPipes(const std::vector<OxDbObjectId>& ids) { m_pipes.set(ids); }
void PnImpSpanningPipeLabel::setStructures(const std::vector<OxDbObjectId>& ids) { m_structures.set(ids); }
std::vector<OxDbObjectId> PnImpSpanningPipeLabel::getPipes() const { return m_pipes.ids(); }
std::vector<OxDbObjectId> PnImpSpanningPipeLabel::getStructures() const { return m_structures.ids(); }
void PnImpSpanningPipeLabel::addPipe(const OxDbObjectId& id) { m_pipes.add(id); }
void PnImpSpanningPipeLabel::addStructure(const OxDbObjectId& id) { m_structures.add(id); }
bool PnImpSpanningPipeLabel::removePipe(const OxDbObjectId& id) { return m_pipes.remove(id); }
bool PnImpSpanningPipeLabel::removeStructure(const OxDbObjectId& id) { return m_structures.remove(id); }
// The structures are tried only when no pipe entry matched, so one call removes at most one entry.
bool PnImpSpanningPipeLabel::removePart(const OxDbObjectId& id) { return removePipe(id) || removeStructure(id); }
bool PnImpSpanningPipeLabel::isPipeSpanned(const OxDbObjectId& id) const { return m_pipes.contains(id); }

void PnImpSpanningPipeLabel::updateSpannedParts() {
  // The reference part follows the feature before the walk and stays changed even if the walk
  // fails.
  m_referencePart = featureId();
  const std::vector<OxDbObjectId> pipes = getPipes();
  const std::vector<OxDbObjectId> structures = getStructures();
  PnSpanWalk walk(m_referencePart, pipes, structures);
  // Returning here leaves both lists as they were; otherwise a walk that reached nothing would
  // empty them.
  if (!walk.run(&readPart, {&PnJointPrefetch::advance, PnJointPrefetch::kStages})) return;
  // The filter works on the copies taken above, so order and repeated entries come from the lists
  // as they stood before the walk.
  setPipes(walk.keepReached(pipes));
  setStructures(walk.keepReached(structures));
}

std::unique_ptr<PnSpanEntryReader> PnImpSpanningPipeLabel::entryReader() const {
  // The reader gets its own copy of the ids, so later changes to the list do not reach it.
  return std::make_unique<PnSpanPipeReader>(getPipes());
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::evaluateAnchor(int index, PnvAnchorPosition& position) const {
  return PnImpPipeLabel::evaluatePipeAnchor(*this, index, position);
}

bool PnImpSpanningPipeLabel::isAnchorUnbound(int index) const {
  // A no from the base stands; the end-bound test can only turn its yes into a no.
  if (!PnImpFeatureLabel::isAnchorUnbound(index)) return false;
  return !PnImpPipeLabel::isEndBoundCode(anchorCode());
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::refreshAnchor() {
  const Oxad::ErrorStatus es = PnImpFeatureLabel::refreshAnchor();
  // Runs whatever the base refresh returned, and its outcome does not alter the returned status.
  PnLabelAnchoring::reattachLabelFeature(PnDbFeatureLabel::cast(ownerObject()), {PnLabelId::kPipeAnchorKind});
  return es;
}

void PnImpSpanningPipeLabel::collectReferences(EvReferenceCollector& collector) const {
  PnImpFeatureLabel::collectReferences(collector);
  for (const OxDbObjectId& pipe : getPipes()) collector.addReference(pipe);
  for (const OxDbObjectId& structure : getStructures()) collector.addReference(structure);
  PnPlanLabelUpkeep::collectReferenceAlignment(*this, collector);
}

void PnImpSpanningPipeLabel::listDependencies(std::vector<OxDbObjectId>& ids) const {
  // Ids the caller already gathered stay in front, and only the part from here on is merged. With
  // 2 ids present, 3 pipes and 2 structures, first is 2 and the two runs end at 5 and 7.
  const std::size_t first = ids.size();
  ids.reserve(first + m_pipes.size() + m_structures.size());
  for (const auto* list : {&m_pipes, &m_structures})
    for (const PnvObjectReference& entry : list->entries()) ids.push_back(entry.id());
  PnSpanWalk::mergeSortedRuns(ids, first, {first + m_pipes.size(), ids.size()});
}

void PnImpSpanningPipeLabel::referenceChanged(int reason, const OxDbObjectId& id) {
  constexpr int kIgnoredReason = 4;
  constexpr int kPathChanged = 6;
  // Leaves before the base call at the end, which the other reasons all reach.
  if (reason == kIgnoredReason) return;
  if (reason == kPathChanged) {
    PnPlanLabelUpkeep::referenceChanged(*this, reason, id);
  } else if (auto* entity = OxDbEntity::cast(ownerObject()); entity != nullptr && entity->isWriteEnabled()) {
    // The owner is marked for redrawing only if it is already open for write; nothing here opens
    // it.
    entity->recordGraphicsModified(true);
  }
  PnImpFeatureLabel::referenceChanged(reason, id);
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnImpFeatureLabel::audit(info);
  // These two base results, or a missing audit info, end the audit before the alignment and the
  // lists are looked at.
  if (base == Oxad::eNoResult || base == Oxad::eInvalidInput || info == nullptr) return base;
  int checked = 0;
  // A label whose own alignment is set but does not resolve has its lists left alone.
  if (!PnSpanLabelReactions::auditOwnAlignment(*this, *info, checked)) return base;
  // Holds the answer for the entry checked most recently, not the worst one, until a failed entry
  // sets it to 1 below.
  int last = 0;
  // Bad ids are gathered first because the walk replaces the lists, which must not happen while
  // they are being iterated. The set counts a repeated id once: a bad pipe listed twice and one
  // bad structure give two walks.
  std::set<OxDbObjectId> bad;
  for (const auto* list : {&m_pipes, &m_structures})
    for (const PnvObjectReference& entry : list->entries()) {
      last = PnLandServices::checkReference(entry);
      if (last == 2) bad.insert(entry.id());
    }
  if (!bad.empty()) {
    // The walk drops what no longer joins the run; each bad entry asks for it once.
    for (std::size_t i = 0; i < bad.size(); ++i) updateSpannedParts();
    last = 1;
  }
  // A base status other than eOk wins even when the walk has just changed the lists.
  if (base != Oxad::eOk) return base;
  // The alignment's answer comes before the lists': checked 0 and last 1 return 1, while any
  // nonzero checked hides last.
  return static_cast<Oxad::ErrorStatus>(checked != 0 ? checked : last);
}

void PnImpSpanningPipeLabel::listStoredAttributeIds(std::vector<std::uint32_t>& ids) {
  ids.insert(ids.end(), {PnLabelId::kPipeLabelStyle, PnLabelId::kPipeLabelOption, PnLabelId::kDragged,
                         PnLabelId::kFirstLabelOption, PnLabelId::kSecondLabelOption,
                         PnLabelId::kReferenceAlignmentXref});
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpFeatureLabel::copyFrom(source);
  // A source of another class, or null, fails the cast and leaves the run as it is. The reference
  // part is not copied; updateSpannedParts sets it again from the feature.
  if (const auto* label = dynamic_cast<const PnImpSpanningPipeLabel*>(source)) {
    m_pipes = label->m_pipes;
    m_structures = label->m_structures;
    m_showSpannedPipes = label->m_showSpannedPipes;
  }
  return es;
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  // The base record must come first, since vexInFields reads it before the lists; a failure there
  // writes nothing of the run.
  if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // Records for versions before the references were filed hold the ids alone.
  for (const PnSpanPartList* list : {&m_pipes, &m_structures})
    version >= kReferenceListVersion ? list->writeReferences(filer) : list->writeIds(filer);
  filer->writeBool(m_showSpannedPipes);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  {
    // The scope covers the filed fields only and ends with this block, before the label is
    // re-attached.
    const EvClassReadScope scope(filer, kClassName);
    if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexInFields(filer, version); es != Oxad::eOk) return es;
    for (PnSpanPartList* list : {&m_pipes, &m_structures}) {
      std::uint32_t count = 0;
      // The count precedes the entries in both formats; the version only decides how each entry is
      // read, so 657 reads ids and 658 reads references.
      if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
      const Oxad::ErrorStatus es =
          version >= kReferenceListVersion ? list->readReferences(filer, count) : list->readIds(filer, count);
      if (es != Oxad::eOk) return es;
    }
    if (const Oxad::ErrorStatus es = filer->readBool(&m_showSpannedPipes); es != Oxad::eOk) return es;
    // Done once all fields are in: a record of version 654 is converted, one of 655 is not.
    if (version < kReferenceXrefVersion) PnPlanLabelUpkeep::convertOldReferenceAlignment(*this);
  }
  // The reference part is not filed, so a value from before the read is cleared rather than kept
  // beside the new lists.
  m_referencePart = OxDbObjectId::kNull;
  // Other filer types keep the anchor exactly as read. An owner that is not a feature label is
  // passed over without an error.
  if (filer->filerType() == OxDb::kFileFiler)
    if (auto* label = PnDbFeatureLabel::cast(ownerObject()))
      PnLabelAnchoring::reattachLabelFeature(label, {PnLabelId::kPipeAnchorKind});
  return filer->filerStatus();
}
