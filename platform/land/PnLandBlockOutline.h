// PnLandBlockOutline.h — the land module's outline of a block seen along a direction.
#pragma once
#include "ox/OxadErrorStatus.h"

class EvPlanOutline;
class OxDbObjectId;
class OxGeVector3d;

// Symbol blocks are drawn in views by what they cover: the block's entities are seen
// along the direction (from the direction's tip towards the block's base point, laid into
// the plane normal to it with the host's plane axes; along +Z these are x and y), closed
// polylines and circles as their rings, solids as the rectangle they cover in that plane,
// and the rings united. A block of open curves only covers the rectangle of its extents.
// The result is scaled by the three factors about the base point (x and y of the view
// plane take the first two) and appended to the outline.
class PnLandBlockOutline {
public:
  // eInvalidInput for a zero direction or a factor not above 0, eNullObjectId / the open
  // status for a block that does not open, eNothingToCut when nothing of the block covers
  // anything; the outline is left as it was on any error.
  static Oxad::ErrorStatus getBlockOutline(const OxDbObjectId& blockId, const OxGeVector3d& direction, double sx,
                                           double sy, double sz, EvPlanOutline& outline);
};
