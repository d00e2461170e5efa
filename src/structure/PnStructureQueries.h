// PnStructureQueries.h — the structure's connection-point queries as the layout workers use them.
#pragma once
#include <vector>

#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class PnDbStructure;

// The one place where laying out asks a structure (open for read) for its connection
// points in drawing coordinates, and asks a structure (open for write) to bring the ends
// of its joined pipes onto them: each joined pipe's end moves in plan onto its nearest
// connection point, or onto the location of a structure without connection points.
namespace PnStructureQueries {

bool getConnectionPoints(const PnDbStructure& structure, std::vector<OxGePoint3d>& points);
bool getFirstConnectionPoint(const PnDbStructure& structure, OxGePoint3d& point);
// The connection point nearest to `near` in plan.
bool getNearestConnectionPoint(const PnDbStructure& structure, const OxGePoint3d& near, OxGePoint3d& point);
Oxad::ErrorStatus snapConnectedPipeEnds(PnDbStructure& structure);

}  // namespace PnStructureQueries
