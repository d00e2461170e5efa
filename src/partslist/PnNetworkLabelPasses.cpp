// PnNetworkLabelPasses.cpp — the label snapshot of a network copy: labels recorded by part GUID, then restored or erased.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "ev/EvWriteUpgrade.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnDbProfileView.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkLabelSnapshot.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxRxClass.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvEventReport.h"
#include "pnv/PnvTextConversion.h"
#include "structure/PnDbStructure.h"

namespace {

std::wstring guidTextOf(const PnDbNetworkPart& part) {
  const WinGuid* guid = part.getGuid();
  return guid != nullptr ? PnvTextConversion::guidText(*guid) : std::wstring();
}

// Erases the label of the id: any network label, or a proxy of an absent label class.
void eraseLabel(const OxDbObjectId& id) {
  if (id.isNull()) return;
  const PnOpenedObject<OxDbObject> label(id, OxDb::kForWrite);
  if (label && (label->isKindOf(PnDbFeatureLabel::desc()) || label->isKindOf(OxDbProxyObject::desc())))
    label->erase();
}

// The GUID texts of the parts of the list that open as `Part`, with each part's id.
template <class Part>
std::vector<std::pair<std::wstring, OxDbObjectId>> guidsOf(const std::vector<OxDbObjectId>& ids) {
  std::vector<std::pair<std::wstring, OxDbObjectId>> guids;
  for (const OxDbObjectId& id : ids)
    if (const PnOpenedObject<Part> part(id, OxDb::kForRead); part) guids.emplace_back(guidTextOf(*part), id);
  return guids;
}

void savePlanLabels(const PnImpNetwork& network, PnNetworkLabelSnapshot& snapshot) {
  const PnNetworkSlots& slots = pnNetworkSlots();
  OxDbDatabase* db = network.database();
  const auto record = [&](const auto& guids, auto labelsOfPart) {
    if (labelsOfPart == nullptr) return;
    for (const auto& [guid, id] : guids) {
      std::set<OxDbObjectId> labels;
      labelsOfPart(labels, id, db, false);
      snapshot.planLabels.emplace(guid, std::move(labels));
    }
  };
  record(guidsOf<PnDbPipe>(network.storedPipeIds()), slots.getPipeLabelsOfPart);
  record(guidsOf<PnDbStructure>(network.storedStructureIds()), slots.getStructureLabelsOfPart);
}

// Labels of GUIDs that no part of the network carries any more are erased.
void restorePlanLabels(const PnImpNetwork& network, PnNetworkLabelSnapshot& snapshot) {
  for (const auto& [guid, id] : guidsOf<PnDbPipe>(network.storedPipeIds())) snapshot.planLabels.erase(guid);
  for (const auto& [guid, id] : guidsOf<PnDbStructure>(network.storedStructureIds())) snapshot.planLabels.erase(guid);
  for (const auto& [guid, labels] : snapshot.planLabels)
    for (const OxDbObjectId& label : labels) eraseLabel(label);
}

// Per pipe GUID: the spanning labels anchored on the pipe, with their anchors and runs.
void saveSpanningLabels(const PnImpNetwork& network, PnNetworkLabelSnapshot& snapshot) {
  const PnNetworkSlots& slots = pnNetworkSlots();
  if (slots.getSpanningPipeLabelsOfPart == nullptr || slots.getSpanningPipeLabelRun == nullptr) return;
  for (const auto& [guid, id] : guidsOf<PnDbPipe>(network.storedPipeIds())) {
    std::set<OxDbObjectId> labels;
    slots.getSpanningPipeLabelsOfPart(labels, id, network.database(), false);
    std::vector<PnNetworkLabelSnapshot::SpanningLabel> records;
    for (const OxDbObjectId& label : labels) {
      PnNetworkLabelSnapshot::SpanningLabel record{label, {}, {}, {}};
      if (slots.getSpanningPipeLabelRun(label, record.anchorPipeId, record.pipeIds, record.structureIds))
        records.push_back(std::move(record));
    }
    snapshot.spanningLabels.emplace(guid, std::move(records));
  }
}

// The part of this network that now carries the GUID of an erased part; null when none.
OxDbObjectId findReplacementPart(const PnNetworkWorkingMaps& maps, const OxDbObjectId& oldId) {
  const auto erased = maps.erasedGuidById.find(oldId);
  if (erased == maps.erasedGuidById.end()) return OxDbObjectId::kNull;
  const auto found = maps.newPartByGuid.find(erased->second);
  return found != maps.newPartByGuid.end() ? found->second : OxDbObjectId::kNull;
}

// A part that still opens as `Part` stands for the prior part of its GUID, when there is one.
template <class Part>
OxDbObjectId priorPartOf(const PnNetworkWorkingMaps& maps, const OxDbObjectId& id, OxDbObjectId fallback) {
  const PnOpenedObject<Part> part(id, OxDb::kForRead);
  if (!part) return fallback;
  const auto found = maps.priorPartByGuid.find(guidTextOf(*part));
  return found != maps.priorPartByGuid.end() ? found->second : fallback;
}

OxDbObjectId translatePipe(const PnNetworkWorkingMaps& maps, const OxDbObjectId& oldId) {
  return priorPartOf<PnDbPipe>(maps, oldId, findReplacementPart(maps, oldId));
}

// An erased structure keeps its old id.
OxDbObjectId translateStructure(const PnNetworkWorkingMaps& maps, const OxDbObjectId& oldId) {
  return priorPartOf<PnDbStructure>(maps, oldId, oldId);
}

constexpr int kMessageTitle = 2213;
constexpr int kRunLost = 2105;
constexpr int kSpanningLabelEntry = 2271;
constexpr int kReportLevel = 2;
constexpr int kObjectEntryKind = 4;

// A label cut back to its anchor pipe is reported, with the pipe's ends to zoom to.
void reportCutBack(const OxDbObjectId& anchorId) {
  PnvEventReport::Item item;
  item.kind = kObjectEntryKind;
  item.flag = true;
  item.text = loadModuleString(kSpanningLabelEntry).c_str();
  if (const PnOpenedObject<PnDbPipe> pipe(anchorId, OxDb::kForRead); pipe) {
    OxGePoint3d point;
    if (pipe->getStartPoint(point) == Oxad::eOk) item.extents.addPoint(point);
    if (pipe->getEndPoint(point) == Oxad::eOk) item.extents.addPoint(point);
  }
  PnvEventReport::report(kReportLevel, loadModuleString(kMessageTitle).c_str(), loadModuleString(kRunLost).c_str(),
                         {item});
}

// The spanning labels of each pipe GUID still in the network follow the parts that carry
// their run's GUIDs now; a run that cannot be rebuilt whole is cut back to its anchor.
void restoreSpanningLabels(const PnImpNetwork& network, const PnNetworkLabelSnapshot& snapshot) {
  const auto setRun = pnNetworkSlots().setSpanningPipeLabelRun;
  const auto updateForPart = pnNetworkSlots().updateSpanningPipeLabelForPart;
  if (setRun == nullptr) return;
  const PnNetworkWorkingMaps& maps = network.workingMaps();
  for (const auto& [guid, id] : guidsOf<PnDbPipe>(network.storedPipeIds())) {
    const auto found = snapshot.spanningLabels.find(guid);
    if (found == snapshot.spanningLabels.end()) continue;
    for (const PnNetworkLabelSnapshot::SpanningLabel& record : found->second) {
      bool complete = true;
      std::vector<OxDbObjectId> pipes;
      std::vector<OxDbObjectId> structures;
      // Each translated part goes on the new list and to the label's own update.
      const auto keep = [&](const OxDbObjectId& translated, std::vector<OxDbObjectId>& list) {
        if (translated.isNull()) {
          complete = false;
          return;
        }
        list.push_back(translated);
        if (updateForPart != nullptr) updateForPart(record.labelId, translated);
      };
      for (const OxDbObjectId& pipe : record.pipeIds) keep(translatePipe(maps, pipe), pipes);
      for (const OxDbObjectId& structure : record.structureIds) keep(translateStructure(maps, structure), structures);
      const OxDbObjectId anchor = translatePipe(maps, record.anchorPipeId);
      if (complete) {
        setRun(record.labelId, anchor, pipes, structures);
      } else if (setRun(record.labelId, anchor, {anchor}, {}) == Oxad::eOk) {
        reportCutBack(anchor);
      }
    }
  }
}

// Section labels: one record (the GUID of the part, the label) per label of a listed part.
void saveSectionLabels(const std::vector<OxDbObjectId>& parts, OxDbDatabase* db,
                       std::vector<PnNetworkLabelSnapshot::SectionLabel>& records) {
  const auto labelsOfPart = pnNetworkSlots().getSectionLabelsOfPart;
  if (labelsOfPart == nullptr) return;
  for (const auto& [guid, id] : guidsOf<PnDbNetworkPart>(parts)) {
    std::set<OxDbObjectId> labels;
    labelsOfPart(labels, OxDbObjectId::kNull, id, OxDbObjectId::kNull, db, false);
    for (const OxDbObjectId& label : labels) records.push_back({guid, label});
  }
}

// A section label whose part (by GUID) left the list is erased.
void removeOrphanSectionLabels(const std::vector<OxDbObjectId>& parts,
                               const std::vector<PnNetworkLabelSnapshot::SectionLabel>& records) {
  std::set<std::wstring> present;
  for (const auto& [guid, id] : guidsOf<PnDbNetworkPart>(parts)) present.insert(guid);
  for (const PnNetworkLabelSnapshot::SectionLabel& record : records)
    if (present.count(record.guid) == 0) eraseLabel(record.labelId);
}

std::vector<OxDbObjectId> pipesThenStructures(const PnImpNetwork& network) {
  std::vector<OxDbObjectId> parts = network.storedPipeIds();
  parts.insert(parts.end(), network.storedStructureIds().begin(), network.storedStructureIds().end());
  return parts;
}

// The id of the view's entry for the view part when its flag is set; null otherwise.
OxDbObjectId flaggedEntryId(const OxDbObjectId& viewId, const OxDbObjectId& viewPartId) {
  const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
  const PnLandViewPartEntry* entry = view ? view->findPartEntry(viewPartId) : nullptr;
  return entry != nullptr && entry->first ? entry->id : OxDbObjectId::kNull;
}

// The labels of the index that lie in the view and are attached to the view part.
std::set<OxDbObjectId> selectProfileLabels(const PnProfileLabelIndex& index, const OxDbObjectId& viewId,
                                           const OxDbObjectId& viewPartId) {
  std::set<OxDbObjectId> labels;
  if (viewPartId.isNull()) return labels;  // a part without a view part has no labels there
  const auto [first, last] = index.equal_range(viewId);
  for (auto it = first; it != last; ++it)
    if (it->second.first == viewPartId) labels.insert(it->second.second);
  return labels;
}

// Per part GUID: its profile views, their entries and the profile labels there. The
// drawing's profile labels are indexed by view once, for every part.
void saveProfileLabels(const PnImpNetwork& network, std::map<std::wstring, PnNetworkLabelSnapshot::ProfileRecord>& records) {
  PnProfileLabelIndex pipeLabels;
  PnProfileLabelIndex structureLabels;
  if (const auto index = pnNetworkSlots().indexProfileLabels) index(network.database(), pipeLabels, structureLabels);
  for (const OxDbObjectId& id : pipesThenStructures(network)) {
    const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead);
    if (!part) continue;
    const OxDbObjectId viewPart = part->getProfileViewPartId();
    PnNetworkLabelSnapshot::ProfileRecord record;
    for (const OxDbObjectId& viewId : part->getProfileViewIds()) {
      record.views.push_back(viewId);
      record.entryIds.push_back(flaggedEntryId(viewId, viewPart));
      record.labelSets.emplace_back(selectProfileLabels(pipeLabels, viewId, viewPart),
                                    selectProfileLabels(structureLabels, viewId, viewPart));
    }
    records.emplace(guidTextOf(*part), std::move(record));
  }
}

// Adds the view parts to the views that showed the parts they replace, each once, and
// gives the view's entry back its id.
void restoreProfileViewMembership(const std::set<OxDbObjectId>& views,
                                  const std::multimap<OxDbObjectId, std::pair<OxDbObjectId, OxDbObjectId>>& placements) {
  for (const OxDbObjectId& viewId : views) {
    PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
    if (!view) continue;
    std::vector<OxDbObjectId> shown;
    view->getPartIds(shown);
    bool raised = false;
    const auto [first, last] = placements.equal_range(viewId);
    for (auto it = first; it != last; ++it) {
      const auto& [viewPart, entryId] = it->second;
      if (std::find(shown.begin(), shown.end(), viewPart) == shown.end()) {
        if (!raised && view->upgradeOpen() != Oxad::eOk) continue;
        raised = true;
        view->addPartId(viewPart);
      }
      if (!raised || entryId.isNull()) continue;
      if (PnLandViewPartEntry* entry = view->obtainPartEntry(viewPart)) {
        entry->first = true;
        entry->id = entryId;
      }
    }
    if (raised) view->downgradeOpen();
  }
}

void restoreProfileLabels(const PnImpNetwork& network,
                          std::map<std::wstring, PnNetworkLabelSnapshot::ProfileRecord>& records) {
  std::set<OxDbObjectId> views;
  for (const auto& [guid, record] : records)
    for (const OxDbObjectId& viewId : record.views)
      if (const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead); view) views.insert(viewId);
  std::multimap<OxDbObjectId, std::pair<OxDbObjectId, OxDbObjectId>> placements;
  std::vector<OxDbObjectId> remembered;
  for (const OxDbObjectId& id : pipesThenStructures(network)) {
    OxDbObjectId viewPart;
    std::wstring guid;
    {
      const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead);
      if (!part) continue;
      viewPart = part->getProfileViewPartId();
      guid = guidTextOf(*part);
    }
    const auto found = records.find(guid);
    if (found == records.end()) continue;
    const PnNetworkLabelSnapshot::ProfileRecord& record = found->second;
    for (std::size_t i = 0; i < record.views.size(); ++i) {
      const OxDbObjectId& viewId = record.views[i];
      if (views.count(viewId) == 0 || !viewPart.isValid()) continue;
      // The old entry's id goes to the new view part's entry, which the view makes when
      // it takes the view part (a new view part has none before).
      const OxDbObjectId entryId = record.entryIds[i];
      placements.emplace(viewId, std::pair{viewPart, entryId});
      remembered.push_back(viewPart);
    }
    records.erase(found);
  }
  restoreProfileViewMembership(views, placements);
  const OxRxClass* viewPartClass = oxrxFindOxRxClass(L"PnDbGraphProfileNetworkPart");
  for (const OxDbObjectId& viewPart : remembered)
    if (const PnOpenedObject<OxDbEntity> part(viewPart, OxDb::kForWrite, viewPartClass); part)
      part->recordGraphicsModified(true);
  for (const auto& [guid, record] : records)
    for (const auto& [pipeLabels, structureLabels] : record.labelSets) {
      for (const OxDbObjectId& label : pipeLabels) eraseLabel(label);
      for (const OxDbObjectId& label : structureLabels) eraseLabel(label);
    }
}

}  // namespace

void PnDbNetwork::saveLabelSnapshot(PnNetworkLabelSnapshot& snapshot) {
  const PnImpNetwork* imp = readable();
  if (imp == nullptr) return;
  if (!imp->passesDeferred()) {
    savePlanLabels(*imp, snapshot);
    saveSpanningLabels(*imp, snapshot);
  }
  saveSectionLabels(imp->storedPipeIds(), database(), snapshot.pipeSectionLabels);
  saveSectionLabels(imp->storedStructureIds(), database(), snapshot.structureSectionLabels);
  saveProfileLabels(*imp, snapshot.profileLabels);
}

void PnDbNetwork::restoreLabelSnapshot(PnNetworkLabelSnapshot& snapshot) {
  const PnImpNetwork* imp = readable();
  if (imp == nullptr) return;
  if (!imp->passesDeferred()) {
    restorePlanLabels(*imp, snapshot);
    restoreSpanningLabels(*imp, snapshot);
  }
  removeOrphanSectionLabels(imp->storedPipeIds(), snapshot.pipeSectionLabels);
  removeOrphanSectionLabels(imp->storedStructureIds(), snapshot.structureSectionLabels);
  restoreProfileLabels(*imp, snapshot.profileLabels);
}
