// PnProfileViewEvents.h — what profile-view parts do when a drawing has been opened or a part copied.
#pragma once
#include <set>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Converts the label items of every profile-view part among `ids` (in ascending id
// order; ids of other classes and parts that do not open are passed over).
void updateProfileNetworkPartsOnEvent(const std::set<OxDbObjectId>& ids);

// Every profile-view part of the drawing is asked to draw again.
void notifyProfileNetworkParts(OxDbDatabase* db);

// A copied part whose profile-view part still belongs to another part (its source) drops
// its profile-view references; true when it did.
bool clearProfileViewPartIdsOfCopy(const OxDbObjectId& partId);
