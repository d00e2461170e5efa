// PnLandBlockOutline.cpp — a block's covered region along a view direction: rings of its closed curves and solids, united and scaled.
#include "land/PnLandBlockOutline.h"

#include <cmath>
#include <memory>
#include <vector>

#include "ev/EvPlanOutline.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbCircle.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGeTol.h"

namespace {

// World points into the view plane: x and y of the plane, height along the direction.
struct ViewFrame {
  // Both members are set together by getBlockOutline: alongZ goes with the identity matrix, and
  // then plan coordinates and arcs can be used unchanged.
  OxGeMatrix3d toPlane;
  bool alongZ = false;

  OxGePoint2d place(const OxGePoint3d& world) const {
    // Works on a copy, since transformBy changes the point in place.
    OxGePoint3d p = world;
    p.transformBy(toPlane);
    return OxGePoint2d(p.x, p.y);
  }
};

void addPolyline(const OxDbPolyline& polyline, const ViewFrame& frame, EvPlanOutline& rings) {
  // Two vertices are enough, because bulged segments between them can enclose an area.
  if (!polyline.isClosed() || polyline.numVerts() < 2) return;
  EvPlanRing ring;
  for (int i = 0; i < polyline.numVerts(); ++i) {
    OxGePoint2d flat;
    double bulge = 0.0;
    polyline.getPointAt(i, flat);
    polyline.getBulgeAt(i, bulge);
    ring.appendVertex(flat, bulge);
  }
  if (!frame.alongZ) {
    // Seen from the side the arcs are no longer arcs: their polygon is laid in instead.
    EvPlanRing side;
    // The polygon's points are flat, so the polyline's elevation is put back as z before they are
    // turned into the view plane.
    for (const OxGePoint2d& p : ring.polygon()) side.appendVertex(frame.place(OxGePoint3d(p.x, p.y, polyline.elevation())));
    ring = std::move(side);
  }
  rings.appendRing(std::move(ring));
}

void addCircle(const OxDbCircle& circle, const ViewFrame& frame, EvPlanOutline& rings) {
  if (frame.alongZ) {
    const OxGePoint3d c = circle.center();
    rings.appendRing(EvPlanRing::circle(OxGePoint2d(c.x, c.y), circle.radius()));
    return;
  }
  // Seen from another direction, the circle is replaced by a rectangle around its turned extents,
  // which may cover more than the circle does.
  OxGeExtents3d extents;
  if (circle.getGeomExtents(extents) != Oxad::eOk) return;
  OxGeExtents3d seen = extents;
  seen.transformBy(frame.toPlane);
  rings.appendRing(EvPlanRing::rectangle(OxGePoint2d(seen.minPoint().x, seen.minPoint().y),
                                         OxGePoint2d(seen.maxPoint().x, seen.maxPoint().y)));
}

// The rectangle a solid covers in the view plane: the extents of the body turned into it.
void addSolid(const OxDb3dSolid& solid, const ViewFrame& frame, EvPlanOutline& rings) {
  // A copy is turned, leaving the block's solid unchanged. Measuring the turned body avoids the
  // slack that comes from turning a finished extents box.
  OxDb3dSolid turned;
  if (turned.copyFrom(solid) != Oxad::eOk || turned.transformBy(frame.toPlane) != Oxad::eOk) return;
  OxGeExtents3d extents;
  if (turned.getGeomExtents(extents) != Oxad::eOk || !extents.isValid()) return;
  rings.appendRing(EvPlanRing::rectangle(OxGePoint2d(extents.minPoint().x, extents.minPoint().y),
                                         OxGePoint2d(extents.maxPoint().x, extents.maxPoint().y)));
}

}  // namespace

Oxad::ErrorStatus PnLandBlockOutline::getBlockOutline(const OxDbObjectId& blockId, const OxGeVector3d& direction,
                                                      double sx, double sy, double sz, EvPlanOutline& outline) {
  // Written as !(s > 0.0) so that a NaN scale is refused along with zero and negative ones.
  if (direction.isZeroLength() || !(sx > 0.0) || !(sy > 0.0) || !(sz > 0.0)) return Oxad::eInvalidInput;
  OxDbBlockTableRecord* block = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(block, blockId, OxDb::kForRead); es != Oxad::eOk) return es;
  ViewFrame frame;
  // The opposite direction, -z, is not codirectional, so it takes the general path and arcs become
  // polygons.
  frame.alongZ = direction.isCodirectionalTo(OxGeVector3d::kZAxis);
  frame.toPlane = frame.alongZ ? OxGeMatrix3d::kIdentity : OxGeMatrix3d::worldToPlane(direction.normal());
  EvPlanOutline rings;
  OxGeExtents3d seenExtents;
  bool anyExtents = false;
  for (const OxDbObjectId& id : block->entityIds()) {
    OxDbEntity* entity = nullptr;
    // An entity that cannot be opened is skipped, and the rest still count.
    if (oxdbOpenObject(entity, id, OxDb::kForRead) != Oxad::eOk) continue;
    if (const auto* polyline = OxDbPolyline::cast(entity)) addPolyline(*polyline, frame, rings);
    else if (const auto* circle = OxDbCircle::cast(entity)) addCircle(*circle, frame, rings);
    else if (const auto* solid = OxDb3dSolid::cast(entity)) addSolid(*solid, frame, rings);
    // Extents are gathered for entities of other types too, such as lines; they matter only if no
    // rings result.
    if (OxGeExtents3d extents; entity->getGeomExtents(extents) == Oxad::eOk && extents.isValid()) {
      extents.transformBy(frame.toPlane);
      seenExtents.addExt(extents);
      anyExtents = true;
    }
    entity->close();
  }
  block->close();
  const double tolerance = OxGeContext::gTol.equalPoint();
  // Uniting with an empty outline merges the collected rings among themselves, so overlapping
  // shapes count once. This happens before scaling, so the tolerance applies in the block's own
  // units.
  EvPlanOutline covered = rings.unite(EvPlanOutline(), tolerance);
  // The fallback when no closed shape was found: one rectangle around what was seen. A block
  // holding a single horizontal line has no height in plan, so it gives no rectangle and ends as
  // eNothingToCut.
  if (covered.isEmpty() && anyExtents && seenExtents.isValid()) {
    const OxGePoint2d lower(seenExtents.minPoint().x, seenExtents.minPoint().y);
    const OxGePoint2d upper(seenExtents.maxPoint().x, seenExtents.maxPoint().y);
    if (upper.x - lower.x > tolerance && upper.y - lower.y > tolerance)
      covered.appendRing(EvPlanRing::rectangle(lower, upper));
  }
  if (covered.isEmpty()) return Oxad::eNothingToCut;
  // With sx 2 and sy 1, a circle of radius 1 would become an ellipse 4 wide and 2 high, which a
  // bulge cannot describe. Equal scales keep the arcs.
  if (std::fabs(sx - sy) > tolerance) {
    // An arc scaled unevenly is no arc: its polygon is scaled instead.
    EvPlanOutline flat;
    for (const EvPlanRing& ring : covered.rings()) {
      EvPlanRing polygon;
      for (const OxGePoint2d& p : ring.polygon()) polygon.appendVertex(p);
      flat.appendRing(std::move(polygon));
    }
    covered = std::move(flat);
  }
  covered.transformBy(OxGeMatrix2d::scaling(sx, sy));
  // Added to whatever the caller's outline already holds; the earlier error returns leave it
  // unchanged.
  outline.appendRings(covered);
  return Oxad::eOk;
}
