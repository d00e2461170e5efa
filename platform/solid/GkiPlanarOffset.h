// GkiPlanarOffset.h — outward offsets of closed planar loops made of segments and circular arcs.
#pragma once
#include <vector>

#include "solid/GkiStatus.h"

// One piece of a loop in the XY plane: a straight segment from start to end, or a circular
// arc about the centre from start to end, counter-clockwise unless said otherwise. An arc
// whose start and end coincide is the whole circle. Pieces of a loop follow one another,
// each starting where the one before ends.
struct GkiPlanarPiece {
  bool arc = false;
  double startX = 0.0;
  double startY = 0.0;
  double endX = 0.0;
  double endY = 0.0;
  double centerX = 0.0;
  double centerY = 0.0;
  bool counterClockwise = true;
};
using GkiPlanarLoop = std::vector<GkiPlanarPiece>;

// Offsets the region each loop bounds outward by `distance` (not below 0), corners kept
// sharp where straight pieces meet, and hands back the offset loops (one per loop given,
// in order). kModelerFailure, `result` untouched, for a loop the modeler cannot offset, a
// negative distance or a result it cannot express in segments and arcs.
GkiStatus gkiOffsetPlanarLoops(const std::vector<GkiPlanarLoop>& loops, double distance,
                               std::vector<GkiPlanarLoop>& result);
