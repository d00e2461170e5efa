// PnImpStructureResize.cpp — a structure asking for a new part size, losing one connected part, and being erased.
#include "network/PnDbNetwork.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartStatus.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureSlots.h"
#include "structure/PnStructureStatus.h"

Oxad::ErrorStatus PnImpStructure::resizePart(bool resizeFlag, bool followUp) {
  (void)followUp;  // the network's update after an edit runs through the part once it exists
  PnDbStructure* structure = PnDbStructure::cast(ownerObject());
  if (structure == nullptr) return Oxad::eOk;
  const auto resize = pnStructureSlots().resizeStructure;
  if (resize == nullptr) return Oxad::eNotImplemented;
  return resize(structure, resizeFlag);
}

Oxad::ErrorStatus PnImpStructure::disconnectPart(const OxDbObjectId& partId) {
  const int slot = findSlotConnectedTo(partId);
  if (slot == 0) return PnPartStatus::eSlotNotFound;
  if (disconnectSlot(slot) != Oxad::eOk) return PnStructureStatus::eDisconnectFailed;
  PnDbStructure* structure = PnDbStructure::cast(ownerObject());
  if (structure == nullptr) return Oxad::eOk;
  const int left = getConnectedCount();
  if (getPartType() == PnDbStructure::kNullStructurePartType && left < 2) {
    // A null structure only stands for a join of two pipes.
    structure->erase();
    return Oxad::eOk;
  }
  if (left >= 1) resizePart(true, false);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::onErase(bool erasing) {
  if (erasing) {
    std::vector<OxDbObjectId> connectors;
    getConnectorIds(connectors);
    for (int k = 1; k <= static_cast<int>(connectors.size()); ++k) PnDbNetworkPartConnector::disconnect(k, connectors);
    if (PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite); network)
      network->removeStructureId(structureId());
  }
  return PnImpNetworkPart::onErase(erasing);
}
