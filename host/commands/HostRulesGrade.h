// HostRulesGrade.h — the ground the demo's design rules measure cover against.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// Gives the drawing the surface "Rules Grade" (a plane 1.4 m above the first pipe's start,
// rising 1 % along x) and makes it the reference surface of the pipes among `parts`; the
// surface is said on the command line. False when it cannot be made.
bool hostGiveRulesGrade(OxDbDatabase& db, const std::vector<OxDbObjectId>& parts);
