// PnStructureQueries.cpp — the connection-point queries of laying out.
#include "structure/PnStructureQueries.h"

#include "structure/PnDbStructure.h"

namespace PnStructureQueries {

bool getConnectionPoints(const PnDbStructure&, std::vector<OxGePoint3d>&) { return false; }

bool getFirstConnectionPoint(const PnDbStructure&, OxGePoint3d&) { return false; }

bool getNearestConnectionPoint(const PnDbStructure&, const OxGePoint3d&, OxGePoint3d&) { return false; }

Oxad::ErrorStatus snapConnectedPipeEnds(PnDbStructure&) { return Oxad::eNotImplemented; }

}  // namespace PnStructureQueries
