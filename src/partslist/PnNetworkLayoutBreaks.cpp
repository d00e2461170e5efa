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
#include "partslist/PnLayoutOpen.h"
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

OxGePoint3d pointAt(const PnDbPipe& pipe, double t) {
  OxGePoint3d point;
  pipe.getPointAtParam(t, point, kCentreline, OxGeVector3d());
  return point;
}

double planDistanceSq(const OxGePoint3d& p, const OxGePoint2d& q) {
  return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
}

// The parameter of the centreline point nearest the plan point: on a line its projection,
// on an arc the best of evenly spaced samples refined by golden-section search between
// its neighbours (the plan distance along an arc has one minimum there).
double closestParam(const PnDbPipe& pipe, const OxGePoint2d& plan) {
  if (pipe.getEntityType() == kStraightPipe) {
    OxGePoint3d s;
    OxGePoint3d e;
    pipe.getStartPoint(s);
    pipe.getEndPoint(e);
    const double dx = e.x - s.x;
    const double dy = e.y - s.y;
    const double lengthSq = dx * dx + dy * dy;
    if (lengthSq <= 0.0) return 0.0;
    return std::clamp(((plan.x - s.x) * dx + (plan.y - s.y) * dy) / lengthSq, 0.0, 1.0);
  }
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

using PipeOpen = PnLayoutOpen<PnDbPipe>;
using StructureOpen = PnLayoutOpen<PnDbStructure>;

void connect(const OxDbObjectId& pipeId, int slot, const OxDbObjectId& structureId) {
  if (const PipeOpen pipe(pipeId, OxDb::kForWrite); pipe) pipe->connectTo(slot, PnPartSlot{structureId, 0});
}

// Opens the pipe, finds the break point, takes the old end structure off and shortens the
// pipe to the break; then clones it and gives the clone the second half, joined to the old
// end structure. A clone that cannot be made (or opened) puts the pipe back as it was,
// joined as before, and its status is returned.
Oxad::ErrorStatus splitPipe(const OxDbObjectId& pipeId, const OxGePoint2d& plan, BreakState& state) {
  std::uint32_t originalType = kStraightPipe;
  double bulge = 0.0;
  bool curved = false;
  {
    const PipeOpen pipe(pipeId, OxDb::kForWrite);
    if (!pipe) return pipe.status();
    const double t = closestParam(*pipe, plan);
    state.p = pointAt(*pipe, t);
    pipe->getStartPoint(state.s);
    pipe->getEndPoint(state.e);
    originalType = pipe->getEntityType();
    state.entityType = originalType == kStraightPipe ? kStraightPipe : kCurvedPipe;
    state.m1 = pointAt(*pipe, t / 2.0);
    state.m2 = pointAt(*pipe, (t + 1.0) / 2.0);
    if (pipe->hasConnectionAt(2)) {
      state.endStructure = pipe->getConnectedPartAt(2);
      pipe->disconnectSlot(2);
    }
    curved = pipe->getBulge(bulge);
    setHalf(*pipe, state, true);
  }
  Oxad::ErrorStatus status = clonePipeIntoModelSpace(pipeId, state.cloneId);
  if (status == Oxad::eOk) {
    const PipeOpen clone(state.cloneId, OxDb::kForWrite);
    status = clone.status();
    if (clone) {
      // The copy names the pipe's own connectors: it gets connectors of its own, free,
      // and the first half keeps its joins.
      for (int slot = 1; slot <= clone->getConnectionCount(); ++slot) clone->replaceSlotConnector(slot);
      setHalf(*clone, state, false);
      if (state.endStructure.isValid()) clone->connectTo(2, PnPartSlot{state.endStructure, 0});
      return Oxad::eOk;
    }
  }
  if (const PipeOpen pipe(pipeId, OxDb::kForWrite); pipe) {
    pipe->setEntityType(originalType);
    if (curved)
      pipe->setCurvePt1Pt2Bulge(state.s, state.e, bulge);
    else
      pipe->setLinePt1Pt2(state.s, state.e);
    if (state.endStructure.isValid()) pipe->connectTo(2, PnPartSlot{state.endStructure, 0});
  }
  state.cloneId = OxDbObjectId::kNull;
  return status;
}

// Shows the structure in every profile view of the broken pipe and refreshes each of the
// structure's profile-view parts once; then joins the pipe's end and the clone's start to it.
void joinHalvesTo(const OxDbObjectId& pipeId, const OxDbObjectId& cloneId, const OxDbObjectId& structureId) {
  std::vector<OxDbObjectId> views;
  if (const PipeOpen pipe(pipeId, OxDb::kForRead); pipe) views = pipe->getProfileViewIds();
  std::vector<OxDbObjectId> viewParts;
  {
    const StructureOpen structure(structureId, OxDb::kForWrite);
    if (structure)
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
  if (const StructureOpen structure(structureId, OxDb::kForWrite); structure) structure->resizePart(true, false);
}

void finishClone(const OxDbObjectId& cloneId, OxDbObjectId& newPipeId) {
  if (const PipeOpen clone(cloneId, OxDb::kForWrite); clone) clone->requestUpdate();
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
      const StructureOpen structure(structureId, OxDb::kForWrite);
      OxGePoint3d first;
      if (structure && PnStructureQueries::getFirstConnectionPoint(*structure, first)) {
        const OxGePoint3d location = structure->getLocation();
        structure->setLocation(location + (location - first));
      }
      return status;
    }
    case PnNetworkPartPlacement::ePipeStart:
    case PnNetworkPartPlacement::ePipeEnd: {
      OxGePoint3d at;
      OxGePoint3d start;
      {
        const PipeOpen pipe(placement.pipeId, OxDb::kForWrite);
        if (!pipe) return pipe.status();
        pipe->getStartPoint(start);
        if (placement.kind == PnNetworkPartPlacement::ePipeStart)
          at = start;
        else
          pipe->getEndPoint(at);
      }
      Oxad::ErrorStatus status =
          swapNetworkPart(*this, familyId, sizeFilterId, at, rotation, structureId, useNetworkPartsList, applyRules, 0);
      if (structureId.isValid()) {
        const PipeOpen pipe(placement.pipeId, OxDb::kForWrite);
        status = pipe ? pipe->connectTo(at.isEqualTo(start) ? 1 : 2, PnPartSlot{structureId, 0}) : pipe.status();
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
  addPipeId(state.cloneId);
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
  addPipeId(state.cloneId);
  if (structureId.isValid()) {
    joinHalvesTo(pipeId, state.cloneId, structureId);
    if (const StructureOpen structure(structureId, OxDb::kForWrite); structure) {
      structure->setLocation(state.p);
      PnStructureQueries::snapConnectedPipeEnds(*structure);
      structure->resizePart(true, false);
    }
  }
  finishClone(state.cloneId, newPipeId);
  return status;
}
