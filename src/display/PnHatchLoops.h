// PnHatchLoops.h — hatch boundary loops that pipe drawings in plan, profile and section share.
#pragma once
#include "ev/EvPlanOutline.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxadErrorStatus.h"

class EvHatchComponent;
class OxDbHatch;

// One external loop of the four plan segments p1→p2, p2→p3, p3→p4, p4→p1 (line edges); the
// hatch origin becomes the midpoint of p1 and p3. eOutOfMemory when a segment cannot be
// made, otherwise the hatch's append status.
Oxad::ErrorStatus appendQuadrilateralHatchLoop(OxDbHatch& hatch, const OxGePoint2d& p1, const OxGePoint2d& p2,
                                               const OxGePoint2d& p3, const OxGePoint2d& p4);

// The pattern the hatch properties name, by their type: 3 the predefined solid fill, 1 a
// predefined pattern by name (at the properties' scale), 0 user-defined lines at their
// spacing (crossed when double), any other a custom pattern by name.
void setHatchPattern(OxDbHatch& hatch, const EvHatchComponent& properties);

// The hatch's loops as outline rings (segments and arcs kept).
EvPlanOutline hatchLoopOutline(const OxDbHatch& hatch);
