// PnConnectorLink.h — the connector a slot is to be linked to, as linkSlotConnector takes it.
#pragma once
#include "ox/OxDbObjectId.h"

// The mate connector (null clears the slot's link) and whether a joined slot may be
// given the null mate.
struct PnConnectorLink {
  OxDbObjectId connectorId;
  bool allowRelink = false;
};
