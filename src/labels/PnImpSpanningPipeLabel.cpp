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
#include "labels/PnSpanPipeReader.h"
#include "labels/PnSpanRunValues.h"
#include "labels/PnSpanWalk.h"
#include "land/PnLandServices.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbFilerLimits.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnTypedOpen.h"

PN_DEFINE_IMP_CLASS(PnImpSpanningPipeLabel, PnImpFeatureLabel)

namespace {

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

bool removeFirst(std::vector<PnvObjectReference>& list, const OxDbObjectId& id) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const PnvObjectReference& r) { return r.id() == id; });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

void addUnlisted(std::vector<PnvObjectReference>& list, const OxDbObjectId& id) {
  if (std::none_of(list.begin(), list.end(), [&](const PnvObjectReference& r) { return r.id() == id; }))
    list.push_back(PnvObjectReference::fromId(id));
}

// A part as the walk reads it: its joined parts (a failed query gives none) and whether
// its domain is the pipes'.
bool readPart(const OxDbObjectId& id, std::vector<OxDbObjectId>& connected, bool& isPipe) {
  PnDbNetworkPart* part = nullptr;
  if (PnTypedOpen<PnDbNetworkPart>::open(part, id, OxDb::kForRead) != Oxad::eOk) return false;
  const bool read = part->getConnectedPartIds(connected) == Oxad::eOk;
  isPipe = part->getPartDomain() == 1;
  part->close();
  return read;
}

// Records with lists of soft-pointer ids (before references were filed).
Oxad::ErrorStatus readIdList(OxDbDwgFiler* filer, std::uint32_t count, std::vector<PnvObjectReference>& list) {
  list.clear();
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kSoftPointerId))) return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbSoftPointerId id;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&id); es != Oxad::eOk) return es;
    list.push_back(PnvObjectReference::fromId(id));
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus readReferenceList(OxDbDwgFiler* filer, std::uint32_t count, std::vector<PnvObjectReference>& list) {
  list.clear();
  const std::size_t each = oxdbMinItemBytes(OxDbItem::kUInt32) + oxdbMinItemBytes(OxDbItem::kSoftPointerId);
  if (!oxdbCheckCount(filer, count, each)) return filer->filerStatus();
  list.resize(count);
  for (PnvObjectReference& reference : list)
    if (const Oxad::ErrorStatus es = reference.dwgInFields(filer); es != Oxad::eOk) return es;
  return Oxad::eOk;
}

// Records for versions before the references were filed hold the ids alone.
void writeList(OxDbDwgFiler* filer, const std::vector<PnvObjectReference>& list, bool references) {
  filer->writeUInt32(static_cast<std::uint32_t>(list.size()));
  for (const PnvObjectReference& reference : list)
    references ? reference.dwgOutFields(filer) : filer->writeSoftPointerId(reference.id());
}

}  // namespace

PnImpSpanningPipeLabel::PnImpSpanningPipeLabel() { setOption(kSlidesAlongFeature, true); }

PnImpSpanningPipeLabel::~PnImpSpanningPipeLabel() = default;

void PnImpSpanningPipeLabel::setPipes(const std::vector<OxDbObjectId>& ids) { m_pipes = referencesOf(ids); }
void PnImpSpanningPipeLabel::setStructures(const std::vector<OxDbObjectId>& ids) { m_structures = referencesOf(ids); }
std::vector<OxDbObjectId> PnImpSpanningPipeLabel::getPipes() const { return idsOf(m_pipes); }
std::vector<OxDbObjectId> PnImpSpanningPipeLabel::getStructures() const { return idsOf(m_structures); }
void PnImpSpanningPipeLabel::addPipe(const OxDbObjectId& id) { addUnlisted(m_pipes, id); }
void PnImpSpanningPipeLabel::addStructure(const OxDbObjectId& id) { addUnlisted(m_structures, id); }
bool PnImpSpanningPipeLabel::removePipe(const OxDbObjectId& id) { return removeFirst(m_pipes, id); }
bool PnImpSpanningPipeLabel::removeStructure(const OxDbObjectId& id) { return removeFirst(m_structures, id); }

bool PnImpSpanningPipeLabel::removePart(const OxDbObjectId& id) {
  if (removePipe(id)) return true;
  return removeStructure(id);
}

bool PnImpSpanningPipeLabel::isPipeSpanned(const OxDbObjectId& id) const {
  return std::any_of(m_pipes.begin(), m_pipes.end(), [&](const PnvObjectReference& r) { return r.id() == id; });
}

void PnImpSpanningPipeLabel::updateSpannedParts() {
  m_referencePart = featureId();
  const std::vector<OxDbObjectId> pipes = getPipes();
  const std::vector<OxDbObjectId> structures = getStructures();
  std::vector<OxDbObjectId> reached = PnSpanWalk::collect(m_referencePart, pipes, structures, &readPart);
  if (reached.empty()) return;
  reached.push_back(m_referencePart);
  setPipes(PnSpanWalk::keepReached(pipes, reached));
  setStructures(PnSpanWalk::keepReached(structures, reached));
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::spanReal(PnSpanValue value, double& out) const {
  const PnSpanPipeReader reader(getPipes());
  return PnSpanRunValues(reader, ownerObject() != nullptr ? ownerObject()->database() : nullptr).real(value, out);
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::spanText(PnSpanValue value, std::wstring& out) const {
  const PnSpanPipeReader reader(getPipes());
  return PnSpanRunValues(reader, ownerObject() != nullptr ? ownerObject()->database() : nullptr).text(value, out);
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::spanStation(PnSpanValue value, const OxDbObjectId& alignmentId,
                                                      double& out) const {
  const PnSpanPipeReader reader(getPipes());
  return PnSpanRunValues(reader, nullptr).station(value, alignmentId, out);
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::getCommonReferenceAlignment(OxDbObjectId& out) const {
  const PnSpanPipeReader reader(getPipes());
  return PnSpanRunValues(reader, nullptr).commonReferenceAlignment(out);
}

bool PnImpSpanningPipeLabel::getRunEndConnection(int& side, bool atRunStart) const {
  const PnSpanPipeReader reader(getPipes());
  return PnSpanRunValues(reader, nullptr).getRunEndConnection(side, atRunStart);
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::evaluateAnchor(int index, PnvAnchorPosition& position) const {
  return PnImpPipeLabel::evaluatePipeAnchor(*this, index, position);
}

bool PnImpSpanningPipeLabel::isAnchorUnbound(int index) const {
  if (!PnImpFeatureLabel::isAnchorUnbound(index)) return false;
  return !PnImpPipeLabel::isEndBoundCode(anchorCode());
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::refreshAnchor() {
  const Oxad::ErrorStatus es = PnImpFeatureLabel::refreshAnchor();
  PnLabelAnchoring::reattachLabelFeature(PnDbFeatureLabel::cast(ownerObject()), {PnLabelId::kPipeAnchorKind});
  return es;
}

void PnImpSpanningPipeLabel::collectReferences(EvReferenceCollector& collector) const {
  PnImpFeatureLabel::collectReferences(collector);
  for (const PnvObjectReference& pipe : m_pipes) collector.addReference(pipe.id());
  for (const PnvObjectReference& structure : m_structures) collector.addReference(structure.id());
  PnPlanLabelUpkeep::collectReferenceAlignment(*this, collector);
}

void PnImpSpanningPipeLabel::listDependencies(std::vector<OxDbObjectId>& ids) const {
  for (const PnvObjectReference& pipe : m_pipes) ids.push_back(pipe.id());
  for (const PnvObjectReference& structure : m_structures) ids.push_back(structure.id());
}

void PnImpSpanningPipeLabel::referenceChanged(int reason, const OxDbObjectId& id) {
  constexpr int kIgnoredReason = 4;
  constexpr int kPathChanged = 6;
  if (reason == kIgnoredReason) return;
  if (reason == kPathChanged) {
    PnPlanLabelUpkeep::referenceChanged(*this, reason, id);
  } else if (auto* entity = OxDbEntity::cast(ownerObject()); entity != nullptr && entity->isWriteEnabled()) {
    entity->recordGraphicsModified(true);
  }
  PnImpFeatureLabel::referenceChanged(reason, id);
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnImpFeatureLabel::audit(info);
  if (base == Oxad::eNoResult || base == Oxad::eInvalidInput || info == nullptr) return base;
  // A label whose own alignment is set but does not resolve has its lists left alone.
  const PnvObjectReference alignment = PnPlanLabelValues::ownAlignment(*this);
  if (alignment.isBroken() && !alignment.id().isNull()) return base;
  int checked = 0;
  if (!info->fixErrors()) {
    checked = PnLandServices::checkReference(alignment);
  } else if (!alignment.isNull() && alignment.id().isNull()) {
    // A path that leads to no object: the reference is emptied.
    if (auto* entity = OxDbEntity::cast(ownerObject())) entity->recordGraphicsModified(true);
    PnLabelReferenceAlignment::setReferenceAlignmentAttribute(*this, 0, PnvObjectReference());
    OxDbObject* owner = ownerObject();
    info->errorsFound(1);
    info->printError(owner, owner != nullptr ? owner->objectId().handle().toString() : std::wstring(), L"2",
                     EvResMgr::loadString(getResourceModuleName(), PnLabelId::kUnresolvedAlignmentMessage));
    info->errorsFixed(1);
    checked = 1;
  }
  int last = 0;
  std::set<OxDbObjectId> bad;
  for (const auto* list : {&m_pipes, &m_structures})
    for (const PnvObjectReference& entry : *list) {
      last = PnLandServices::checkReference(entry);
      if (last == 2) bad.insert(entry.id());
    }
  if (!bad.empty()) {
    // The walk drops what no longer joins the run; each bad entry asks for it once.
    for (std::size_t i = 0; i < bad.size(); ++i) updateSpannedParts();
    last = 1;
  }
  if (base != Oxad::eOk) return base;
  return static_cast<Oxad::ErrorStatus>(checked != 0 ? checked : last);
}

void PnImpSpanningPipeLabel::listStoredAttributeIds(std::vector<std::uint32_t>& ids) {
  ids.insert(ids.end(), {PnLabelId::kPipeLabelStyle, PnLabelId::kPipeLabelOption, PnLabelId::kDragged,
                         PnLabelId::kFirstLabelOption, PnLabelId::kSecondLabelOption,
                         PnLabelId::kReferenceAlignmentXref});
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpFeatureLabel::copyFrom(source);
  if (const auto* label = dynamic_cast<const PnImpSpanningPipeLabel*>(source)) {
    m_pipes = label->m_pipes;
    m_structures = label->m_structures;
    m_showSpannedPipes = label->m_showSpannedPipes;
  }
  return es;
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexOutFields(filer, version); es != Oxad::eOk) return es;
  const bool references = version >= kReferenceListVersion;
  writeList(filer, m_pipes, references);
  writeList(filer, m_structures, references);
  filer->writeBool(m_showSpannedPipes);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  {
    const EvClassReadScope scope(filer, kClassName);
    if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexInFields(filer, version); es != Oxad::eOk) return es;
    const auto readList = version >= kReferenceListVersion ? &readReferenceList : &readIdList;
    std::uint32_t count = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = readList(filer, count, m_pipes); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = readList(filer, count, m_structures); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readBool(&m_showSpannedPipes); es != Oxad::eOk) return es;
    if (version < kReferenceXrefVersion) PnPlanLabelUpkeep::convertOldReferenceAlignment(*this);
  }
  m_referencePart = OxDbObjectId::kNull;
  if (filer->filerType() == OxDb::kFileFiler)
    if (auto* label = PnDbFeatureLabel::cast(ownerObject()))
      PnLabelAnchoring::reattachLabelFeature(label, {PnLabelId::kPipeAnchorKind});
  return filer->filerStatus();
}
