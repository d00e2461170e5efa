// PnPipeWallReading.cpp — reading a joined part's wall thickness through its attribute bin.
#include "pipe/PnPipeWallReading.h"

#include "parts/PnDbNetworkPart.h"
#include "pnv/PnAttribute.h"

double readPartWallThickness(const PnDbNetworkPart& part) {
  PnAttribute wall(kPartWallThicknessAttribute);
  if (!part.getAttribute(wall, nullptr)) return 0.0;
  if (wall.kind() == PnAttribute::eReal) return wall.realValue();
  if (wall.kind() == PnAttribute::eValueObject && wall.computeRealIntoCache()) return *wall.realCacheSlot();
  return 0.0;
}
