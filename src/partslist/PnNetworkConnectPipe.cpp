// PnNetworkConnectPipe.cpp — the structure a pipe end joins at a point: one of the network's that holds the point, or a new one.
#include <algorithm>
#include <utility>
#include <vector>

#include "network/PnImpNetwork.h"
#include "partslist/PnLayoutOpen.h"
#include "structure/PnDbStructure.h"

namespace {

using StructureOpen = PnLayoutOpen<PnDbStructure>;

// Whether the point lies in the structure's plan outline; a structure without a usable
// outline holds only its own plan location.
bool holdsPoint(const OxDbObjectId& structureId, const OxGePoint3d& point) {
  const StructureOpen structure(structureId, OxDb::kForRead);
  if (!structure) return false;
  if (structure->getLocation().convert2d().isEqualTo(point.convert2d())) return true;
  OxGeVector3d direction = OxGeVector3d::kXAxis;
  double distance = 0.0;
  double farthest = 0.0;
  return structure->getOutlineIntersection(point, direction, distance, farthest);
}

}  // namespace

Oxad::ErrorStatus PnImpNetwork::connectPipe(Oxad::ErrorStatus& status, const OxDbObjectId& partId,
                                            const OxGePoint3d& point, const std::wstring& structureName,
                                            std::wstring familyId, double rotation, OxDbObjectId& foundStructureId,
                                            OxDbObjectId& structureId, bool useNetworkPartsList, bool applyRules) {
  foundStructureId = OxDbObjectId::kNull;
  structureId = OxDbObjectId::kNull;
  std::vector<OxDbObjectId> candidates;
  getStructureIds(candidates);
  // The preferred structure is looked at first, and only when it belongs to this network.
  if (const auto preferred = std::find(candidates.begin(), candidates.end(), partId); preferred != candidates.end())
    std::rotate(candidates.begin(), preferred, preferred + 1);
  for (const OxDbObjectId& candidate : candidates) {
    if (!holdsPoint(candidate, point)) continue;
    foundStructureId = structureId = candidate;
    status = Oxad::eOk;
    return status;
  }
  status = addStructureAtPoint(std::move(familyId), OxDbObjectId::kNull, point, rotation, structureId,
                               useNetworkPartsList, applyRules);
  if (status != Oxad::eOk || structureName.empty() || !structureId.isValid()) return status;
  const StructureOpen made(structureId, OxDb::kForWrite);
  status = made ? made->setName(structureName) : made.status();
  return status;
}
