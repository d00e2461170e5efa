// PnNetworkPartTestSupport.h — a drawing with network parts, for the part, slot and record tests.
#pragma once
#include <gtest/gtest.h>

#include "PnConnectorTestSupport.h"
#include "parts/PnImpNetworkPart.h"

namespace pntest {

// The connector drawing with what the part tests ask of its parts.
class NetworkPartDrawing : public ConnectorDrawing {
protected:
  // The implementation of an opened part.
  static PnImpNetworkPart* imp(const PnDbNetworkPart& part) { return PnImpNetworkPart::cast(part.implementation()); }
  static PnImpNetworkPart* imp(const PnOpenedObject<PnDbNetworkPart>& part) { return imp(*part); }

  // The connector of a slot of a part (opened for read here).
  static OxDbObjectId connectorOf(const OxDbObjectId& partId, int slot) {
    PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part ? part->getConnectorId(slot) : OxDbObjectId::kNull;
  }
  static int connectedCount(const OxDbObjectId& partId) {
    PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part ? part->getConnectedCount() : -1;
  }
  static int slotCount(const OxDbObjectId& partId) {
    PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part ? part->getConnectionCount() : -1;
  }
};

}  // namespace pntest
