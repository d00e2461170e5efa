// PnNetworkLayoutBreaks.cpp — structures placed at points and pipe ends, and pipes broken by structures.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ev/PnDbEntity.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkPartPlacement.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGeTol.h"
#include "parts/PnPartSlot.h"
#include "partslist/PnStructureCreator.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeClone.h"
#include "structure/PnDbStructure.h"
#include "structure/PnStructureQueries.h"

namespace {

constexpr std::uint32_t kStraightPipe = 257;
constexpr std::uint32_t kCurvedPipe = 258;
constexpr int kCentreline = 1;
// Samples along a pipe before the closest point is refined between its neighbours.
constexpr int kClosestSamples = 64;
constexpr int kRefinements = 60;

// Opens the id as a pipe: eNotThatKindOfClass for another object, eWasProxy for a proxy.
Oxad::ErrorStatus openPipe(PnDbPipe*& pipe, const OxDbObjectId& id, OxDb::OpenMode mode) {
  pipe = nullptr;
  OxDbObject* object = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(object, id, mode); es != Oxad::eOk) return es;
  pipe = PnDbPipe::cast(object);
  if (pipe != nullptr) return Oxad::eOk;
  const bool proxy = object->isProxy();
  object->close();
  return proxy ? Oxad::eWasProxy : Oxad::eNotThatKindOfClass;
}

OxGePoint3d pointAt(const PnDbPipe& pipe, double t) {
  OxGePoint3d point;
  pipe.getPointAtParam(t, point, kCentreline, OxGeVector3d());
  return point;
}

double planDistanceSq(const OxGePoint3d& p, const OxGePoint2d& q) {
  return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
}

// The parameter of the centreline point nearest the plan point: the best of evenly spaced
// samples, refined by golden-section search between its neighbours (the plan distance
// along a line or an arc has one minimum there).
double closestParam(const PnDbPipe& pipe, const OxGePoint2d& plan) {
  int best = 0;
  double bestDistance = planDistanceSq(pointAt(pipe, 0.0), plan);
  for (int i = 1; i <= kClosestSamples; ++i) {
    const double d = planDistanceSq(pointAt(pipe, static_cast<double>(i) / kClosestSamples), plan);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  double low = std::max(0.0, (best - 1.0) / kClosestSamples);
  double high = std::min(1.0, (best + 1.0) / kClosestSamples);
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < kRefinements; ++i) {
    const double a = high - ratio * (high - low);
    const double b = low + ratio * (high - low);
    if (planDistanceSq(pointAt(pipe, a), plan) < planDistanceSq(pointAt(pipe, b), plan))
      high = b;
    else
      low = a;
  }
  return 0.5 * (low + high);
}

// What the first steps of a break learned and did: the break point, the old ends, the
// kind of centreline, the two arc points of the halves and the structure at the old end.
struct BreakState {
  OxGePoint3d p;
  OxGePoint3d s;
  OxGePoint3d e;
  std::uint32_t entityType = kStraightPipe;
  OxGePoint3d m1;
  OxGePoint3d m2;
  OxDbObjectId endStructure;
  OxDbObjectId cloneId;
};

Oxad::ErrorStatus setHalf(PnDbPipe& pipe, const BreakState& state, bool first) {
  if (state.entityType == kStraightPipe)
    return first ? pipe.setLinePt1Pt2(state.s, state.p) : pipe.setLinePt1Pt2(state.p, state.e);
  pipe.setEntityType(kCurvedPipe);
  return first ? pipe.setCurveThreePts(state.s, state.m1, state.p) : pipe.setCurveThreePts(state.p, state.m2, state.e);
}

void connect(const OxDbObjectId& pipeId, int slot, const OxDbObjectId& structureId) {
  PnDbPipe* pipe = nullptr;
  if (openPipe(pipe, pipeId, OxDb::kForWrite) != Oxad::eOk) return;
  pipe->connectTo(slot, PnPartSlot{structureId, 0});
  pipe->close();
}

// Opens the pipe, finds the break point, takes the old end structure off and shortens the
// pipe to the break; then clones it and gives the clone the second half, joined to the old
// end structure. A clone that cannot be made (or opened) puts the pipe back as it was,
// joined as before, and its status is returned.
Oxad::ErrorStatus splitPipe(const OxDbObjectId& pipeId, const OxGePoint2d& plan, BreakState& state) {
  PnDbPipe* pipe = nullptr;
  if (const Oxad::ErrorStatus es = openPipe(pipe, pipeId, OxDb::kForWrite); es != Oxad::eOk) return es;
  const double t = closestParam(*pipe, plan);
  state.p = pointAt(*pipe, t);
  pipe->getStartPoint(state.s);
  pipe->getEndPoint(state.e);
  state.entityType = pipe->getEntityType() == kStraightPipe ? kStraightPipe : kCurvedPipe;
  state.m1 = pointAt(*pipe, t / 2.0);
  state.m2 = pointAt(*pipe, (t + 1.0) / 2.0);
  if (pipe->hasConnectionAt(2)) {
    state.endStructure = pipe->getConnectedPartAt(2);
    pipe->disconnectSlot(2);
  }
  const OxGePoint3d end = state.e;
  const std::uint32_t originalType = pipe->getEntityType();
  double bulge = 0.0;
  const bool curved = pipe->getBulge(bulge);
  setHalf(*pipe, state, true);
  pipe->close();

  Oxad::ErrorStatus status = clonePipeIntoModelSpace(pipeId, state.cloneId);
  PnDbPipe* clone = nullptr;
  if (status == Oxad::eOk) status = openPipe(clone, state.cloneId, OxDb::kForWrite);
  if (status != Oxad::eOk) {
    if (openPipe(pipe, pipeId, OxDb::kForWrite) == Oxad::eOk) {
      pipe->setEntityType(originalType);
      if (curved)
        pipe->setCurvePt1Pt2Bulge(state.s, end, bulge);
      else
        pipe->setLinePt1Pt2(state.s, end);
      if (state.endStructure.isValid()) pipe->connectTo(2, PnPartSlot{state.endStructure, 0});
      pipe->close();
    }
    state.cloneId = OxDbObjectId::kNull;
    return status;
  }
  // The clone starts free: its first half's join belongs to the broken pipe.
  if (clone->hasConnectionAt(1)) clone->disconnectSlot(1);
  if (clone->hasConnectionAt(2)) clone->disconnectSlot(2);
  setHalf(*clone, state, false);
  if (state.endStructure.isValid()) clone->connectTo(2, PnPartSlot{state.endStructure, 0});
  clone->close();
  return Oxad::eOk;
}

// Shows the structure in every profile view of the broken pipe and refreshes each of the
// structure's profile-view parts once; then joins the pipe's end and the clone's start to it.
void joinHalvesTo(const OxDbObjectId& pipeId, const OxDbObjectId& cloneId, const OxDbObjectId& structureId) {
  std::vector<OxDbObjectId> views;
  {
    PnDbPipe* pipe = nullptr;
    if (openPipe(pipe, pipeId, OxDb::kForRead) == Oxad::eOk) {
      views = pipe->getProfileViewIds();
      pipe->close();
    }
  }
  std::vector<OxDbObjectId> viewParts;
  {
    EvWriteScope<PnDbStructure> structure(structureId);
    if (structure.isOpen())
      for (const OxDbObjectId& view : views) {
        structure->addProfileView(view);
        const OxDbObjectId part = structure->getProfileViewPartId();
        if (part.isValid() && std::find(viewParts.begin(), viewParts.end(), part) == viewParts.end())
          viewParts.push_back(part);
      }
  }
  for (const OxDbObjectId& part : viewParts) {
    EvWriteScope<PnDbEntity> viewPart(part);
    if (viewPart.isOpen()) viewPart->requestUpdate();
  }
  connect(pipeId, 2, structureId);
  connect(cloneId, 1, structureId);
}

void resize(const OxDbObjectId& structureId) {
  PnDbStructure* structure = nullptr;
  if (PnDbStructure::open(structure, structureId, OxDb::kForWrite) != Oxad::eOk) return;
  structure->resizePart(true, false);
  structure->close();
}

void finishClone(const OxDbObjectId& cloneId, OxDbObjectId& newPipeId) {
  PnDbPipe* clone = nullptr;
  if (openPipe(clone, cloneId, OxDb::kForWrite) == Oxad::eOk) {
    clone->requestUpdate();
    clone->close();
  }
  newPipeId = cloneId;
}

}  // namespace

Oxad::ErrorStatus PnImpNetwork::addStructureAtPoint(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                                    const OxGePoint3d& point, double rotation,
                                                    OxDbObjectId& structureId, bool useNetworkPartsList,
                                                    bool applyRules) {
  return addStructureAt(std::move(familyId), sizeFilterId, PnNetworkPartPlacement(point), rotation, structureId,
                        useNetworkPartsList, applyRules);
}

Oxad::ErrorStatus PnImpNetwork::addStructureAt(std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                               const PnNetworkPartPlacement& placement, double rotation,
                                               OxDbObjectId& structureId, bool useNetworkPartsList, bool applyRules) {
  switch (placement.kind) {
    case PnNetworkPartPlacement::eOnPipe: {
      OxDbObjectId dropped;
      return breakPipeWithStructure(placement.pipeId, OxGePoint2d(placement.point.x, placement.point.y),
                                    std::move(familyId), sizeFilterId, 0.0, dropped, structureId,
                                    useNetworkPartsList, true);
    }
    case PnNetworkPartPlacement::ePoint: {
      const Oxad::ErrorStatus status = swapNetworkPart(*this, familyId, sizeFilterId, placement.point, rotation,
                                                       structureId, useNetworkPartsList, applyRules, 0);
      if (status != Oxad::eOk || !structureId.isValid() ||
          placement.anchor != PnNetworkPartPlacement::eFirstConnectionPoint)
        return status;
      PnDbStructure* structure = nullptr;
      if (PnDbStructure::open(structure, structureId, OxDb::kForWrite) != Oxad::eOk) return status;
      OxGePoint3d first;
      if (PnStructureQueries::getFirstConnectionPoint(*structure, first)) {
        const OxGePoint3d location = structure->getLocation();
        structure->setLocation(location + (location - first));
      }
      structure->close();
      return status;
    }
    case PnNetworkPartPlacement::ePipeStart:
    case PnNetworkPartPlacement::ePipeEnd: {
      OxGePoint3d at;
      OxGePoint3d start;
      {
        PnDbPipe* pipe = nullptr;
        if (const Oxad::ErrorStatus es = openPipe(pipe, placement.pipeId, OxDb::kForWrite); es != Oxad::eOk)
          return es;
        pipe->getStartPoint(start);
        if (placement.kind == PnNetworkPartPlacement::ePipeStart)
          at = start;
        else
          pipe->getEndPoint(at);
        pipe->close();
      }
      Oxad::ErrorStatus status =
          swapNetworkPart(*this, familyId, sizeFilterId, at, rotation, structureId, useNetworkPartsList, applyRules, 0);
      if (structureId.isValid()) {
        PnDbPipe* pipe = nullptr;
        if (const Oxad::ErrorStatus es = openPipe(pipe, placement.pipeId, OxDb::kForWrite); es == Oxad::eOk) {
          status = pipe->connectTo(at.isEqualTo(start) ? 1 : 2, PnPartSlot{structureId, 0});
          pipe->close();
        } else {
          status = es;
        }
        resize(structureId);
      }
      return status;
    }
    default:
      return Oxad::eInvalidInput;
  }
}

Oxad::ErrorStatus PnImpNetwork::breakPipeWithStructure(const OxDbObjectId& pipeId, const OxGePoint2d& point,
                                                       std::wstring familyId, const OxDbObjectId& sizeFilterId,
                                                       double rotation, OxDbObjectId& newPipeId,
                                                       OxDbObjectId& structureId, bool useNetworkPartsList,
                                                       bool applyRules) {
  BreakState state;
  if (const Oxad::ErrorStatus es = splitPipe(pipeId, point, state); es != Oxad::eOk) return es;
  const Oxad::ErrorStatus created = swapNetworkPart(*this, familyId, sizeFilterId, state.p, rotation, structureId,
                                                    useNetworkPartsList, applyRules, 0);
  if (structureId.isValid()) {
    joinHalvesTo(pipeId, state.cloneId, structureId);
    resize(structureId);
  }
  finishClone(state.cloneId, newPipeId);
  return created;
}

Oxad::ErrorStatus PnImpNetwork::breakPipeAtStructure(Oxad::ErrorStatus& status, const OxDbObjectId& pipeId,
                                                     const OxGePoint2d& point, const OxDbObjectId& structureId,
                                                     OxDbObjectId& newPipeId) {
  BreakState state;
  status = splitPipe(pipeId, point, state);
  if (status != Oxad::eOk) return status;
  if (structureId.isValid()) {
    joinHalvesTo(pipeId, state.cloneId, structureId);
    PnDbStructure* structure = nullptr;
    if (PnDbStructure::open(structure, structureId, OxDb::kForWrite) == Oxad::eOk) {
      structure->setLocation(state.p);
      structure->close();
    }
    if (PnDbStructure::open(structure, structureId, OxDb::kForWrite) == Oxad::eOk) {
      PnStructureQueries::snapConnectedPipeEnds(*structure);
      structure->resizePart(true, false);
      structure->close();
    }
  }
  finishClone(state.cloneId, newPipeId);
  return status;
}
