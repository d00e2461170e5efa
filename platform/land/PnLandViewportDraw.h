// PnLandViewportDraw.h — the land module's hook for the viewport graphics of network parts.
#pragma once

class OxDbEntity;
class OxGiViewportDraw;

// Network parts let the land module draw them first in each viewport (the land module
// draws parts in its own views); true when it drew the part, and the part then draws
// nothing of its own there. The stand-in land module has no views of its own: it draws
// nothing and answers false.
bool pnLandViewportDraw(const OxDbEntity& entity, OxGiViewportDraw* draw);
