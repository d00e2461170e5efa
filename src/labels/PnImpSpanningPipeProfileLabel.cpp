// PnImpSpanningPipeProfileLabel.cpp — the run's view parts and filing, the walk, references and run values.
#include "labels/PnImpSpanningPipeProfileLabel.h"

#include <algorithm>
#include <unordered_map>

#include "ev/EvClassReadScope.h"
#include "ev/EvReferenceCollector.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelUpkeep.h"
#include "labels/PnSpanProfileReader.h"
#include "labels/PnSpanRunValues.h"
#include "labels/PnSpanWalk.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnLandServices.h"
#include "frame/PnNetworkServices.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnTypedOpen.h"
#include "pipe/PnDbPipe.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

PN_DEFINE_IMP_CLASS(PnImpSpanningPipeProfileLabel, PnImpFeatureLabel)

namespace {

using ViewPart = PnDbGraphProfileNetworkPart;

std::vector<PnvObjectReference> referencesOf(const std::vector<OxDbObjectId>& ids) {
  std::vector<PnvObjectReference> references;
  references.reserve(ids.size());
  for (const OxDbObjectId& id : ids) references.push_back(PnvObjectReference::fromId(id));
  return references;
}

std::vector<OxDbObjectId> idsOf(const std::vector<PnvObjectReference>& references) {
  std::vector<OxDbObjectId> ids;
  ids.reserve(references.size());
  for (const PnvObjectReference& reference : references) ids.push_back(reference.id());
  return ids;
}

bool listed(const std::vector<PnvObjectReference>& list, const OxDbObjectId& id) {
  return std::any_of(list.begin(), list.end(), [&](const PnvObjectReference& r) { return r.id() == id; });
}

bool removeFirst(std::vector<PnvObjectReference>& list, const OxDbObjectId& id) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const PnvObjectReference& r) { return r.id() == id; });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

// A view part as the lists and the walk read it.
struct ViewPartFacts {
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
  part->close();
  return facts;
}

// The first listed view part of each network part, among the entries of the kind.
std::unordered_map<OxDbObjectId, OxDbObjectId> viewPartsByNetworkPart(const std::vector<OxDbObjectId>& entries,
                                                                       bool pipes) {
  std::unordered_map<OxDbObjectId, OxDbObjectId> map;
  for (const OxDbObjectId& id : entries) {
    const ViewPartFacts facts = factsOf(id);
    if (!facts.opened || !(pipes ? facts.pipe : facts.structure)) continue;
    map.emplace(facts.networkPart, id);
  }
  return map;
}

Oxad::ErrorStatus readReferenceList(OxDbDwgFiler* filer, std::vector<PnvObjectReference>& list) {
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  const std::size_t each = oxdbMinItemBytes(OxDbItem::kUInt32) + oxdbMinItemBytes(OxDbItem::kSoftPointerId);
  if (!oxdbCheckCount(filer, count, each)) return filer->filerStatus();
  list.clear();
  list.resize(count);
  for (PnvObjectReference& reference : list)
    if (const Oxad::ErrorStatus es = reference.dwgInFields(filer); es != Oxad::eOk) return es;
  return Oxad::eOk;
}

void writeReferenceList(OxDbDwgFiler* filer, const std::vector<PnvObjectReference>& list) {
  filer->writeUInt32(static_cast<std::uint32_t>(list.size()));
  for (const PnvObjectReference& reference : list) reference.dwgOutFields(filer);
}

}  // namespace

PnImpSpanningPipeProfileLabel::PnImpSpanningPipeProfileLabel() { setOption(kSlidesAlongFeature, true); }

PnImpSpanningPipeProfileLabel::~PnImpSpanningPipeProfileLabel() = default;

void PnImpSpanningPipeProfileLabel::setPipes(const std::vector<OxDbObjectId>& ids) { m_pipeViewParts = referencesOf(ids); }
void PnImpSpanningPipeProfileLabel::setStructures(const std::vector<OxDbObjectId>& ids) {
  m_structureViewParts = referencesOf(ids);
}
std::vector<OxDbObjectId> PnImpSpanningPipeProfileLabel::getPipes() const { return idsOf(m_pipeViewParts); }
std::vector<OxDbObjectId> PnImpSpanningPipeProfileLabel::getStructures() const { return idsOf(m_structureViewParts); }

void PnImpSpanningPipeProfileLabel::addPipe(const OxDbObjectId& id) {
  if (listed(m_pipeViewParts, id) || !factsOf(id).pipe) return;
  m_pipeViewParts.push_back(PnvObjectReference::fromId(id));
}

void PnImpSpanningPipeProfileLabel::addStructure(const OxDbObjectId& id) {
  if (listed(m_structureViewParts, id) || !factsOf(id).structure) return;
  m_structureViewParts.push_back(PnvObjectReference::fromId(id));
}

bool PnImpSpanningPipeProfileLabel::removePipe(const OxDbObjectId& id) { return removeFirst(m_pipeViewParts, id); }
bool PnImpSpanningPipeProfileLabel::removeStructure(const OxDbObjectId& id) {
  return removeFirst(m_structureViewParts, id);
}
bool PnImpSpanningPipeProfileLabel::removePart(const OxDbObjectId& id) { return removePipe(id) || removeStructure(id); }
bool PnImpSpanningPipeProfileLabel::isPipeSpanned(const OxDbObjectId& id) const { return listed(m_pipeViewParts, id); }

void PnImpSpanningPipeProfileLabel::viewChanged(bool notify) {
  if (!notify) return;
  if (auto* entity = OxDbEntity::cast(ownerObject()); entity != nullptr && entity->isWriteEnabled())
    entity->recordGraphicsModified(true);
}

bool PnImpSpanningPipeProfileLabel::setViewId(const OxDbObjectId& id, bool notify) {
  if (!id.isNull() && m_viewReference.id() == id) return false;
  m_viewReference = PnvObjectReference::fromId(id);
  viewChanged(notify);
  return true;
}

bool PnImpSpanningPipeProfileLabel::setViewId(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                              OxDbDatabase* db, bool notify) {
  if (path.empty()) return setViewId(id, notify);
  if (!id.isNull() && !m_viewReference.id().isNull()) {
    if (m_viewReference.id() == id) return false;
    // Only the id changes: the view is still reached the way it was.
    m_viewReference = PnvObjectReference(id, m_viewReference.path(), m_viewReference.database());
  } else {
    if (db == nullptr) db = ownerObject() != nullptr ? ownerObject()->database() : nullptr;
    if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
    m_viewReference = PnvObjectReference(id, path, db);
  }
  viewChanged(notify);
  return true;
}

void PnImpSpanningPipeProfileLabel::updateSpannedParts() {
  const OxDbObjectId feature = featureId();
  const std::vector<OxDbObjectId> pipes = getPipes();
  const std::vector<OxDbObjectId> structures = getStructures();
  const auto pipeViews = viewPartsByNetworkPart(pipes, true);
  const auto structureViews = viewPartsByNetworkPart(structures, false);
  // A view part's neighbours: the listed view parts of the other kind that stand for the
  // parts joined to the part it stands for.
  const auto read = [&](const OxDbObjectId& id, std::vector<OxDbObjectId>& connected, bool& isPipe) {
    const ViewPartFacts facts = factsOf(id);
    if (!facts.opened || !facts.networkPart.isValid()) return false;
    PnDbNetworkPart* part = nullptr;
    if (PnTypedOpen<PnDbNetworkPart>::open(part, facts.networkPart, OxDb::kForRead) != Oxad::eOk) return false;
    std::vector<OxDbObjectId> joined;
    const bool answered = part->getConnectedPartIds(joined) == Oxad::eOk;
    part->close();
    if (!answered) return false;
    isPipe = facts.pipe;
    const auto& candidates = facts.pipe ? structureViews : pipeViews;
    for (const OxDbObjectId& network : joined)
      if (const auto found = candidates.find(network); found != candidates.end()) connected.push_back(found->second);
    return true;
  };
  std::vector<OxDbObjectId> reached = PnSpanWalk::collect(feature, pipes, structures, read);
  if (reached.empty()) return;
  reached.push_back(feature);
  setPipes(PnSpanWalk::keepReached(pipes, reached));
  setStructures(PnSpanWalk::keepReached(structures, reached));
}

std::vector<OxDbObjectId> PnImpSpanningPipeProfileLabel::spannedPipeIds() const {
  std::vector<OxDbObjectId> ids;
  for (const OxDbObjectId& id : getPipes())
    if (const ViewPartFacts facts = factsOf(id); facts.pipe) ids.push_back(facts.networkPart);
  return ids;
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::spanReal(PnSpanValue value, double& out) const {
  const PnSpanProfileReader reader(getPipes());
  return PnSpanRunValues(reader, ownerObject() != nullptr ? ownerObject()->database() : nullptr).real(value, out);
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::spanText(PnSpanValue value, std::wstring& out) const {
  const PnSpanProfileReader reader(getPipes());
  return PnSpanRunValues(reader, ownerObject() != nullptr ? ownerObject()->database() : nullptr).text(value, out);
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::spanStation(PnSpanValue value, const OxDbObjectId& alignmentId,
                                                             double& out) const {
  const PnSpanProfileReader reader(getPipes());
  return PnSpanRunValues(reader, nullptr).station(value, alignmentId, out);
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::getCommonReferenceAlignment(OxDbObjectId& out) const {
  const PnSpanProfileReader reader(getPipes());
  return PnSpanRunValues(reader, nullptr).commonReferenceAlignment(out);
}

bool PnImpSpanningPipeProfileLabel::getRunEndConnection(int& side, bool atRunStart) const {
  const PnSpanProfileReader reader(getPipes());
  return PnSpanRunValues(reader, nullptr).getRunEndConnection(side, atRunStart);
}

void PnImpSpanningPipeProfileLabel::collectReferences(EvReferenceCollector& collector) const {
  PnImpFeatureLabel::collectReferences(collector);
  for (const auto* list : {&m_pipeViewParts, &m_structureViewParts})
    for (const PnvObjectReference& entry : *list) {
      collector.addReference(entry.id());
      if (const ViewPartFacts facts = factsOf(entry.id()); facts.opened) collector.addReference(facts.networkPart);
    }
  PnPlanLabelUpkeep::collectReferenceAlignment(*this, collector);
  for (const OxDbObjectId& id : m_viewReference.referencedIds()) collector.addReference(id);
}

void PnImpSpanningPipeProfileLabel::listDependencies(std::vector<OxDbObjectId>& ids) const {
  for (const auto* list : {&m_pipeViewParts, &m_structureViewParts})
    for (const PnvObjectReference& entry : *list) {
      ids.push_back(entry.id());
      if (const ViewPartFacts facts = factsOf(entry.id()); facts.opened && !facts.networkPart.isNull())
        ids.push_back(facts.networkPart);
    }
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::refreshAnchor() {
  const Oxad::ErrorStatus es = PnImpFeatureLabel::refreshAnchor();
  PnLabelAnchoring::reattachLabelFeature(PnDbFeatureLabel::cast(ownerObject()), {PnLabelId::kPipeProfileAnchorKind});
  return es;
}

void PnImpSpanningPipeProfileLabel::eraseLabel() {
  OxDbObject* owner = ownerObject();
  if (owner == nullptr) return;
  const Oxad::ErrorStatus upgraded = owner->upgradeOpen();
  if (upgraded != Oxad::eOk && upgraded != Oxad::eWasOpenForWrite) {
    OxDbObject* opened = nullptr;
    if (oxdbOpenObject(opened, owner->objectId(), OxDb::kForWrite) != Oxad::eOk) return;
    opened->erase();
    opened->close();
    return;
  }
  owner->erase();
  if (upgraded == Oxad::eOk) owner->downgradeOpen();
}

void PnImpSpanningPipeProfileLabel::referenceChanged(int reason, const OxDbObjectId& id) {
  constexpr int kIgnored = 4;
  constexpr int kBlockErased = 2;
  constexpr int kPathChanged = 6;
  if (reason == kIgnored) return;
  const bool viewThroughBlock = m_viewReference.names(id) && m_viewReference.isExternal();
  if ((reason == kBlockErased || reason == kPathChanged) && viewThroughBlock && m_viewReference.id().isNull()) {
    eraseLabel();
    return;
  }
  if (reason == kPathChanged) PnPlanLabelUpkeep::referenceChanged(*this, reason, id);
  PnImpFeatureLabel::referenceChanged(reason, id);
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::audit(OxDbAuditInfo* info) {
  return PnPlanLabelUpkeep::auditReferenceAlignment(*this, info, PnImpFeatureLabel::audit(info));
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpFeatureLabel::copyFrom(source);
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
  m_viewReference.dwgOutFields(filer);
  writeReferenceList(filer, m_pipeViewParts);
  writeReferenceList(filer, m_structureViewParts);
  filer->writeBool(m_showSpannedPipes);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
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
      if (land != nullptr && services != nullptr && owner != nullptr)
        land->registerForUpgrade(services->getDrawingRecord(filer->database()), owner->objectId(), version);
    }
    if (const Oxad::ErrorStatus es = readReferenceList(filer, m_pipeViewParts); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = readReferenceList(filer, m_structureViewParts); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readBool(&m_showSpannedPipes); es != Oxad::eOk) return es;
  }
  if (fromFile)
    if (auto* label = PnDbFeatureLabel::cast(ownerObject()))
      PnLabelAnchoring::reattachLabelFeature(label, {PnLabelId::kPipeProfileAnchorKind});
  return filer->filerStatus();
}
