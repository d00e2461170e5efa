// PnNetworkUtilsPipePath.cpp — the shortest route between network parts measured by the 3D lengths of its pipes.
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartStatus.h"
#include "pipe/PnDbPipe.h"

// Feeds a graph walk that finds the route between two parts with the least pipe length. Leaving a
// pipe costs its 3D length and leaving any other part costs 0, so structure, 30-long pipe,
// structure adds up to 0 + 30.
bool PnNetworkUtils::connectedPartsByPipeLength(NetworkPartGraphConnector& connector) {
  const PnOpenedObject<PnDbNetworkPart> part(connector.current, OxDb::kForRead);
  if (!part) return false;
  std::vector<OxDbObjectId> joined;
  if (part->getConnectedPartIds(joined) != Oxad::eOk) return false;
  double step = 0.0;
  if (const PnDbPipe* pipe = PnDbPipe::cast(part.get()); pipe != nullptr && pipe->get3dLength(step) != Oxad::eOk)
    step = 0.0;
  for (const OxDbObjectId& id : joined) connector.neighbours[id] = step;
  return true;
}

Oxad::ErrorStatus PnNetworkUtils::findPartPath(const OxDbObjectId& startId, const OxDbObjectId& targetId,
                                               std::vector<OxDbObjectId>& route, double& length, bool appendTarget) {
  Oxad::ErrorStatus es = walkPartGraph(startId, targetId, &PnNetworkUtils::connectedPartsByPipeLength, route, length);
  if (es == Oxad::eOk && route.empty()) es = PnPartStatus::eNoRoute;
  // The target is added even when the walk failed, so a filled route proves nothing; callers must
  // go by the status.
  if (appendTarget) route.push_back(targetId);
  return es;
}
