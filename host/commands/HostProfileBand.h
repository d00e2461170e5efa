// HostProfileBand.h — the command module's pipe-network band under a profile view.
#pragma once
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Gives the profile view a pipe-network band of the network (the drawing's standard band
// style, under the view's frame) and prints the band's pipe and structure items. False,
// with the reason on the command line, when the view or the style cannot be had.
bool hostAddProfileBand(OxDbDatabase& db, const OxDbObjectId& viewId, const OxDbObjectId& networkId);
