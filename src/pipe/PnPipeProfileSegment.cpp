// PnPipeProfileSegment.cpp — a piece of a pipe's vertical profile.
#include "pipe/PnPipeProfileSegment.h"

#include <cmath>

#include "ox/OxGeTol.h"
#include "pnv/PnGeUtils.h"

bool PnPipeProfileSegment::set(double fromDistance, double fromElevation, double toDistance, double toElevation) {
  if (!PnGeUtils::fuzzyLessThanEq(fromDistance, toDistance, OxGeContext::gTol.equalPoint())) return false;
  startDistance = fromDistance;
  startElevation = fromElevation;
  endDistance = toDistance;
  endElevation = toElevation;
  return true;
}

double PnPipeProfileSegment::length() const { return std::fabs(endDistance - startDistance); }
