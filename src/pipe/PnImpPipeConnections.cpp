// PnImpPipeConnections.cpp — a pipe's ends joining, leaving and moving against structures, its erase, and centre-to-centre lengths.
#include <functional>

#include "network/PnDbNetwork.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartStatus.h"
#include "parts/PnTypedOpen.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeEndConnectionRequest.h"
#include "pipe/PnPipeEndStructure.h"
#include "pipe/PnPipeSlots.h"

namespace {

// The pipe's statuses of end connections.
constexpr auto kInvalidRequest = static_cast<Oxad::ErrorStatus>(3);
// The answer of connectToPart to a null id, given before the pipe is touched.
constexpr auto kNullPart = static_cast<Oxad::ErrorStatus>(600);
// Replaces the open's own status in connectToPipeEnd when the other id does not open as a pipe.
constexpr auto kOtherNotAPipe = static_cast<Oxad::ErrorStatus>(8);

// Any value other than 1 means the end point, so 0 and 7 both give slot 2.
int slotOfEnd(int end) { return end == 1 ? 1 : 2; }

// The structure at a pipe end, opened by the structure code (pipes are below structures).
// The open's status when the part does not open as a structure; eNotImplemented while no
// structure code serves pipes.
Oxad::ErrorStatus withStructure(const OxDbObjectId& id, OxDb::OpenMode mode,
                                const std::function<void(PnPipeEndStructure&)>& use) {
  // While the slot is empty the callback does not run, so callers must give their result variables
  // a sensible value beforehand, as moveEndOf does with inside.
  const auto with = pnPipeSlots().withEndStructure;
  return with != nullptr ? with(id, mode, use) : Oxad::eNotImplemented;
}

// Best effort: a structure that does not open for write is not resized.
void resizeStructure(const OxDbObjectId& id) {
  withStructure(id, OxDb::kForWrite, [](PnPipeEndStructure& structure) { structure.resize(); });
}

}  // namespace

OxGePoint3d PnImpPipe::endPoint(int end) const { return end == 1 ? getStartPoint() : getEndPoint(); }

// Sets the point and does nothing about structures here; moveEndOf is the one that also checks the
// outline, resizes and passes the change on.
void PnImpPipe::moveEnd(int end, const OxGePoint3d& point) {
  if (end == 1) setStartPoint(point);
  else setEndPoint(point);
}

// Frees the slot if needed, moves the end onto the structure, joins it and then lets the structure
// resize. The resize comes last so that it works with the end already in place and connected.
Oxad::ErrorStatus PnImpPipe::connectToPart(int end, const OxDbObjectId& partId, bool replace, bool resize) {
  if (partId.isNull()) return kNullPart;
  const int slot = slotOfEnd(end);
  end = slot;
  if (hasConnectionAt(slot)) {
    // An occupied end is given up only on request; without replace the pipe stays unchanged.
    if (!replace) return kInvalidRequest;
    const OxDbObjectId current = getConnectedPartAt(slot);
    // Joining the structure the end already has is refused even with replace set.
    if (current == partId) return kInvalidRequest;
    disconnectFrom(current);
  }
  // The end goes to the structure's nearest connection point in plan, at its own elevation.
  const OxGePoint3d at = endPoint(end);
  OxGePoint3d target = at;
  if (const Oxad::ErrorStatus es = withStructure(
          partId, OxDb::kForRead,
          [&](PnPipeEndStructure& structure) { target = structure.closestConnectionPoint(at); });
      es != Oxad::eOk)
    return es;
  // Only the plan position comes from the structure. An end at (5,5,10) with the nearest
  // connection point at (4,5,12) moves to (4,5,10), so the pipe's slope is not set by the
  // structure.
  target.z = at.z;
  moveEnd(end, target);
  Oxad::ErrorStatus status = connectTo(slot, PnPartSlot{partId, 0});
  if (resize) withStructure(partId, OxDb::kForWrite, [&](PnPipeEndStructure& structure) { status = structure.resize(); });
  return status;
}

// The slot is released inside the callback, so a structure that does not open for write keeps its
// connection and the caller gets kInvalidRequest.
Oxad::ErrorStatus PnImpPipe::disconnectFrom(const OxDbObjectId& partId) {
  const int slot = findSlotConnectedTo(partId);
  if (slot <= 0) return PnPartStatus::eSlotNotFound;
  const Oxad::ErrorStatus opened = withStructure(partId, OxDb::kForWrite, [&](PnPipeEndStructure& structure) {
    disconnectSlot(slot);
    // The count is taken after the release; a structure left with no connections is not resized.
    if (structure.connectedCount() > 0) structure.resize();
  });
  return opened == Oxad::eOk ? Oxad::eOk : kInvalidRequest;
}

// Moves an end and then settles its connection: inside the structure's outline the pipe stays
// joined, outside it is disconnected. A plan move that stays inside needs no resize, while a
// change of elevation does.
Oxad::ErrorStatus PnImpPipe::moveEndOf(int end, const OxGePoint3d& point) {
  const int slot = slotOfEnd(end);
  const OxGePoint3d old = endPoint(slot);
  moveEnd(slot, point);
  // Exact comparison, so any change in x or y leads to the outline check, and setting the same
  // point again does nothing further.
  const bool planMoved = point.x != old.x || point.y != old.y;
  const bool elevationMoved = point.z != old.z;
  const OxDbObjectId structureId = getConnectedPartAt(slot);
  bool resize = false;
  if (planMoved && structureId.isValid()) {
    // Assumed inside until the structure says otherwise, so one that cannot be opened does not
    // cost the pipe its connection.
    bool inside = true;
    withStructure(structureId, OxDb::kForRead,
                  [&](PnPipeEndStructure& structure) { inside = structure.outlineHolds(point); });
    if (!inside) {
      if (const Oxad::ErrorStatus es = disconnectSlot(slot); es != Oxad::eOk) return es;
      withStructure(structureId, OxDb::kForWrite, [&](PnPipeEndStructure& structure) {
        // This pipe is no longer counted. With one connection left a null structure is erased and
        // an ordinary one resized; with two left both kinds are resized; with none left an
        // ordinary one stays as it is.
        const int left = structure.connectedCount();
        // A null structure only stands for a join of two pipes.
        if (left < 2 && structure.isNullStructure()) structure.erase();
        else resize = left >= 1;
      });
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

// With erasing false only the base class is called. Otherwise the pipe first leaves its structures
// and its network, and the base call comes last.
Oxad::ErrorStatus PnImpPipe::onErase(bool erasing) {
  if (erasing) {
    // The ids are gathered before disconnecting, because the loops below still need them once the
    // connections are gone.
    std::vector<OxDbObjectId> parts;
    getConnectedPartIds(parts);
    std::vector<OxDbObjectId> connectors;
    getConnectorIds(connectors);
    // Connections are numbered from 1, hence the inclusive upper bound.
    for (int k = 1; k <= getConnectionCount(); ++k) PnDbNetworkPartConnector::disconnect(k, connectors);
    for (const OxDbObjectId& id : parts)
      withStructure(id, OxDb::kForWrite, [](PnPipeEndStructure& structure) {
        if (structure.connectedCount() > 0) structure.resize();
      });
    // The network is told the id of the pipe's database object, so without an owner there is
    // nothing to remove.
    const OxDbObject* owner = ownerObject();
    if (PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite); network && owner != nullptr)
      network->removePipeId(owner->objectId());
  }
  return PnImpNetworkPart::onErase(erasing);
}

// A curved pipe answers with its own length and ignores structures. For a straight one, structure
// centres at (0,0) and (3,4) with pipe elevations 10 and 22 give 5 in plan and 13 in 3D.
Oxad::ErrorStatus PnImpPipe::getLengthCenterToCenter(double& length, bool in3d) const {
  if (!geometry().isStraight()) return in3d ? get3dLength(length) : getPlanLength(length);
  OxGePoint3d start = getStartPoint();
  OxGePoint3d end = getEndPoint();
  // A structure at an end stands for that end in plan; the pipe keeps its elevations.
  for (int slot = 1; slot <= 2; ++slot) {
    if (!hasConnectionAt(slot)) continue;
    OxGePoint3d& point = slot == 1 ? start : end;
    // If the structure does not open, the pipe's own end point stays in use for that end.
    withStructure(getConnectedPartAt(slot), OxDb::kForRead, [&](PnPipeEndStructure& structure) {
      const OxGePoint3d at = structure.location();
      point.x = at.x;
      point.y = at.y;
    });
  }
  // Level elevations turn the 3D distance below into the plan distance.
  if (!in3d) start.z = end.z = 0.0;
  length = start.distanceTo(end);
  return Oxad::eOk;
}

bool PnImpPipe::isPointInEndStructure(const OxGePoint3d& point, int end) const {
  const int slot = slotOfEnd(end);
  if (!hasConnectionAt(slot)) return false;
  // The opposite default to moveEndOf: a structure that cannot be opened does not hold the point.
  bool inside = false;
  withStructure(getConnectedPartAt(slot), OxDb::kForRead,
                [&](PnPipeEndStructure& structure) { inside = structure.firstOutlineHolds(point); });
  return inside;
}

// Joins this end to another pipe's end through a structure. If the other end already has one, it
// is shared; otherwise the network adds a new one, both pipes are connected to it and it is then
// resized.
Oxad::ErrorStatus PnImpPipe::connectToPipeEnd(int end, const OxDbObjectId& otherPipeId, int otherEnd,
                                              const std::wstring& structureName, const std::wstring& structurePartId,
                                              OxDbObjectId& newStructureId, bool creationFlag, bool connectAtPoint,
                                              bool replace) {
  const int slot = slotOfEnd(end);
  const int otherSlot = slotOfEnd(otherEnd);
  // Stays null when the other pipe's existing structure is used, so a caller can tell whether one
  // was added.
  newStructureId = OxDbObjectId::kNull;
  const PnOpenedObject<PnDbPipe> otherPipe(otherPipeId, OxDb::kForWrite, PnOpenedObject<PnDbPipe>::Typed{});
  if (!otherPipe) return kOtherNotAPipe;
  if (hasConnectionAt(slot)) {
    if (!replace) return kInvalidRequest;
    disconnectFrom(getConnectedPartAt(slot));
  }
  // Read before the end moves, since both branches take only the plan position from the structure
  // and put this elevation back.
  const double elevation = endPoint(slot).z;
  if (otherPipe->hasConnectionAt(otherSlot)) {
    // The other end has its structure already: this end joins it there.
    const OxDbObjectId structureId = otherPipe->getConnectedPartAt(otherSlot);
    Oxad::ErrorStatus status = connectTo(slot, PnPartSlot{structureId, 0});
    if (status != Oxad::eOk) return status;
    if (const Oxad::ErrorStatus es = withStructure(structureId, OxDb::kForWrite,
                                                   [&](PnPipeEndStructure& structure) {
                                                     OxGePoint3d at = structure.connectedPipeEndPoint();
                                                     at.z = elevation;
                                                     moveEnd(slot, at);
                                                     status = structure.resize();
                                                   });
        es != Oxad::eOk)
      return es;
    return status;
  }
  // A new structure at the other pipe's end, joined to both ends.
  OxGePoint3d at;
  if (otherSlot == 1) otherPipe->getStartPoint(at);
  else otherPipe->getEndPoint(at);
  {
    // The network is open for write only within this block and is released before the new
    // structure and the connections are worked on.
    PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite);
    if (!network) return network.status();
    const Oxad::ErrorStatus es =
        connectAtPoint ? network->addStructureAtPoint(structurePartId, OxDbObjectId::kNull, at, 0.0, newStructureId,
                                                      creationFlag, false)
                       : network->addStructure(structurePartId, OxDbObjectId::kNull, at, 0.0, newStructureId, creationFlag);
    if (es != Oxad::eOk) return es;
  }
  if (const Oxad::ErrorStatus es = withStructure(newStructureId, OxDb::kForWrite,
                                                 [&](PnPipeEndStructure& structure) {
                                                   if (!structureName.empty()) structure.setName(structureName);
                                                   // The end follows the structure's actual location,
                                                   // which need not equal the point that was asked for.
                                                   at = structure.location();
                                                 });
      es != Oxad::eOk)
    return es;
  at.z = elevation;
  moveEnd(slot, at);
  if (const Oxad::ErrorStatus es = connectTo(slot, PnPartSlot{newStructureId, 0}); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = otherPipe->connectTo(otherSlot, PnPartSlot{newStructureId, 0}); es != Oxad::eOk)
    return es;
  // Resized only after both pipes have joined, so that the structure can take both into account.
  Oxad::ErrorStatus status = Oxad::eOk;
  if (const Oxad::ErrorStatus es =
          withStructure(newStructureId, OxDb::kForWrite, [&](PnPipeEndStructure& structure) { status = structure.resize(); });
      es != Oxad::eOk)
    return es;
  return status;
}

// Sends each kind of request to the method that serves it, always allowing an existing connection
// to be replaced. Any other kind is a plain move to the request's point.
Oxad::ErrorStatus PnImpPipe::setEndConnection(int end, const PnPipeEndConnectionRequest& request,
                                              const std::wstring& structureName) {
  const int slot = slotOfEnd(end);
  switch (request.kind) {
    case PnPipeEndConnectionRequest::kToPart: return connectToPart(slot, request.partId, true, true);
    case PnPipeEndConnectionRequest::kToPipeStart:
    case PnPipeEndConnectionRequest::kToPipeEnd: {
      // Receives the new structure's id, which this caller does not pass on.
      OxDbObjectId made;
      const int otherEnd = request.kind == PnPipeEndConnectionRequest::kToPipeStart ? 1 : 2;
      return connectToPipeEnd(slot, request.otherPartId, otherEnd, structureName, std::wstring(), made, true, true, true);
    }
    case PnPipeEndConnectionRequest::kAtPoint: {
      // The network finds or makes the structure at the point; the end then joins it.
      OxDbObjectId found;
      OxDbObjectId structureId;
      {
        // The block releases the network before connectToPart opens the structure.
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
  // The end moves first, whatever its connection; the structure is then asked whether it still
  // holds the point.
  moveEnd(slot, request.point);
  const OxDbObjectId structureId = getConnectedPartAt(slot);
  if (!structureId.isValid()) return Oxad::eOk;
  bool inside = true;
  // A structure that cannot be opened is no error here: the end has moved and the connection
  // stays.
  if (withStructure(structureId, OxDb::kForRead,
                    [&](PnPipeEndStructure& structure) { inside = structure.outlineHolds(request.point); }) != Oxad::eOk)
    return Oxad::eOk;
  if (!inside) disconnectFrom(structureId);
  return Oxad::eOk;
}
