// PnDisplayGate.cpp — the display gate of network parts.
#include "display/PnDisplayGate.h"

#include "network/PnDbNetwork.h"
#include "ox/OxDbEntity.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnvDisplayGate.h"

// Passes a part through its tests in order and stops at the first that decides, so the network is
// opened only when the part and its drawing leave the question undecided.
bool PnDisplayGate::admits(const EvStreamOxad& stream, const OxDbEntity& part, const OxDbObjectId& networkId,
                           NetworkId check) {
  if (!PnvDisplayGate::governs(&part) || PnvDisplayGate::exempts(stream)) return true;
  if (!PnvDisplayGate::drawingAccepts(part.database())) return false;
  // Erasure is tested on the id itself, because a network that fails to open admits the part
  // below.
  if (check == NetworkId::kRefuseErased) {
    if (networkId.isNull()) return true;
    if (networkId.isErased()) return false;
  }
  const PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForRead);
  return !network || network->resolveDisplayFlag();
}
