// PnPipeNetworkSettings.cpp — finding the pipe-network settings node.
#include "frame/PnPipeNetworkSettings.h"

#include "ox/OxDbHostApplicationServices.h"
#include "pnv/PnvDrawingSettings.h"

// Replaces a null database before the lookup and overwrites the caller's id on every call, found
// or not.
void getPipeNetworkSettingsId(OxDbObjectId& id, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  id = PnvDrawingSettings::nodeId(db, L"PnPipeNetwork", false);
}
