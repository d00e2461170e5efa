// PnLandViewportDraw.cpp — the land module's viewport-draw hook: nothing of its own to draw.
#include "land/PnLandViewportDraw.h"

bool pnLandViewportDraw(const OxDbEntity&, OxGiViewportDraw*) { return false; }
