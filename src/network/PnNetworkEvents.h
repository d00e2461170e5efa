// PnNetworkEvents.h — the network's entries in the base module's event table of reference objects.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"

class OxRxClass;
class PnvEventContext;

// A network may mirror a network of another drawing (a locked reference copy). Another
// module registers these handlers with the base module, which calls them: who owns an
// object, refreshing the mirror from its source (event 5), refreshing its parts (6), the
// second reference test (7), and the event context's events (4 and 9). The module itself
// never calls them.

// The owner collector, then events 4, 9, 5, 6 and 7, under the network keys 5 and 2.
void registerNetworkEventCallbacks();
// With `none`: empty. Otherwise one id: the network isNetworkObjectClass finds (null when
// it finds none).
std::vector<OxDbObjectId> collectOwningNetworkIds(void* unused, const OxDbObjectId* objectId, bool none);
// The runtime classes of network objects, in their order (classes not loaded are left out).
std::vector<const OxRxClass*> getNetworkObjectClasses();
// Whether the object is of one of those classes exactly (not derived) and belongs to a
// network: a part naming a network, or a label whose labelled object is a network.
bool isNetworkObjectClass(const OxDbObjectId& id, OxDbObjectId& networkId);
// Event 5: the locked reference copy is copied again from its source (found by name), its
// labels kept; false, changing nothing, for a network that is no locked copy or whose
// source is not found.
bool refreshNetworkOnEvent(void* context, void* argument, const OxDbObjectId* networkId);
bool onNetworkEvent4(void* context, void* argument, const OxDbObjectId* networkId);
bool onNetworkEvent6(void* context, void* argument, const OxDbObjectId* networkId);
bool onNetworkEvent7(void* context, void* argument, const OxDbObjectId* networkId);
bool onNetworkEvent9(void* context, void* argument, const OxDbObjectId* networkId);

// The context events 4 and 9 work on; its state flag is clear at start.
extern PnvEventContext networkEventContext;
