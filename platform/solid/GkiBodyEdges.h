// GkiBodyEdges.h — the edges of a body as point chains, for drawing it as a wireframe.
#pragma once
#include <vector>

#include "solid/GkiBody.h"
#include "solid/GkiStatus.h"
#include "solid/GkiVector.h"

// Every edge of the body once (an edge shared by two faces is one chain), each followed
// from its start to its end within a small angle; chains of one point are left out.
// kNullBody for a null or empty body, the body's status for a damaged one.
GkiStatus gkiBodyEdgeChains(const GkiBody& body, std::vector<std::vector<GkiVector>>& chains);
