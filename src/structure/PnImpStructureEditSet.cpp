// PnImpStructureEditSet.cpp — one edit through the pipes joined to a structure, collected in an edit set.
#include <vector>

#include "network/PnDbNetwork.h"
#include "parts/PnNetworkPartEditSet.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnImpStructure.h"

void PnImpStructure::editConnectedPipes(Oxad::ErrorStatus& status, PnNetworkPartEditSet& editSet) {
  // The ends move first; what the pass reports does not change the edit.
  {
    std::vector<OxGePoint3d> connectionPoints;
    snapConnectedPipeEnds(getConnectionPoints(connectionPoints) ? kSnapToNearestPoints : kSnapToLocation);
  }
  std::vector<OxDbObjectId> joined;
  status = getConnectedPartIds(joined);
  if (status != Oxad::eOk) return;
  std::vector<OxDbObjectId> collected = joined;
  status = editSet.absorbIdList(collected);
  if (status != Oxad::eOk) return;
  for (const OxDbObjectId& id : joined) {
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    status = pipe.status();
    if (!pipe) continue;
    editSet.markModified(id);
    pipe->validateRules();
  }
  const PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForRead);
  if (network) network->updateInterference();
}
