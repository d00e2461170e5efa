// PnImpStructureConnectionPoints.cpp — a structure's connection points, snapping its pipe ends onto them, and the pipe-to-point map.
#include <cmath>

#include "ev/EvOpenScope.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnGeUtils.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureStatus.h"

namespace {

// View definition entries with this flag bit are connection points.
constexpr std::uint32_t kConnectionPointFlag = 4;

double planDistance(const OxGePoint3d& a, const OxGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Index of the point nearest to `near` in plan; on equal distances the earlier wins.
std::size_t nearestIndex(const std::vector<OxGePoint3d>& points, const OxGePoint3d& near) {
  std::size_t best = 0;
  double distance = planDistance(points.front(), near);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double d = planDistance(points[i], near);
    if (PnGeUtils::fuzzyLessThan(d, distance)) {
      best = i;
      distance = d;
    }
  }
  return best;
}

// Which end of the pipe meets the structure: 1 start, 2 end, 0 neither (start first).
int endAt(const PnDbPipe& pipe, const OxDbObjectId& structureId) {
  if (pipe.getConnectedPartAt(1) == structureId) return 1;
  if (pipe.getConnectedPartAt(2) == structureId) return 2;
  return 0;
}

// Moves the pipe's end in plan onto the target, its elevation kept.
void movePipeEnd(PnDbPipe& pipe, int end, const OxGePoint3d& target) {
  OxGePoint3d point;
  if (end == 1) {
    pipe.getStartPoint(point);
    pipe.setStartPoint(OxGePoint3d(target.x, target.y, point.z));
  } else {
    pipe.getEndPoint(point);
    pipe.setEndPoint(OxGePoint3d(target.x, target.y, point.z));
  }
}

}  // namespace

bool PnImpStructure::getConnectionPoints(std::vector<OxGePoint3d>& points) const {
  points.clear();
  const EvReadScope<PnDbNetworkPartDef> definition(getPartDefId());
  if (!definition.isOpen()) return false;
  const PnNetworkPartViewDef* view = definition->getViewDef();
  if (view == nullptr) return false;
  const OxGeMatrix3d placement = placementTransform();
  std::vector<PnNetworkPartViewDef::ConnectionPoint> entries;
  view->getConnectionPoints(entries);
  for (const PnNetworkPartViewDef::ConnectionPoint& entry : entries)
    if ((entry.id & kConnectionPointFlag) != 0) points.push_back(placement * entry.point);
  return !points.empty();
}

bool PnImpStructure::getFirstConnectionPoint(OxGePoint3d& point) const {
  std::vector<OxGePoint3d> points;
  if (!getConnectionPoints(points)) return false;
  point = points.front();
  return true;
}

bool PnImpStructure::getNearestConnectionPoint(const OxGePoint3d& near, OxGePoint3d& point) const {
  std::vector<OxGePoint3d> points;
  if (!getConnectionPoints(points)) return false;
  point = points[nearestIndex(points, near)];
  return true;
}

OxGePoint3d PnImpStructure::getClosestConnectionPoint(const OxGePoint3d& near) const {
  // The insertion point competes with the connection points: a point is only taken when
  // it lies nearer than the insertion point does.
  OxGePoint3d result = location();
  std::vector<OxGePoint3d> points;
  if (!getConnectionPoints(points)) return result;
  double distance = planDistance(near, result);
  for (const OxGePoint3d& point : points) {
    const double d = planDistance(near, point);
    if (PnGeUtils::fuzzyLessThan(d, distance)) {
      result = point;
      distance = d;
    }
  }
  return result;
}

Oxad::ErrorStatus PnImpStructure::snapConnectedPipeEnds(std::uint32_t mode) {
  if (mode > kSnapToNearestPoints) return PnStructureStatus::eUnknownSnapMode;
  std::vector<OxGePoint3d> points;
  OxGePoint3d target = location();
  if (mode != kSnapToLocation) {
    if (!getConnectionPoints(points)) return PnStructureStatus::eNoConnectionPoints;
    target = points.front();
  }
  std::vector<OxDbObjectId> ids;
  if (const Oxad::ErrorStatus es = getConnectedPartIds(ids); es != Oxad::eOk) return es;
  const OxDbObjectId ownId = structureId();
  for (const OxDbObjectId& id : ids) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    if (!pipe) continue;
    const int end = endAt(*pipe, ownId);
    if (end == 0) continue;
    if (mode == kSnapToNearestPoints) {
      // Each end goes to the point nearest the pipe's far end.
      OxGePoint3d far;
      if (end == 1) pipe->getEndPoint(far);
      else pipe->getStartPoint(far);
      target = points[nearestIndex(points, far)];
    }
    movePipeEnd(*pipe, end, target);
  }
  return Oxad::eOk;
}

int PnImpStructure::getPipeConnectionIndex(const OxDbObjectId& pipeId) const {
  const PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  if (!pipe) return 0;
  return endAt(*pipe, structureId());
}

bool PnImpStructure::rebuildPipeConnectionPointMap() {
  m_connectionPoints.clear();
  std::vector<OxDbObjectId> ids;
  if (getConnectedPartIds(ids) != Oxad::eOk) return false;
  std::vector<OxGePoint3d> points;
  if (!getConnectionPoints(points)) return false;
  const OxDbObjectId ownId = structureId();
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    const int end = endAt(*pipe, ownId);
    if (end == 0) continue;
    OxGePoint3d at;
    if (end == 1) pipe->getStartPoint(at);
    else pipe->getEndPoint(at);
    // In plan: pipe ends keep their own elevation when they follow the structure.
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (planDistance(points[i], at) <= OxGeContext::gTol.equalPoint()) {
        m_connectionPoints[id] = static_cast<std::int32_t>(i);
        break;
      }
    }
  }
  return true;
}
