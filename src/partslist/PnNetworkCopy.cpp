// PnNetworkCopy.cpp — making a network a copy of another, here or in another drawing, around the part transfer.
#include <memory>
#include <vector>

#include "frame/PnNetworkModule.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbSurface.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkLabelSnapshot.h"
#include "network/PnNetworkSlots.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnOpenedObject.h"
#include "partslist/PnLayoutOpen.h"
#include "partslist/PnNetworkLayoutSupport.h"
#include "partslist/PnNetworkPartTransfer.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnDbTreeNode.h"
#include "pnv/PnvBaseScope.h"
#include "pnv/PnvCopyFlags.h"
#include "pnv/PnvEventReport.h"
#include "pnv/PnvNewObjects.h"
#include "pnv/PnvTextConversion.h"

namespace {

namespace Attr = PnNetworkAttribute;

// Each context picks the label-style collection searched in the target drawing, so it must be
// paired with the matching plan-label attribute in copyNetwork.
constexpr std::uint32_t kPipeLabelContext = 0x0F00B43B;
constexpr std::uint32_t kStructureLabelContext = 0x0F00B43C;
constexpr int kUnresolvedStyleMessage = 2106;
constexpr int kMessageTitle = 2213;
constexpr int kReportLevel = 2;

// A part without a GUID gives empty text, so all such parts share one key in the maps keyed by
// this text.
std::wstring guidTextOf(const PnDbNetworkPart& part) {
  const WinGuid* guid = part.getGuid();
  return guid != nullptr ? PnvTextConversion::guidText(*guid) : std::wstring();
}

void mapLandObjectsByName(PnImpNetwork& network, OxDbDatabase* db) {
  PnNetworkWorkingMaps& maps = network.workingMaps();
  maps.surfacesByName = PnNetworkLayout::objectsByName(db, PnDbSurface::desc());
  maps.alignmentsByName = PnNetworkLayout::objectsByName(db, PnDbAlignment::desc());
}

// Must run before the transfer, while the lists still hold the parts the network had. When two
// parts share a GUID text the later one wins, and structures come after pipes.
void mapPartsByGuid(PnImpNetwork& network) {
  PnNetworkWorkingMaps& maps = network.workingMaps();
  maps.priorPartByGuid.clear();
  std::vector<OxDbObjectId> parts;
  std::vector<OxDbObjectId> structures;
  network.getPipeIds(parts);
  network.getStructureIds(structures);
  parts.insert(parts.end(), structures.begin(), structures.end());
  for (const OxDbObjectId& id : parts)
    if (const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead); part)
      maps.priorPartByGuid[guidTextOf(*part)] = id;
}

// The source network's label style of the attribute, found here by its name; reported
// (and the network's own kept) when this drawing has no style of that name.
void copyLabelStyleByName(PnDbNetwork& target, std::uint32_t attributeId, const PnDbNetwork& source,
                          std::uint32_t context) {
  const OxDbObjectId sourceStyle = PnNetworkLayout::networkObjectId(source, attributeId);
  std::wstring name;
  {
    // A source style that does not open or has no name ends the copy silently; only a name not
    // found here is reported.
    const PnOpenedObject<OxDbObject> style(sourceStyle, OxDb::kForRead);
    if (!style || !IPnAttributeBin::readName(style.get(), name)) return;
  }
  OxDbObjectId match;
  // Names are compared exactly and the first match is taken. A collection that does not open
  // leaves the match null and so ends in the report below.
  if (const PnOpenedObject<PnDbTreeNode> collection(
          PnDbLabelStyle::getCollectionId(target.database(), context, false), OxDb::kForRead);
      collection) {
    for (const OxDbObjectId& id : collection->getChildIds()) {
      const PnOpenedObject<OxDbObject> style(id, OxDb::kForRead);
      std::wstring styleName;
      if (style && IPnAttributeBin::readName(style.get(), styleName) && styleName == name) {
        match = id;
        break;
      }
    }
  }
  if (match.isNull()) {
    std::wstring message = loadModuleString(kUnresolvedStyleMessage).c_str();
    // The name replaces the first %s by hand; a message without that mark is reported unchanged.
    if (const std::size_t at = message.find(L"%s"); at != std::wstring::npos) message.replace(at, 2, name);
    PnvEventReport::report(kReportLevel, loadModuleString(kMessageTitle).c_str(), message);
    return;
  }
  // An attribute that already holds the style is not written again.
  if (PnNetworkLayout::networkObjectId(target, attributeId) == match) return;
  PnAttribute value(attributeId);
  value.setObjectIdValue(match);
  target.setAttribute(value, nullptr);
}

// Each copied connector names its part, and its mate's copy when the mate was copied.
void relinkConnectors(PnImpNetwork& network) {
  // The map is looked up by source id: after the transfer a copied connector still names its mate
  // in the source network. A second run would look up ids already translated, miss them and clear
  // the links.
  const std::map<OxDbObjectId, OxDbObjectId>& copies = network.workingMaps().sourceToCopy;
  std::vector<OxDbObjectId> parts = network.storedStructureIds();
  parts.insert(parts.end(), network.storedPipeIds().begin(), network.storedPipeIds().end());
  for (const OxDbObjectId& partId : parts) {
    std::vector<OxDbObjectId> connectors;
    int slots = 0;
    {
      // The ids are gathered in a block of their own, so the part is closed before its connectors
      // are opened for write.
      const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
      if (!part) continue;
      slots = part->getConnectionCount();
      part->getConnectorIds(connectors);
    }
    // The smaller of the two counts is the limit: with 3 slots and 2 ids only connectors 0 and 1
    // are visited.
    for (int k = 0; k < slots && k < static_cast<int>(connectors.size()); ++k) {
      const PnOpenedObject<PnDbNetworkPartConnector> connector(connectors[static_cast<std::size_t>(k)],
                                                               OxDb::kForWrite);
      if (!connector) continue;
      connector->setConnectionEx(partId);
      const auto mate = copies.find(connector->getConnectedConnectorId());
      // A mate outside the copied set becomes null, so no copy stays tied to a connector of the
      // source network.
      connector->setConnection(mate != copies.end() ? mate->second : OxDbObjectId::kNull);
    }
  }
}

// The parts of the network whose GUID no part erased from it had: they get default styles.
void collectNewParts(PnImpNetwork& network, PnDbNetwork& owner) {
  // The list is one static shared by all networks, so entries of an earlier copy are dropped
  // first.
  std::vector<OxDbObjectId>& collected = PnDbNetwork::collectedParts();
  collected.clear();
  std::vector<OxDbObjectId> parts;
  std::vector<OxDbObjectId> structures;
  network.getPipeIds(parts);
  network.getStructureIds(structures);
  parts.insert(parts.end(), structures.begin(), structures.end());
  // With A and B erased and parts A and C now in the network, only C is collected.
  const std::map<std::wstring, OxDbObjectId>& erased = network.workingMaps().erasedIdByGuid;
  for (const OxDbObjectId& id : parts)
    if (const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead); part && erased.count(guidTextOf(*part)) == 0)
      collected.push_back(id);
  // Called once the list is complete, and also when it is empty.
  owner.resolvePartStyles(true);
}

void adoptParts(PnImpNetwork& network, const OxDbObjectId& networkId) {
  std::vector<OxDbObjectId> parts = network.storedPipeIds();
  parts.insert(parts.end(), network.storedStructureIds().begin(), network.storedStructureIds().end());
  for (const OxDbObjectId& id : parts) {
    const PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForRead);
    // Parts open for read first, and only those naming another network are raised to write. One
    // that cannot be raised keeps its old network id.
    if (!part || part->getNetworkId() == networkId) continue;
    if (part->upgradeOpen() != Oxad::eOk) continue;
    part->setNetworkId(networkId);
    part->downgradeOpen();
  }
}

// The order matters: the lookup maps and the label snapshot describe the network before the
// transfer, while relinking, adoption and label restoring work on its result. Without an owner
// only the maps and the base copy are done.
Oxad::ErrorStatus copyNetwork(PnImpNetwork& network, const PnImpObj* source) {
  auto* owner = PnDbNetwork::cast(network.ownerObject());
  OxDbDatabase* db = network.database();
  const OxDbObjectId networkId = owner != nullptr ? owner->objectId() : OxDbObjectId::kNull;
  PnvCopyFlags::clear(networkId);
  PnNetworkWorkingMaps& maps = network.workingMaps();
  // Label restoring finds replacements for erased parts here, so entries of an earlier copy would
  // send labels to the wrong parts.
  maps.newPartByGuid.clear();
  mapLandObjectsByName(network, db);
  mapPartsByGuid(network);
  maps.structureRulesByName = PnNetworkLayout::objectsByName(db, oxrxFindOxRxClass(L"PnDbStructureRules"));
  maps.pipeRulesByName = PnNetworkLayout::objectsByName(db, oxrxFindOxRxClass(L"PnDbPipeRules"));
  // The rest of the copy, the base copy included, runs inside the base module's scope.
  const PnvBaseScope scope(db);

  // A network new in this session has no annotations of an earlier copy to keep.
  const bool annotate = owner != nullptr && !PnvNewObjects::isNew(owner->objectId());
  PnNetworkLabelSnapshot snapshot;
  // Labels are recorded under the GUIDs of the parts present now; after the transfer the replaced
  // parts could no longer be asked.
  if (annotate) owner->saveLabelSnapshot(snapshot);

  // A source that is no network, or has no owning network, skips the transfer, but the steps after
  // it still run.
  const PnImpNetwork* from = PnImpNetwork::cast(source);
  const PnDbNetwork* sourceNetwork = from != nullptr ? PnDbNetwork::cast(from->ownerObject()) : nullptr;
  if (owner != nullptr && sourceNetwork != nullptr) {
    std::vector<OxDbObjectId> transfer;
    std::vector<OxDbObjectId> pipes;
    from->getStructureIds(transfer);
    from->getPipeIds(pipes);
    transfer.insert(transfer.end(), pipes.begin(), pipes.end());
    // relinkConnectors reads this map after the transfer, so pairs from an earlier copy must not
    // remain.
    maps.sourceToCopy.clear();
    const bool creatingCopy = PnDbNetwork::isCreatingNetwork() && PnDbNetwork::isCreatingInCopyMode();
    // Label styles are matched by name only while a network is being created in copy mode; the
    // callback also runs when passes are deferred.
    if (creatingCopy || network.passesDeferred()) {
      if (creatingCopy) {
        copyLabelStyleByName(*owner, Attr::kPipePlanLabelStyle, *sourceNetwork, kPipeLabelContext);
        copyLabelStyleByName(*owner, Attr::kStructurePlanLabelStyle, *sourceNetwork, kStructureLabelContext);
      }
      if (const PnNetworkCopyCallback callback = getNetworkCopyCallback()) callback(sourceNetwork->database());
    }
    PnNetworkPartTransfer(network, *owner).run(transfer, annotate, snapshot);
    relinkConnectors(network);
    PnAttribute accumulation(Attr::kPartsInformationAccumulation);
    // The target keeps its own value unless the source's getAttribute answers 1.
    if (sourceNetwork->getAttribute(accumulation, nullptr) == 1) owner->setAttribute(accumulation, nullptr);
    PnvCopyFlags::set(networkId, PnvCopyFlags::kSecond, true);
  }
  // Restoring compares the snapshot's GUIDs with the parts now in the network: labels of GUIDs
  // that are gone are erased, the others follow their parts.
  if (annotate) {
    adoptParts(network, owner->objectId());
    owner->restoreLabelSnapshot(snapshot);
  }
  if (owner != nullptr) collectNewParts(network, *owner);
  // Only the base copy's status is returned; skipped parts or styles do not show in it.
  return network.PnImpNetworkBase::copyFrom(source);
}

// Initialised for its side effect: the slot is filled during static initialisation, which lets the
// network code call copyNetwork without naming it.
const bool g_slotFilled = [] {
  pnNetworkSlots().copyNetwork = &copyNetwork;
  return true;
}();

}  // namespace

Oxad::ErrorStatus PnDbNetwork::adoptParts(const OxDbObjectId& networkId) {
  // The leading :: reaches the helper above; the plain name would find this member instead. The
  // result is eOk even when some parts were skipped.
  return layOut([&](PnImpNetwork& imp) {
    ::adoptParts(imp, networkId);
    return Oxad::eOk;
  });
}

std::vector<OxDbObjectId>& PnDbNetwork::collectedParts() {
  // Created on the first call and handed out by reference, so callers change the shared list
  // itself.
  static std::vector<OxDbObjectId> parts;
  return parts;
}
