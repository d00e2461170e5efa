// PnImpPipeConnections.cpp — a pipe's ends joining, leaving and moving against structures, its erase, and centre-to-centre lengths.
#include "network/PnDbNetwork.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartStatus.h"
#include "parts/PnTypedOpen.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeEndConnectionRequest.h"
#include "structure/PnDbStructure.h"

namespace {

// The pipe's statuses of end connections.
constexpr auto kInvalidRequest = static_cast<Oxad::ErrorStatus>(3);
constexpr auto kNullPart = static_cast<Oxad::ErrorStatus>(600);
constexpr auto kOtherNotAPipe = static_cast<Oxad::ErrorStatus>(8);

int slotOfEnd(int end) { return end == 1 ? 1 : 2; }

// Best effort: a structure that does not open for write is not resized.
void resizeStructure(const OxDbObjectId& id) {
  PnDbStructure* structure = nullptr;
  if (PnDbStructure::open(structure, id, OxDb::kForWrite) != Oxad::eOk) return;
  structure->resizePart(true, false);
  structure->close();
}

}  // namespace

OxGePoint3d PnImpPipe::endPoint(int end) const { return end == 1 ? getStartPoint() : getEndPoint(); }

void PnImpPipe::moveEnd(int end, const OxGePoint3d& point) {
  if (end == 1) setStartPoint(point);
  else setEndPoint(point);
}

Oxad::ErrorStatus PnImpPipe::connectToPart(int end, const OxDbObjectId& partId, bool replace, bool resize) {
  if (partId.isNull()) return kNullPart;
  const int slot = slotOfEnd(end);
  end = slot;
  if (hasConnectionAt(slot)) {
    if (!replace) return kInvalidRequest;
    const OxDbObjectId current = getConnectedPartAt(slot);
    if (current == partId) return kInvalidRequest;
    disconnectFrom(current);
  }
  {
    PnDbStructure* structure = nullptr;
    if (const Oxad::ErrorStatus es = PnDbStructure::open(structure, partId, OxDb::kForRead); es != Oxad::eOk) return es;
    // The end goes to the structure's nearest connection point in plan, at its own elevation.
    const OxGePoint3d at = endPoint(end);
    OxGePoint3d target = structure->getClosestConnectionPoint(at);
    structure->close();
    target.z = at.z;
    moveEnd(end, target);
  }
  Oxad::ErrorStatus status = connectTo(slot, PnPartSlot{partId, 0});
  if (resize) {
    PnDbStructure* structure = nullptr;
    if (PnDbStructure::open(structure, partId, OxDb::kForWrite) == Oxad::eOk) {
      status = structure->resizePart(true, false);
      structure->close();
    }
  }
  return status;
}

Oxad::ErrorStatus PnImpPipe::disconnectFrom(const OxDbObjectId& partId) {
  const int slot = findSlotConnectedTo(partId);
  if (slot <= 0) return PnPartStatus::eSlotNotFound;
  PnDbStructure* structure = nullptr;
  if (PnDbStructure::open(structure, partId, OxDb::kForWrite) != Oxad::eOk) return kInvalidRequest;
  disconnectSlot(slot);
  if (structure->getConnectedCount() > 0) structure->resizePart(true, false);
  structure->close();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::moveEndOf(int end, const OxGePoint3d& point) {
  const int slot = slotOfEnd(end);
  const OxGePoint3d old = endPoint(slot);
  moveEnd(slot, point);
  const bool planMoved = point.x != old.x || point.y != old.y;
  const bool elevationMoved = point.z != old.z;
  const OxDbObjectId structureId = getConnectedPartAt(slot);
  bool resize = false;
  if (planMoved && structureId.isValid()) {
    bool inside = true;
    {
      PnDbStructure* structure = nullptr;
      if (PnDbStructure::open(structure, structureId, OxDb::kForRead) == Oxad::eOk) {
        OxGeVector3d direction = OxGeVector3d::kXAxis;
        double distance = 0.0;
        double farthest = 0.0;
        inside = structure->getOutlineIntersection(point, direction, distance, farthest);
        structure->close();
      }
    }
    if (!inside) {
      if (const Oxad::ErrorStatus es = disconnectSlot(slot); es != Oxad::eOk) return es;
      PnDbStructure* structure = nullptr;
      if (PnDbStructure::open(structure, structureId, OxDb::kForWrite) == Oxad::eOk) {
        const int left = structure->getConnectedCount();
        // A null structure only stands for a join of two pipes.
        if (left < 2 && structure->isNullStructure()) structure->erase();
        else resize = left >= 1;
        structure->close();
      }
    }
  }
  if ((elevationMoved || resize) && structureId.isValid()) resizeStructure(structureId);
  // The rules and the network runtime state hear of the new geometry; what they answer is
  // not the move's.
  if (planMoved || elevationMoved) {
    Oxad::ErrorStatus ignored = Oxad::eOk;
    updateAfterGeometryChange(ignored);
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipe::onErase(bool erasing) {
  if (erasing) {
    std::vector<OxDbObjectId> parts;
    getConnectedPartIds(parts);
    std::vector<OxDbObjectId> connectors;
    getConnectorIds(connectors);
    for (int k = 1; k <= getConnectionCount(); ++k) PnDbNetworkPartConnector::disconnect(k, connectors);
    for (const OxDbObjectId& id : parts) {
      PnDbStructure* structure = nullptr;
      if (PnDbStructure::open(structure, id, OxDb::kForWrite) != Oxad::eOk) continue;
      if (structure->getConnectedCount() > 0) structure->resizePart(true, false);
      structure->close();
    }
    const OxDbObject* owner = ownerObject();
    if (PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite); network && owner != nullptr)
      network->removePipeId(owner->objectId());
  }
  return PnImpNetworkPart::onErase(erasing);
}

Oxad::ErrorStatus PnImpPipe::getLengthCenterToCenter(double& length, bool in3d) const {
  if (!geometry().isStraight()) return in3d ? get3dLength(length) : getPlanLength(length);
  OxGePoint3d start = getStartPoint();
  OxGePoint3d end = getEndPoint();
  // A structure at an end stands for that end in plan; the pipe keeps its elevations.
  for (int slot = 1; slot <= 2; ++slot) {
    if (!hasConnectionAt(slot)) continue;
    PnDbStructure* structure = nullptr;
    if (PnDbStructure::open(structure, getConnectedPartAt(slot), OxDb::kForRead) != Oxad::eOk) continue;
    const OxGePoint3d at = structure->getLocation();
    structure->close();
    OxGePoint3d& point = slot == 1 ? start : end;
    point.x = at.x;
    point.y = at.y;
  }
  if (!in3d) start.z = end.z = 0.0;
  length = start.distanceTo(end);
  return Oxad::eOk;
}

bool PnImpPipe::isPointInEndStructure(const OxGePoint3d& point, int end) const {
  const int slot = slotOfEnd(end);
  if (!hasConnectionAt(slot)) return false;
  PnDbStructure* structure = nullptr;
  if (PnDbStructure::open(structure, getConnectedPartAt(slot), OxDb::kForRead) != Oxad::eOk) return false;
  const bool inside = structure->isPointInFirstOutline(point) != 0;
  structure->close();
  return inside;
}

Oxad::ErrorStatus PnImpPipe::connectToPipeEnd(int end, const OxDbObjectId& otherPipeId, int otherEnd,
                                              const std::wstring& structureName, const std::wstring& structurePartId,
                                              OxDbObjectId& newStructureId, bool creationFlag, bool connectAtPoint,
                                              bool replace) {
  const int slot = slotOfEnd(end);
  const int otherSlot = slotOfEnd(otherEnd);
  newStructureId = OxDbObjectId::kNull;
  const PnOpenedObject<PnDbPipe> otherPipe(otherPipeId, OxDb::kForWrite, PnOpenedObject<PnDbPipe>::Typed{});
  if (!otherPipe) return kOtherNotAPipe;
  if (hasConnectionAt(slot)) {
    if (!replace) return kInvalidRequest;
    disconnectFrom(getConnectedPartAt(slot));
  }
  const double elevation = endPoint(slot).z;
  if (otherPipe->hasConnectionAt(otherSlot)) {
    // The other end has its structure already: this end joins it there.
    const OxDbObjectId structureId = otherPipe->getConnectedPartAt(otherSlot);
    Oxad::ErrorStatus status = connectTo(slot, PnPartSlot{structureId, 0});
    if (status != Oxad::eOk) return status;
    PnDbStructure* structure = nullptr;
    if (const Oxad::ErrorStatus es = PnDbStructure::open(structure, structureId, OxDb::kForWrite); es != Oxad::eOk)
      return es;
    OxGePoint3d at = structure->getConnectedPipeEndPoint();
    at.z = elevation;
    moveEnd(slot, at);
    status = structure->resizePart(true, false);
    structure->close();
    return status;
  }
  // A new structure at the other pipe's end, joined to both ends.
  OxGePoint3d at;
  if (otherSlot == 1) otherPipe->getStartPoint(at);
  else otherPipe->getEndPoint(at);
  {
    PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite);
    if (!network) return network.status();
    const Oxad::ErrorStatus es =
        connectAtPoint ? network->addStructureAtPoint(structurePartId, OxDbObjectId::kNull, at, 0.0, newStructureId,
                                                      creationFlag, false)
                       : network->addStructure(structurePartId, OxDbObjectId::kNull, at, 0.0, newStructureId, creationFlag);
    if (es != Oxad::eOk) return es;
  }
  {
    PnDbStructure* structure = nullptr;
    if (const Oxad::ErrorStatus es = PnDbStructure::open(structure, newStructureId, OxDb::kForWrite); es != Oxad::eOk)
      return es;
    if (!structureName.empty()) structure->setName(structureName);
    at = structure->getLocation();
    structure->close();
  }
  at.z = elevation;
  moveEnd(slot, at);
  if (const Oxad::ErrorStatus es = connectTo(slot, PnPartSlot{newStructureId, 0}); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = otherPipe->connectTo(otherSlot, PnPartSlot{newStructureId, 0}); es != Oxad::eOk)
    return es;
  PnDbStructure* structure = nullptr;
  if (const Oxad::ErrorStatus es = PnDbStructure::open(structure, newStructureId, OxDb::kForWrite); es != Oxad::eOk)
    return es;
  const Oxad::ErrorStatus status = structure->resizePart(true, false);
  structure->close();
  return status;
}

Oxad::ErrorStatus PnImpPipe::setEndConnection(int end, const PnPipeEndConnectionRequest& request,
                                              const std::wstring& structureName) {
  const int slot = slotOfEnd(end);
  switch (request.kind) {
    case PnPipeEndConnectionRequest::kToPart: return connectToPart(slot, request.partId, true, true);
    case PnPipeEndConnectionRequest::kToPipeStart:
    case PnPipeEndConnectionRequest::kToPipeEnd: {
      OxDbObjectId made;
      const int otherEnd = request.kind == PnPipeEndConnectionRequest::kToPipeStart ? 1 : 2;
      return connectToPipeEnd(slot, request.otherPartId, otherEnd, structureName, std::wstring(), made, true, true, true);
    }
    case PnPipeEndConnectionRequest::kAtPoint: {
      // The network finds or makes the structure at the point; the end then joins it.
      OxDbObjectId found;
      OxDbObjectId structureId;
      {
        PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite);
        if (!network) return network.status();
        Oxad::ErrorStatus status = Oxad::eOk;
        if (network->connectPipe(status, request.otherPartId, request.point, std::wstring(), std::wstring(), 0.0,
                                 found, structureId, true, true) != Oxad::eOk)
          return status;
      }
      return connectToPart(slot, structureId, true, true);
    }
    default: break;
  }
  moveEnd(slot, request.point);
  const OxDbObjectId structureId = getConnectedPartAt(slot);
  if (!structureId.isValid()) return Oxad::eOk;
  bool inside = true;
  {
    PnDbStructure* structure = nullptr;
    if (PnDbStructure::open(structure, structureId, OxDb::kForRead) != Oxad::eOk) return Oxad::eOk;
    OxGeVector3d direction = OxGeVector3d::kXAxis;
    double distance = 0.0;
    double farthest = 0.0;
    inside = structure->getOutlineIntersection(request.point, direction, distance, farthest);
    structure->close();
  }
  if (!inside) disconnectFrom(structureId);
  return Oxad::eOk;
}
