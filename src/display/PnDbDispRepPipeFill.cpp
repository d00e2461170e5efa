// PnDbDispRepPipeFill.cpp — the pipe's plan centreline and filled body, and their hatch loops.
#include "display/PnDbDispRepPipe.h"

#include <cmath>

#include "display/PnComponentEntityProps.h"
#include "display/PnDispRepTDataPipe.h"
#include "display/PnHatchLoops.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvStreamOxad.h"
#include "land/PnLandViewServices.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHatch.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pnv/PnMath.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

// Draws a pipe's plan centreline and its hatched or solid body, and works out where they stop at
// the structures. drawCenterline asks findNullStructureEnds which ends run on to a null structure,
// and trimToMaskBoundary moves the other masked ends to the edge of their mask. drawFilledBody
// builds its loops with appendHatchLoops, from segments or arcs as the pipe's type asks, then
// draws them as a pattern under clip masks or as a fill with the masks cut out. The caller's masks
// are not changed; copies go to the stream.
bool isCurved(const PnDbPipe& pipe) { return pipe.getEntityType() == PnPipeBaseHelper::kCurvedPipe; }

// The plan arc with its radius grown by `delta`, same centre, angles and sense.
OxGeCircArc2d grownArc(const OxGeCircArc2d& arc, double delta) {
  OxGeCircArc2d grown = arc;
  // A negative delta shrinks the arc. The radius may reach zero or less here, which is why
  // appendHatchLoops tests it before using the result.
  grown.setRadius(arc.radius() + delta);
  return grown;
}

// The hatch pattern kind of the style's hatch properties that fills solid.
constexpr std::int32_t kSolidFillKind = 3;

}  // namespace

bool PnDbDispRepPipe::findNullStructureEnds(const PnDbPipe& pipe, bool& startFlag, bool& endFlag, bool plan) const {
  // Cleared before the first return, so callers that ignore the result, as drawCenterline does,
  // can rely on both flags.
  startFlag = endFlag = false;
  if (!m_nullStructureJoints || !plan) return false;
  for (const int end : {1, 2}) {
    if (!pipe.hasConnectionAt(end)) continue;
    const PnOpenedObject<PnDbStructure> structure(pipe.getConnectedPartAt(end), OxDb::kForRead);
    if (!structure || !structure->isNullStructure()) continue;
    // The end counts as flagged unless the style says otherwise: a style that does not open or
    // lacks the option leaves it true.
    bool flagged = true;
    if (const PnOpenedObject<PnDbStructureStyle> style(structure->getStyleId(), OxDb::kForRead); style) {
      std::int32_t option = 0;
      if (PnStyleOptionTable::readInt(*style, PnStructureStyleOption::kPlanViewOptions, option) && option == 1)
        flagged = false;
    }
    (end == 1 ? startFlag : endFlag) = flagged;
  }
  return startFlag || endFlag;
}

void PnDbDispRepPipe::trimToMaskBoundary(const PnDbPipe& pipe, bool curved, const EvPlanOutline& mask,
                                         OxGePoint3d& point) {
  OxGePoint3d start, end;
  // The pipe's own ends are read afresh here, so the trim of one end does not depend on whether
  // the other was trimmed before.
  if (pipe.getStartPoint(start) != Oxad::eOk || pipe.getEndPoint(end) != Oxad::eOk) return;
  OxGeCircArc2d arc;
  if (curved) pipe.getCircArc2d(arc);
  const OxGeLineSeg2d chord(start.convert2d(), end.convert2d());
  // Distance from the middle picks the crossing where the centreline finally leaves the mask. On a
  // pipe from x = 0 to 100 with crossings at 2 and 5, the distances from 50 are 48 and 45, so 5 is
  // taken and no piece of the line is left inside the mask.
  const OxGePoint2d middle = curved ? arc.midPoint() : chord.midPoint();
  bool found = false;
  OxGePoint2d best;
  double bestDistance = 0.0;
  auto consider = [&](const OxGePoint2d& candidate) {
    const double distance = candidate.distanceTo(middle);
    if (!found || distance < bestDistance) found = true, best = candidate, bestDistance = distance;
  };
  for (const EvPlanRing& ring : mask.rings()) {
    const std::vector<OxGePoint2d> polygon = ring.polygon();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      // The modulo closes the ring: with four vertices the last edge joins vertex 3 to vertex 0.
      const OxGeLineSeg2d edge(polygon[i], polygon[(i + 1) % polygon.size()]);
      // Repeated vertices give edges without a direction, which cannot be intersected.
      if (edge.length() <= OxGeContext::gTol.equalPoint()) continue;
      if (curved) {
        int count = 0;
        OxGePoint2d p1, p2;
        if (!arc.intersectWith(edge, count, p1, p2)) continue;
        consider(p1);
        // An edge can cut the arc twice, so both points compete for the place nearest the middle.
        if (count > 1) consider(p2);
      } else if (OxGePoint2d crossing; chord.intersectWith(edge, crossing)) {
        consider(crossing);
      }
    }
  }
  // Only x and y move; z keeps the elevation of the pipe's end.
  if (found) point.x = best.x, point.y = best.y;
}

void PnDbDispRepPipe::drawCenterline(EvStreamOxad& stream, const PnDispRepTDataPipe& data,
                                     const EvPlanOutline* startMask, const EvPlanOutline* endMask, bool plan) const {
  if (data.entity == nullptr || data.style == nullptr || !plan) return;
  const PnDbPipe& pipe = *data.entity;
  OxGePoint3d start, end;
  if (pipe.getStartPoint(start) != Oxad::eOk || pipe.getEndPoint(end) != Oxad::eOk ||
      start.isEqualTo(end, OxGeContext::gTol))
    return;
  const EvDisplayComponent* component = data.style->getDisplayComponent(kCenterline, PnDbStyle::kPlanView);
  // From here on there is no early return, so the restoreComponent at the end pairs with this
  // call.
  if (!stream.applyComponent(component, kCenterline)) return;
  const bool withWidth = m_centerlineMode == 1;
  const double width = withWidth ? centerlineWidth(stream, data, m_centerlineWidthOption) : 0.0;
  const bool curved = isCurved(pipe);
  bool startAtStructure = false, endAtStructure = false;
  findNullStructureEnds(pipe, startAtStructure, endAtStructure, plan);
  // An end at a flagged null structure keeps the pipe's own end point even when there is a mask
  // for it.
  if (startMask != nullptr && !startAtStructure) trimToMaskBoundary(pipe, curved, *startMask, start);
  if (endMask != nullptr && !endAtStructure) trimToMaskBoundary(pipe, curved, *endMask, end);

  OxDbPolyline line;
  double bulge = 0.0;
  if (curved) {
    OxGeCircArc2d arc;
    pipe.getCircArc2d(arc);
    // Taken from the trimmed ends, so the shortened line stays on the pipe's arc. If trimming cuts
    // a 90 degree arc to 60 degrees, the bulge goes from tan(22.5°) = 0.414 to tan(15°) = 0.268 in
    // size; the old value would bend the line off the arc.
    bulge = PnMath::getBulge(start.convert2d(), end.convert2d(), arc.radius(), arc.center(), arc.isClockWise());
    line.setPlinegen(true);
  }
  line.addVertexAt(0, start.convert2d(), bulge);
  line.addVertexAt(1, end.convert2d(), bulge);
  if (withWidth) line.setConstantWidth(width);
  // Comes before setLayer below, so that the pipe's layer has the last word where it applies.
  PnComponentEntityProps::applyTo(line, component);
  // A centreline on the drawing's layer 0 (or on none) goes on the pipe's layer.
  const OxDbDatabase* db = component->layerId().database();
  // The layer is compared with layer 0 only when it belongs to a database, as db is null
  // otherwise.
  if (component->layerId().isNull() || (db != nullptr && component->layerId() == db->layerZeroId()))
    line.setLayer(pipe.layerId());
  PnComponentEntityProps::draw(stream, line, kCenterline);
  stream.restoreComponent();
}

std::unique_ptr<EvPlanOutline> PnDbDispRepPipe::makeFrameworkDrawHelper(const EvPlanOutline* mask) {
  if (mask == nullptr || mask->isEmpty()) return nullptr;
  return mask->copy();
}

Oxad::ErrorStatus PnDbDispRepPipe::appendHatchLoops(const PnDbPipe& pipe, OxDbHatch& hatch, int entityType,
                                                    const OxGePoint3d& p1, const OxGePoint3d& p2,
                                                    const OxGePoint3d& p3, const OxGePoint3d& p4, double a,
                                                    double b) const {
  // A straight band is given by its four points alone, and a and b are not used. For a curved pipe
  // a and b shape the band, and the points only set the origin.
  if (entityType != PnPipeBaseHelper::kCurvedPipe)
    return appendQuadrilateralHatchLoop(hatch, p1.convert2d(), p2.convert2d(), p3.convert2d(), p4.convert2d());
  OxGeCircArc2d arc;
  pipe.getCircArc2d(arc);
  // The band between the arc grown by a and the arc grown by b, in the pipe's own sense
  // of "left": outward on a clockwise arc.
  const double sign = arc.isClockWise() ? 1.0 : -1.0;
  // For an arc of radius 100 with a = 2 and b = -2, a clockwise pipe gives radii 102 and 98, a
  // counter-clockwise one 98 and 102. So the arc called outer is not necessarily the larger one.
  const OxGeCircArc2d outer = grownArc(arc, sign * a);
  const OxGeCircArc2d inner = grownArc(arc, sign * b);
  // Wide offsets on a tight bend leave no arc: radius 1 with an offset of -1.5 gives -0.5. The
  // return comes before the hatch has been touched.
  if (!(outer.radius() > 0.0) || !(inner.radius() > 0.0)) return Oxad::eOutOfMemory;
  // A runs along the pipe, B back against it.
  const OxGePoint2d aStart = outer.startPoint(), aEnd = outer.endPoint();
  // Start and end are swapped because this side is run backwards, which lets the four edges join
  // into one loop.
  const OxGePoint2d bStart = inner.endPoint(), bEnd = inner.startPoint();
  std::vector<std::unique_ptr<OxGeCurve2d>> edges;
  // Each edge starts where the one before it ended: bEnd to aStart, along to aEnd, across to
  // bStart, and back to bEnd.
  edges.push_back(std::make_unique<OxGeLineSeg2d>(bEnd, aStart));
  edges.push_back(std::make_unique<OxGeCircArc2d>(outer));
  edges.push_back(std::make_unique<OxGeLineSeg2d>(aEnd, bStart));
  OxGeCircArc2d back;
  // Three points in reverse order give the same arc run the other way.
  back.set(bStart, inner.midPoint(), bEnd);
  edges.push_back(std::make_unique<OxGeCircArc2d>(back));
  // Set again on each call, so with two wall bands on a curved pipe the origin of the second one
  // stands.
  hatch.setOrigin(OxGePoint2d((p1.x + p3.x) * 0.5, (p1.y + p3.y) * 0.5));
  // The edge types must match the edges one for one, in the same order.
  return hatch.appendLoop(OxDbHatch::kExternal, std::move(edges),
                          {OxDbHatch::kLine, OxDbHatch::kCirArc, OxDbHatch::kLine, OxDbHatch::kCirArc});
}

void PnDbDispRepPipe::drawFilledBody(EvStreamOxad& stream, const PnDispRepTDataPipe& data,
                                     const EvPlanOutline* startMask, const EvPlanOutline* endMask) const {
  // The hatch is left out while dragging, and a missing hatch component counts as hidden.
  if (data.entity == nullptr || data.style == nullptr || data.hatchComponent == nullptr ||
      !data.hatchComponent->isVisible() || stream.isDragging())
    return;
  if (const int viewClass = EvStreamOxad::viewClass(stream.viewDirection()); viewClass != 0 && viewClass != 1) return;
  const PnDbPipe& pipe = *data.entity;
  const OxGeVector3d normal = stream.viewDirection().normal();
  OxGePoint3d start, end;
  if (pipe.getStartPoint(start) != Oxad::eOk || pipe.getEndPoint(end) != Oxad::eOk ||
      start.isEqualTo(end, OxGeContext::gTol))
    return;
  // The masks' copies clip the hatch while it draws; a solid fill leaves the masks out itself.
  std::unique_ptr<EvPlanOutline> startCopy = makeFrameworkDrawHelper(startMask);
  std::unique_ptr<EvPlanOutline> endCopy = makeFrameworkDrawHelper(endMask);
  // Kept apart from the copies, which are moved to the stream just below; the solid fill still
  // needs the shapes to cut them out.
  const EvPlanOutline startProfile = startCopy ? *startCopy : EvPlanOutline();
  const EvPlanOutline endProfile = endCopy ? *endCopy : EvPlanOutline();
  int pushed = 0;
  for (auto* copy : {&startCopy, &endCopy})
    if (*copy != nullptr) stream.pushClipMask(std::move(*copy)), ++pushed;
  // The method has several returns after the masks are pushed. The destructor pops them on each of
  // these, and count refers to pushed, so it sees the number actually pushed.
  struct PopOnExit {
    EvStreamOxad& stream;
    int& count;
    ~PopOnExit() {
      for (; count > 0; --count) stream.popClipMask();
    }
  } popOnExit{stream, pushed};

  OxDbHatch hatch;
  const OxGeVector3d planDirection = OxGeVector3d(end.x - start.x, end.y - start.y, 0.0);
  const OxGeVector3d across = planDirection.normal().perpVector();
  auto at = [&](const OxGePoint3d& point, double offset) { return point + across * offset; };
  const int type = pipe.getEntityType();
  Oxad::ErrorStatus es = Oxad::eOk;
  switch (data.hatchOption) {
    case 0:
      // The points and the two offsets describe the same band, the points for a straight pipe and
      // the offsets for a curved one, so they have to be changed together.
      es = appendHatchLoops(pipe, hatch, type, at(start, data.innerNegative), at(start, data.innerPositive),
                            at(end, data.innerPositive), at(end, data.innerNegative), data.innerNegative,
                            data.innerPositive);
      break;
    case 1:
      es = appendHatchLoops(pipe, hatch, type, at(start, data.outerNegative), at(start, data.outerPositive),
                            at(end, data.outerPositive), at(end, data.outerNegative), data.outerNegative,
                            data.outerPositive);
      break;
    default:
      // The wall bands are two loops: with inner offsets 0.8 and -0.8 and outer 1 and -1, they
      // cover 0.8 to 1 and -1 to -0.8 and leave the bore open.
      es = appendHatchLoops(pipe, hatch, type, at(start, data.innerPositive), at(start, data.outerPositive),
                            at(end, data.outerPositive), at(end, data.innerPositive), data.outerPositive,
                            data.innerPositive);
      // Both walls or none: a failure in either loop ends the method before anything is drawn.
      if (es == Oxad::eOk)
        es = appendHatchLoops(pipe, hatch, type, at(start, data.outerNegative), at(start, data.innerNegative),
                              at(end, data.innerNegative), at(end, data.outerNegative), data.innerNegative,
                              data.outerNegative);
  }
  if (es != Oxad::eOk) return;

  hatch.setNormal(normal);
  hatch.setElevation(0.0);
  // Stays at 1 without hatch properties, so such a hatch takes the pattern path below and not the
  // solid fill.
  std::int32_t kind = 1;
  if (const EvHatchComponent* properties = data.hatchProperties) {
    kind = properties->patternType();
    hatch.setPatternScale(properties->scale());
    double angle = properties->angle();
    // A pipe heading along (1, 1) in plan adds a quarter of pi. On a curved pipe the direction is
    // that of the chord from start to end.
    if (data.alignHatch) angle += std::atan2(planDirection.y, planDirection.x);
    hatch.setPatternAngle(angle);
    hatch.setHatchStyle(OxDbHatch::kNormal);
    hatch.setColorIndex(data.hatchComponent->color().colorIndex());
    setHatchPattern(hatch, *properties);
  }
  // Has to come after the loops, scale, angle and pattern are set, because the hatch is worked out
  // from them.
  if (hatch.evaluateHatch() != Oxad::eOk) return;

  if (kind == kSolidFillKind) {
    // The fill region of the hatch, less the masked areas (a fill is not clipped).
    EvPlanOutline region = hatchLoopOutline(hatch);
    if (!region.isUsable()) return;
    if (!stream.applyComponent(data.hatchComponent, kHatch)) return;
    const double tol = OxGeContext::gTol.equalPoint();
    // The masks are taken out one after the other, the second from what the first has left.
    for (const EvPlanOutline* mask : {&startProfile, &endProfile})
      if (!mask->isEmpty())
        if (EvPlanOutline rest = region.subtract(*mask, tol); rest.isUsable()) region = std::move(rest);
    stream.fill(region, OxGeMatrix3d::kIdentity);
    stream.restoreComponent();
    return;
  }
  // A pattern needs no cutting: the masks pushed above are still on the stream and clip it, and
  // they are popped only when the method returns.
  if (!stream.applyComponent(data.hatchComponent, kHatch)) return;
  PnComponentEntityProps::draw(stream, hatch, kHatch);
  stream.restoreComponent();
}
