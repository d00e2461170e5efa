// EvStreamOxad.cpp — drawing into the host's display list: traits, components, masks, transforms.
#include "ev/EvStreamOxad.h"

#include <algorithm>

#include "ev/EvDisplayComponent.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDb3dPolyline.h"
#include "ox/OxDbHatch.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLineSeg2d.h"

// Turns drawing calls into OxGiPrimitive records appended to m_list, stamped with the traits in
// force and with their points moved through the transform stack. While collectsCurves() holds,
// polyline, fill and drawEntity gather closed shapes as rings in m_collected instead. Traits,
// transforms, clip masks and view clips each have their own stack, and what is on it affects the
// calls that follow, so every successful push needs its matching pop. The bool results of the
// drawing calls tell whether something was appended or collected.
EvStreamOxad::~EvStreamOxad() = default;

// Answers 0 for a direction along +Z, 1 along -Z and 2 for the rest: (0, 0, 5) gives 0, (0, 0, -2)
// gives 1 and (1, 0, 1) gives 2.
int EvStreamOxad::viewClass(const OxGeVector3d& direction) {
  const OxGeVector3d unit = direction.normal();
  if (unit.isCodirectionalTo(OxGeVector3d::kZAxis)) return 0;
  if (unit.isCodirectionalTo(-OxGeVector3d::kZAxis)) return 1;
  return 2;
}

// Traits are saved only when the answer is true. Call restoreComponent after true alone; after
// false it would take off the traits saved for an enclosing component.
bool EvStreamOxad::applyComponent(const EvDisplayComponent* component, int index) {
  if (component == nullptr || !component->isVisible()) return false;
  if (!component->layerId().isNull()) {
    OxDbLayerTableRecord* layer = nullptr;
    // A layer that cannot be opened does not hide the component. The layer is closed before the
    // answer is acted on, so no path leaves it open.
    if (oxdbOpenObject(layer, component->layerId(), OxDb::kForRead) == Oxad::eOk) {
      const bool hidden = layer->isOff() || layer->isFrozen();
      layer->close();
      if (hidden) return false;
    }
  }
  m_savedTraits.push_back(m_traits);
  m_traits.color = component->color();
  // A component without a layer keeps the layer already in force, while its other traits replace
  // the current ones unconditionally.
  if (!component->layerId().isNull()) m_traits.layerId = component->layerId();
  m_traits.linetypeId = component->linetypeId();
  m_traits.linetypeScale = component->linetypeScale();
  m_traits.lineweight = component->lineweight();
  m_traits.component = index;
  return true;
}

bool EvStreamOxad::enterComponentScope(const EvDisplayComponent* component, int index, const OxDbObjectId&) {
  // The stand-in's framework keeps no per-object overrides: the component decides alone.
  return applyComponent(component, index);
}

OxGeMatrix3d EvStreamOxad::transformMatrix() const {
  OxGeMatrix3d product = OxGeMatrix3d::kIdentity;
  // placed() applies the last pushed first: the product is the first pushed times the rest.
  for (const OxGeMatrix3d& xform : m_transforms) product = product * xform;
  return product;
}

void EvStreamOxad::restoreComponent() {
  if (m_savedTraits.empty()) return;
  // The draw flags belong to the draw, not to the component.
  const std::uint32_t flags = m_traits.drawFlags;
  // Brings back the traits saved by the latest successful applyComponent, so nested components
  // unwind from the inside out.
  m_traits = m_savedTraits.back();
  m_traits.drawFlags = flags;
  m_savedTraits.pop_back();
}

// The transform pushed last acts first. With a move by (10, 0, 0) pushed and then a scale by 2,
// the point (1, 0, 0) becomes (2, 0, 0) and then (12, 0, 0). transformMatrix must keep the same
// order.
OxGePoint3d EvStreamOxad::placed(const OxGePoint3d& point) const {
  OxGePoint3d result = point;
  for (auto it = m_transforms.rbegin(); it != m_transforms.rend(); ++it) result.transformBy(*it);
  return result;
}

bool EvStreamOxad::polyline(const std::vector<OxGePoint3d>& points, bool closed, double width) {
  // Only closed polylines are collected; an open one goes on to the list even while collecting, if
  // there is a list. collectRing judges whether the ring has enough to it, so the two-point check
  // comes later.
  if (collectsCurves() && closed) {
    EvPlanRing ring;
    for (const OxGePoint3d& point : points) ring.appendVertex(placed(point).convert2d());
    return collectRing(std::move(ring));
  }
  if (m_list == nullptr || points.size() < 2) return false;
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::ePolyline;
  for (const OxGePoint3d& point : points) primitive.points.push_back(placed(point));
  primitive.closed = closed;
  primitive.width = width;
  primitive.traits = m_traits;
  m_list->append(std::move(primitive));
  return true;
}

bool EvStreamOxad::text(const OxGePoint3d& position, double height, double rotation, const std::wstring& text) {
  // Written as a negated comparison so that a NaN height is refused along with zero and negative
  // ones.
  if (m_list == nullptr || text.empty() || !(height > 0.0)) return false;
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::eText;
  // Only the position passes through the transforms; height and rotation reach the list as given.
  primitive.position = placed(position);
  primitive.height = height;
  primitive.rotation = rotation;
  primitive.text = text;
  primitive.traits = m_traits;
  m_list->append(std::move(primitive));
  return true;
}

bool EvStreamOxad::arc(const OxGePoint3d& center, double radius, double startAngle, double endAngle) {
  if (m_list == nullptr) return false;
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::eArc;
  primitive.center = placed(center);
  primitive.radius = radius;
  primitive.startAngle = startAngle;
  primitive.endAngle = endAngle;
  primitive.traits = m_traits;
  m_list->append(std::move(primitive));
  return true;
}

namespace {
// Lifts each ring's polygon to the given elevation. Loops under three points enclose nothing and
// are dropped, so a loop's index need not be the index of its ring.
std::vector<std::vector<OxGePoint3d>> loopsOf(const EvPlanOutline& outline, double elevation) {
  std::vector<std::vector<OxGePoint3d>> loops;
  for (const EvPlanRing& ring : outline.rings()) {
    std::vector<OxGePoint3d> loop;
    for (const OxGePoint2d& p : ring.polygon()) loop.emplace_back(p.x, p.y, elevation);
    if (loop.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}

// A mask push of the outline's loops, each point placed by `place` (a view clip keeps
// what lies inside), and the pop that ends it.
template <class Place>
void appendMaskPush(OxGiDisplayList& list, const EvPlanOutline& outline, bool keepInside, Place place) {
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::ePushMask;
  // The loops start in the plane z 0, and the caller's `place` decides whether the current
  // transforms move them.
  primitive.loops = loopsOf(outline, 0.0);
  for (auto& loop : primitive.loops)
    for (OxGePoint3d& point : loop) point = place(point);
  primitive.keepInside = keepInside;
  list.append(std::move(primitive));
}

// The record does not name the mask it ends, and clip masks and view clips both end with it.
// Pushes and pops of the two kinds therefore have to nest in one common order.
void appendMaskPop(OxGiDisplayList& list) {
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::ePopMask;
  list.append(std::move(primitive));
}

}  // namespace

bool EvStreamOxad::fill(const EvPlanOutline& region, double elevation) {
  if (collectsCurves()) {
    bool any = false;
    for (const EvPlanRing& ring : region.rings()) {
      EvPlanRing placedRing;
      // The elevation goes through the transforms before z is dropped, since a tilting transform
      // turns height into plan displacement.
      for (const OxGePoint2d& p : ring.polygon()) placedRing.appendVertex(placed({p.x, p.y, elevation}).convert2d());
      // collectRing stands on the left of || so that it runs for each ring; the other way round,
      // the first success would skip the rest.
      any = collectRing(std::move(placedRing)) || any;
    }
    return any;
  }
  if (m_list == nullptr) return false;
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::eFill;
  primitive.loops = placedLoops(region, elevation);
  primitive.traits = m_traits;
  m_list->append(std::move(primitive));
  return true;
}

void EvStreamOxad::pushClipMask(std::unique_ptr<EvPlanOutline> mask) {
  // Nothing is pushed for a null mask, so the caller must not pop for it: that pop would end an
  // enclosing mask.
  if (mask == nullptr) return;
  // The outline is read here, before the next step gives the mask away to m_masks.
  if (m_list != nullptr) appendMaskPush(*m_list, *mask, false, [this](const OxGePoint3d& p) { return placed(p); });
  m_masks.push_back(std::move(mask));
}

bool EvStreamOxad::popClipMask() {
  // The stack is kept even without a list. An extra pop answers false and appends nothing, so it
  // cannot put an unmatched pop record into the list.
  if (m_masks.empty()) return false;
  m_masks.pop_back();
  if (m_list != nullptr) appendMaskPop(*m_list);
  return true;
}

void EvStreamOxad::pushTransform(const OxGeMatrix3d& xform) { m_transforms.push_back(xform); }

bool EvStreamOxad::popTransform() {
  if (m_transforms.empty()) return false;
  m_transforms.pop_back();
  return true;
}

// The region lies in the z 0 plane of xform. Being pushed last, xform acts before the transforms
// already in force, and it is popped whether or not anything was drawn.
bool EvStreamOxad::fill(const EvPlanOutline& region, const OxGeMatrix3d& xform) {
  pushTransform(xform);
  const bool drawn = fill(region, 0.0);
  popTransform();
  return drawn;
}

// The single way into m_collected: a ring that is not usable is refused here, so callers build
// rings without checking them first.
bool EvStreamOxad::collectRing(EvPlanRing ring) {
  if (!ring.isUsable()) return false;
  m_collected.appendRing(std::move(ring));
  return true;
}

// Collects the plan rectangle of the extents, not the entity's true outline. Extents from (0, 0,
// 1) to (4, 2, 3) give (0, 0), (4, 0), (4, 2), (0, 2) when no transform is in force. All four
// corners are placed one by one, so a rotation yields a turned rectangle.
bool EvStreamOxad::collectBox(const OxDbEntity& entity) {
  OxGeExtents3d extents;
  if (entity.getGeomExtents(extents) != Oxad::eOk) return false;
  const OxGePoint3d lower = extents.minPoint(), upper = extents.maxPoint();
  EvPlanRing ring;
  for (const OxGePoint3d& corner : {OxGePoint3d(lower.x, lower.y, lower.z), OxGePoint3d(upper.x, lower.y, lower.z),
                                    OxGePoint3d(upper.x, upper.y, lower.z), OxGePoint3d(lower.x, upper.y, lower.z)})
    ring.appendVertex(placed(corner).convert2d());
  return collectRing(std::move(ring));
}

namespace {

// The points along a plane curve: its ends, an arc followed at small steps.
void appendCurvePoints(const OxGeCurve2d& curve, double elevation, std::vector<OxGePoint3d>& points) {
  std::vector<OxGePoint2d> samples;
  const auto* arc = dynamic_cast<const OxGeCircArc2d*>(&curve);
  // A quarter turn of 1.5708 gives 15 + 2 = 17 points, that is 16 steps of just under 0.1 radian.
  // A curve that is not an arc gets its two ends, and max keeps at least two when the end angle is
  // below the start angle.
  const int count = arc == nullptr ? 2 : std::max(2, static_cast<int>((arc->endAng() - arc->startAng()) / 0.1) + 2);
  curve.getSamplePoints(count, samples);
  for (const OxGePoint2d& p : samples) {
    const OxGePoint3d point(p.x, p.y, elevation);
    // Neighbouring segments share an end point, which is added once. Only the last point is
    // compared, so a closed run A, B, C still ends with A again.
    if (points.empty() || !points.back().isEqualTo(point)) points.push_back(point);
  }
}

}  // namespace

// Tries the supported entity types in turn and answers false for others. The branches share one
// primitive whose traits start from m_traits; the entity's own colour and layer go into that copy
// alone, so they do not carry over to the next entity.
bool EvStreamOxad::drawEntity(const OxDbEntity& entity) {
  OxGiPrimitive primitive;
  primitive.traits = m_traits;
  // The entity's own colour and layer stand over the traits (by layer keeps the traits').
  if (entity.colorIndex() != 256) primitive.traits.color.setColorIndex(entity.colorIndex());
  if (!entity.layerId().isNull()) primitive.traits.layerId = entity.layerId();
  if (const auto* pline = OxDbPolyline::cast(&entity)) {
    if (collectsCurves()) {
      if (!pline->isClosed()) return false;
      EvPlanRing ring;
      for (int i = 0; i < pline->numVerts(); ++i) {
        OxGePoint3d point;
        double bulge = 0.0;
        pline->getPointAt(i, point);
        pline->getBulgeAt(i, bulge);
        // The bulge travels with its vertex, so arc segments reach the ring as arcs and are not
        // sampled.
        ring.appendVertex(placed(point).convert2d(), bulge);
      }
      return collectRing(std::move(ring));
    }
    if (m_list == nullptr || pline->numVerts() < 2) return false;
    primitive.kind = OxGiPrimitive::Kind::ePolyline;
    primitive.closed = pline->isClosed();
    primitive.width = pline->getConstantWidth();
    for (int i = 0; i < pline->numVerts(); ++i) {
      double bulge = 0.0;
      pline->getBulgeAt(i, bulge);
      // There is one bulge per vertex, while the points gathered below also include arc samples.
      // The same index in the two lists need not mean the same vertex.
      primitive.bulges.push_back(bulge);
    }
    for (int i = 0; i < pline->numSegments(); ++i) {
      OxGeLineSeg2d segment;
      OxGeCircArc2d arc;
      // An arc segment whose arc cannot be obtained is tried as a straight one; if that fails too,
      // the segment adds no points.
      if (pline->segType(i) == OxDbPolyline::kArc && pline->getArcSegAt(i, arc) == Oxad::eOk)
        appendCurvePoints(arc, pline->elevation(), primitive.points);
      else if (pline->getLineSegAt(i, segment) == Oxad::eOk)
        appendCurvePoints(segment, pline->elevation(), primitive.points);
    }
    for (OxGePoint3d& point : primitive.points) point = placed(point);
    m_list->append(std::move(primitive));
    return true;
  }
  if (const auto* hatch = OxDbHatch::cast(&entity)) {
    // A hatch that has not been evaluated is neither drawn nor collected.
    if (!hatch->isEvaluated()) return false;
    std::vector<std::vector<OxGePoint3d>> loops;
    const OxGeMatrix3d toWorld = hatch->planeToWorld();
    for (int i = 0; i < hatch->numLoops(); ++i) {
      std::vector<OxGePoint3d> loop;
      for (const auto& edge : hatch->loopAt(i).edges) appendCurvePoints(*edge, hatch->elevation(), loop);
      // The points go from the hatch's plane to world coordinates first and through the stream's
      // transforms after that; swapping the two would misplace a hatch in a tilted plane.
      for (OxGePoint3d& point : loop) point = placed(point.transformBy(toWorld));
      loops.push_back(std::move(loop));
    }
    if (collectsCurves()) {
      bool any = false;
      for (const auto& loop : loops) {
        EvPlanRing ring;
        // These points were placed when the loops were built, so placing them here would apply the
        // transforms twice.
        for (const OxGePoint3d& point : loop) ring.appendVertex(point.convert2d());
        any = collectRing(std::move(ring)) || any;
      }
      return any;
    }
    if (m_list == nullptr) return false;
    primitive.kind = OxGiPrimitive::Kind::eHatch;
    primitive.loops = std::move(loops);
    primitive.pattern = hatch->patternName();
    primitive.patternAngle = hatch->patternAngle();
    primitive.patternDouble = hatch->patternDouble();
    m_list->append(std::move(primitive));
    return true;
  }
  if (const auto* pline = OxDb3dPolyline::cast(&entity)) {
    if (collectsCurves()) {
      if (!pline->isClosed()) return false;
      EvPlanRing ring;
      // These vertices carry no bulges, so the ring gets straight sides only, in plan, with z
      // dropped after placing.
      for (const OxGePoint3d& point : pline->vertices()) ring.appendVertex(placed(point).convert2d());
      return collectRing(std::move(ring));
    }
    if (m_list == nullptr || pline->numVerts() < 2) return false;
    primitive.kind = OxGiPrimitive::Kind::ePolyline;
    primitive.closed = pline->isClosed();
    for (const OxGePoint3d& point : pline->vertices()) primitive.points.push_back(placed(point));
    m_list->append(std::move(primitive));
    return true;
  }
  // Lines and arcs are open curves: drawn, never collected as outlines.
  if (const auto* line = OxDbLine::cast(&entity)) {
    if (collectsCurves() || m_list == nullptr) return false;
    primitive.kind = OxGiPrimitive::Kind::ePolyline;
    primitive.points = {placed(line->line().startPoint()), placed(line->line().endPoint())};
    m_list->append(std::move(primitive));
    return true;
  }
  if (const auto* arc = OxDbArc::cast(&entity)) {
    if (collectsCurves() || m_list == nullptr) return false;
    primitive.kind = OxGiPrimitive::Kind::eArc;
    primitive.center = placed(arc->center());
    primitive.radius = arc->radius();
    primitive.startAngle = arc->startAngle();
    primitive.endAngle = arc->endAngle();
    m_list->append(std::move(primitive));
    return true;
  }
  const auto* solid = OxDb3dSolid::cast(&entity);
  const auto* reference = OxDbBlockReference::cast(&entity);
  if (solid == nullptr && reference == nullptr) return false;
  // Solids and block references offer no plan curve here, so the rectangle of their extents stands
  // in as the outline.
  if (collectsCurves()) return collectBox(entity);
  if (m_list == nullptr) return false;
  OxGeExtents3d extents;
  // An entity without extents is still appended; its corner points then keep their defaults.
  if (entity.getGeomExtents(extents) == Oxad::eOk) {
    primitive.minPoint = placed(extents.minPoint());
    primitive.maxPoint = placed(extents.maxPoint());
  }
  if (solid != nullptr) {
    primitive.kind = OxGiPrimitive::Kind::eSolid;
    primitive.material = solid->material();
  } else {
    primitive.kind = OxGiPrimitive::Kind::eBlockReference;
    // The block's contents are not drawn out here: the record holds the block's id with position,
    // scale and rotation.
    primitive.blockId = reference->blockTableRecord();
    primitive.position = placed(reference->position());
    const OxGeVector3d& scale = reference->scaleFactors();
    primitive.scale = OxGePoint3d(scale.x, scale.y, scale.z);
    primitive.rotation = reference->rotation();
  }
  m_list->append(std::move(primitive));
  return true;
}
// Mode 1 keeps what lies inside the mask; any other value acts as the overload without a mode.
// Masks from both overloads share m_masks and end with popClipMask.
void EvStreamOxad::pushClipMask(std::unique_ptr<EvPlanOutline> mask, int mode) {
  if (mask == nullptr) return;
  if (m_list != nullptr)
    appendMaskPush(*m_list, *mask, mode == 1, [this](const OxGePoint3d& p) { return placed(p); });
  m_masks.push_back(std::move(mask));
}

void EvStreamOxad::pushViewClip(std::unique_ptr<EvPlanOutline> boundary) {
  if (boundary == nullptr) return;
  // The boundary's points pass through unchanged, so it must already be in drawing coordinates;
  // transforms in force do not move it.
  if (m_list != nullptr) appendMaskPush(*m_list, *boundary, true, [](const OxGePoint3d& p) { return p; });
  // View clips have a stack of their own, so popClipMask answers false when only a view clip is in
  // force.
  m_viewClips.push_back(std::move(boundary));
}

bool EvStreamOxad::popViewClip() {
  if (m_viewClips.empty()) return false;
  m_viewClips.pop_back();
  if (m_list != nullptr) appendMaskPop(*m_list);
  return true;
}

// The record is of kind eFill with a pattern set, whereas fillWithHatch appends kind eHatch. Code
// reading the list has to expect patterns on both.
bool EvStreamOxad::fillHatch(const EvPlanOutline& region, const std::wstring& patternName, double patternAngle) {
  if (m_list == nullptr) return false;
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::eFill;
  primitive.loops = placedLoops(region, 0.0);
  primitive.traits = m_traits;
  primitive.pattern = patternName;
  primitive.patternAngle = patternAngle;
  m_list->append(std::move(primitive));
  return true;
}

bool EvStreamOxad::hostEntity(const OxDbEntity& entity) {
  OxGeExtents3d box;
  // The list is checked before anything else, so without one the box is not collected either,
  // although polyline could collect it.
  if (m_list == nullptr || entity.getGeomExtents(box) != Oxad::eOk || !box.isValid()) return false;
  const OxGePoint3d low = box.minPoint();
  const OxGePoint3d high = box.maxPoint();
  // Draws the entity as its plan box at z 0: a box from (1, 2, 3) to (5, 6, 7) gives (1, 2), (5,
  // 2), (5, 6), (1, 6). Going through polyline applies the transforms and the collecting rule.
  return polyline({{low.x, low.y, 0.0}, {high.x, low.y, 0.0}, {high.x, high.y, 0.0}, {low.x, high.y, 0.0}}, true);
}

bool EvStreamOxad::hatch(const EvPlanOutline& region, const OxGePoint2d& origin, const std::wstring& patternName,
                         double patternAngle) {
  if (!fillHatch(region, patternName, patternAngle)) return false;
  // last() is the primitive fillHatch has just appended, so this may run only after it answered
  // true, with nothing appended in between.
  m_list->last().hatchOrigin = placed(OxGePoint3d(origin.x, origin.y, 0.0));
  return true;
}

bool EvStreamOxad::fillWithHatch(const EvPlanOutline& region, const OxGeMatrix3d& xform, const OxDbHatch& hatch) {
  if (m_list == nullptr) return false;
  // xform has to stay pushed until both the loops and the hatch origin are placed, so that the
  // pattern moves together with the region.
  pushTransform(xform);
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::eHatch;
  primitive.loops = placedLoops(region, 0.0);
  primitive.traits = m_traits;
  // Colour index 256 means by layer, so the colour of the current traits stays.
  if (hatch.colorIndex() != 256) primitive.traits.color.setColorIndex(hatch.colorIndex());
  primitive.pattern = hatch.patternName();
  primitive.patternAngle = hatch.patternAngle();
  primitive.patternDouble = hatch.patternDouble();
  primitive.hatchOrigin = placed(OxGePoint3d(hatch.origin().x, hatch.origin().y, 0.0));
  popTransform();
  m_list->append(std::move(primitive));
  return true;
}

// Applies the transforms to what loopsOf returns, so loops of fewer than three points are missing
// here as well.
std::vector<std::vector<OxGePoint3d>> EvStreamOxad::placedLoops(const EvPlanOutline& region, double elevation) const {
  std::vector<std::vector<OxGePoint3d>> loops = loopsOf(region, elevation);
  for (auto& loop : loops)
    for (OxGePoint3d& point : loop) point = placed(point);
  return loops;
}
