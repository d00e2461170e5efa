// PnSectionCutOutline.h — what the cut outlines of a section pipe network share: vertical extremes, a structure's stand-in rectangle.
#pragma once
#include "ev/EvPlanOutline.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

// The outline's points straight above and below `p` farthest from it (each `p` itself when
// the vertical ray meets nothing) and the point halfway between them; all keep p's z.
void findOutlineVerticalExtremes(const EvPlanOutline& outline, const OxGePoint3d& p, OxGePoint3d& top,
                                 OxGePoint3d& middle, OxGePoint3d& bottom);

// Only for an empty outline: the rectangle a structure shows in a section view without its
// aligned outline, hanging below its rim at the origin: its diameter or width by its
// height; else its part definition's body extents (x by z); else 1 by 1 centred on the
// origin. A structure that does not open skips to the next choice.
void getStructureViewExtents(const OxDbObjectId& structureId, EvPlanOutline& outline);
