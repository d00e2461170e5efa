// PnPipeNetworkSettingsId.h — the drawing's root node of the pipe-network command settings.
#pragma once

class OxDbDatabase;
class OxDbObjectId;

// The id of the node "PnPipeNetwork" of the drawing (the host's working drawing for a null
// one) into `id`; the null id when the drawing has none. Nothing is made: the caller
// opens the node itself.
void getPipeNetworkSettingsId(OxDbObjectId& id, OxDbDatabase* db);
