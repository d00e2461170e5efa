// PnNetworkLabelPasses.cpp — the label snapshot of a network copy: labels recorded by part GUID, then restored or erased.
#include <set>
#include <vector>

#include "land/PnDbFeatureLabel.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkLabelSnapshot.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbProxyObject.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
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

}  // namespace

void PnDbNetwork::saveLabelSnapshot(PnNetworkLabelSnapshot& snapshot) {
  const PnImpNetwork* imp = readable();
  if (imp == nullptr) return;
  if (!imp->passesDeferred()) savePlanLabels(*imp, snapshot);
}

void PnDbNetwork::restoreLabelSnapshot(PnNetworkLabelSnapshot& snapshot) {
  const PnImpNetwork* imp = readable();
  if (imp == nullptr) return;
  if (!imp->passesDeferred()) restorePlanLabels(*imp, snapshot);
}
