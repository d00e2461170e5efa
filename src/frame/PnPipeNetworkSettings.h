// PnPipeNetworkSettings.h — the lookup of a drawing's "PnPipeNetwork" settings node.
#pragma once
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Exported. The node at "PnPipeNetwork" of the drawing (the working drawing for null), never made
// here: null when the drawing has none. The caller opens it.
void getPipeNetworkSettingsId(OxDbObjectId& id, OxDbDatabase* db);
