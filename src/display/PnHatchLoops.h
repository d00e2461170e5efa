// PnHatchLoops.h — hatch boundary loops that pipe drawings in plan, profile and section share.
#pragma once
#include "ox/OxGePoint2d.h"
#include "ox/OxadErrorStatus.h"

class OxDbHatch;

// One external loop of the four plan segments p1→p2, p2→p3, p3→p4, p4→p1 (line edges); the
// hatch origin becomes the midpoint of p1 and p3. eOutOfMemory when a segment cannot be
// made, otherwise the hatch's append status.
Oxad::ErrorStatus appendQuadrilateralHatchLoop(OxDbHatch& hatch, const OxGePoint2d& p1, const OxGePoint2d& p2,
                                               const OxGePoint2d& p3, const OxGePoint2d& p4);
