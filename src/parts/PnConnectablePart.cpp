// PnConnectablePart.cpp — slot operations common to every network part.
#include "parts/PnConnectablePart.h"

#include <memory>

#include "ox/OxDbObject.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartConnectionGravity.h"
#include "parts/PnPartStatus.h"

// Finds, replaces and checks the connectors behind a part's slots, using the slot list and
// database object that the part supplies. Reading a slot answers a null id for a bad number or a
// record of another kind, and the link check builds on that answer. Replacing writes to the slot
// list only after the new connector exists.
OxDbObjectId PnConnectablePart::getConnectorId(int slot) const {
  const PnPartConnectionList& slots = connectionSlots();
  // Zero needs its own test: it is not greater than the size, and 0 minus 1 would wrap to a huge
  // index.
  if (slot < 1 || static_cast<std::size_t>(slot) > slots.size()) return OxDbObjectId::kNull;
  const auto* record = dynamic_cast<const PnPartConnectionGravity*>(slots[static_cast<std::size_t>(slot) - 1].get());
  return record ? record->getConnectorId() : OxDbObjectId::kNull;
}

void PnConnectablePart::replaceSlotConnector(Oxad::ErrorStatus& status, int slot) {
  PnPartConnectionList& slots = connectionSlots();
  if (slot < 1 || static_cast<std::size_t>(slot) > slots.size()) {
    status = PnPartStatus::eSlotNotFound;
    return;
  }
  const OxDbObject* part = partDbObject();
  if (PnDbNetworkPart::cast(part) == nullptr || part->objectId().isNull()) {
    status = Oxad::eNullObjectId;
    return;
  }
  OxDbObjectId connectorId;
  status = PnDbNetworkPartConnector::createForPart(part->database(), part->objectId(), connectorId);
  if (status != Oxad::eOk) return;
  status = PnPartConnectionGravity::replaceAt(slots, static_cast<std::size_t>(slot) - 1,
                                              std::make_unique<PnPartConnectionGravity>(connectorId));
}

bool PnConnectablePart::isSlotLinkMutual(int slot) const {
  const OxDbObjectId connectorId = getConnectorId(slot);
  if (connectorId.isNull()) return true;
  const PnOpenedObject<PnDbNetworkPartConnector> connector(connectorId, OxDb::kForRead);
  // A connector that does not open, or that is another part's (a copy's slot still naming
  // its source's connector), is a broken link.
  if (!connector) return false;
  const OxDbObject* part = partDbObject();
  // Without a database object the owner cannot be compared, so that test is passed over.
  if (part != nullptr && connector->getPartId() != part->objectId()) return false;
  if (!connector->isConnected()) return true;
  const PnOpenedObject<PnDbNetworkPartConnector> mate(connector->getConnectedConnectorId(), OxDb::kForRead);
  if (!mate) return true;
  // If connector A names B and B names A, the answer is true; if B names C, it is false.
  return mate->getConnectedConnectorId() == connectorId;
}
