// PnStructureQueries.cpp — the connection-point queries of laying out, answered by the structure.
#include "structure/PnStructureQueries.h"

#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace PnStructureQueries {

// Passes connection-point queries straight to the structure and adds one decision of its own,
// which snap mode to use for the pipe ends.
bool getConnectionPoints(const PnDbStructure& structure, std::vector<OxGePoint3d>& points) {
  return structure.getConnectionPoints(points);
}

bool getFirstConnectionPoint(const PnDbStructure& structure, OxGePoint3d& point) {
  return structure.getFirstConnectionPoint(point);
}

bool getNearestConnectionPoint(const PnDbStructure& structure, const OxGePoint3d& near, OxGePoint3d& point) {
  return structure.getNearestConnectionPoint(near, point);
}

// The points are fetched only to learn whether there are any. Snapping to points on a structure
// without them has its own error status (eNoConnectionPoints), so such a structure is given
// kSnapToLocation.
Oxad::ErrorStatus snapConnectedPipeEnds(PnDbStructure& structure) {
  std::vector<OxGePoint3d> points;
  return structure.snapConnectedPipeEnds(structure.getConnectionPoints(points) ? PnImpStructure::kSnapToNearestPoints
                                                                              : PnImpStructure::kSnapToLocation);
}

}  // namespace PnStructureQueries
