// PnPipeNetworkSettingsId.cpp — the lookup of the root node of the pipe-network command settings.
#include "frame/PnPipeNetworkSettingsId.h"

#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnvDrawingSettings.h"

void getPipeNetworkSettingsId(OxDbObjectId& id, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  id = PnvDrawingSettings::nodeId(db, L"PnPipeNetwork", false);
}
