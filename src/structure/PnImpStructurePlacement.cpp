// PnImpStructurePlacement.cpp — moving, turning and transforming a structure with its outlines, and its pipe ends following it.
#include <cmath>

#include "network/PnDbNetwork.h"
#include "ox/OxGeMatrix2d.h"
#include "parts/PnNetworkPartEditSet.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

// The outlines always follow the structure, also before it is in a drawing, so that they
// never disagree with its placement.

Oxad::ErrorStatus PnImpStructure::setLocation(const OxGePoint3d& location) {
  // Done while the structure still has its old placement, and even when the location turns out to
  // be the same. The pipes themselves are not moved here; setLocationAndResize calls
  // updateConnectedPipeEnds afterwards for that.
  rebuildPipeConnectionPointMap();
  if (location == m_location) return Oxad::eOk;
  const OxGeVector3d shift = location - m_location;
  // The outlines are flat, so they take just the plan part of the shift; a change of the rim alone
  // moves them by nothing but still sets the moved flag.
  const OxGeMatrix2d move = OxGeMatrix2d::translation({shift.x, shift.y});
  if (m_firstOutline) m_firstOutline->transformBy(move);
  if (m_secondOutline) m_secondOutline->transformBy(move);
  m_location = location;
  if (PnDbStructure* structure = PnDbStructure::cast(ownerObject())) structure->setMoved(true);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::setRimElevation(double elevation) {
  OxGePoint3d at = m_location;
  at.z = elevation;
  return setLocation(at);
}

Oxad::ErrorStatus PnImpStructure::setRotation(double rotation) {
  rebuildPipeConnectionPointMap();
  const double previous = m_rotation;
  m_rotation = rotation;
  // The outlines already carry the previous rotation, so they turn by the difference: going from
  // 0.5 to 0.8 turns them by 0.3 about the location.
  const OxGeMatrix2d turn = OxGeMatrix2d::rotation(rotation - previous, m_location.convert2d());
  if (m_firstOutline) m_firstOutline->transformBy(turn);
  if (m_secondOutline) m_secondOutline->transformBy(turn);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::transformBy(const OxGeMatrix3d& xform) {
  rebuildPipeConnectionPointMap();
  // The image of the X axis gives both the scale, as its length, and the turn, as its angle in
  // plan.
  const OxGeVector3d xAxis = xform * OxGeVector3d::kXAxis;
  const double scale = xAxis.length();
  // Tested before the division by scale, and before the location, rotation or outlines change.
  if (scale <= OxGeContext::gTol.equalVector()) return Oxad::eInvalidInput;
  if (m_firstOutline) {
    // Turned and moved with the structure; their size stays.
    const OxGeMatrix3d rigid = xform * OxGeMatrix3d::scaling(1.0 / scale, m_location);
    const OxGeMatrix2d plan = OxGeMatrix2d::fromMatrix3d(rigid);
    m_firstOutline->transformBy(plan);
    if (m_secondOutline) m_secondOutline->transformBy(plan);
  }
  // Comes after the outlines, whose scaling is undone about the old location. For a scaling by 2
  // about the origin, a structure at x = 10 goes to 20 and its outline point at 11 goes by 10.5 to
  // 21, still 1 away.
  m_location = xform * m_location;
  m_rotation += std::atan2(xAxis.y, xAxis.x);
  if (PnDbStructure* structure = PnDbStructure::cast(ownerObject())) structure->setMoved(true);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::updateConnectedPipeEnds(PnNetworkPartEditSet& edits) {
  std::vector<OxDbObjectId> ids;
  if (const Oxad::ErrorStatus es = getConnectedPartIds(ids); es != Oxad::eOk) return es;
  // A copy goes to the edit set, so the loop below runs over the list as it was read.
  std::vector<OxDbObjectId> absorbed = ids;
  if (const Oxad::ErrorStatus es = edits.absorbIdList(absorbed); es != Oxad::eOk) return es;
  std::vector<OxGePoint3d> points;
  getConnectionPoints(points);
  const OxDbObjectId ownId = structureId();
  for (const OxDbObjectId& id : ids) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    if (!pipe) continue;
    const int end = pipe->getConnectedPartAt(1) == ownId ? 1 : pipe->getConnectedPartAt(2) == ownId ? 2 : 0;
    if (end == 0) continue;
    // The location is the fallback for a pipe that has no mapped connection point, or whose index
    // lies outside the points.
    OxGePoint3d target = m_location;
    if (const auto mapped = m_connectionPoints.find(id); mapped != m_connectionPoints.end() && mapped->second >= 0 &&
                                                         static_cast<std::size_t>(mapped->second) < points.size())
      target = points[static_cast<std::size_t>(mapped->second)];
    OxGePoint3d current;
    if (end == 1) pipe->getStartPoint(current);
    else pipe->getEndPoint(current);
    // The pipe keeps its own elevation and follows in plan alone, so a new rim height doesn't lift
    // it.
    target.z = current.z;
    const bool moves = !target.isEqualTo(current);
    if (moves) {
      if (end == 1) pipe->setStartPoint(target);
      else pipe->setEndPoint(target);
    }
    // Every pipe the structure reached counts as touched by the edit.
    edits.markModified(id);
    if (moves) pipe->recordGraphicsModified(true);
  }
  if (const PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForRead); network) network->updateInterference();
  return Oxad::eOk;
}

// For callers that don't collect edits: the set is dropped on return.
Oxad::ErrorStatus PnImpStructure::updateConnectedPipeEnds() {
  PnNetworkPartEditSet edits;
  return updateConnectedPipeEnds(edits);
}
