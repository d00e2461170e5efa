// PnProfileViewEvents.h — what profile-view parts do when a drawing has been opened.
#pragma once
#include <set>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Converts the label items of every profile-view part among `ids` (in ascending id
// order; ids of other classes and parts that do not open are passed over).
void updateProfileNetworkPartsOnEvent(const std::set<OxDbObjectId>& ids);

// The drawing-opened step: every profile-view part of the drawing is asked to draw again,
// then the parts on the drawing's migration list (records older than the version that
// dropped label items) convert their items, and the list is released.
void openProfileNetworkParts(OxDbDatabase* db);
