// PnDbDispRepPipe.cpp — pipes in plan and model: prepare (style, plan sizes, display gate), end masks, walls and end lines.
#include "display/PnDbDispRepPipe.h"

#include <cmath>

#include "display/PnDispRepFiling.h"
#include "display/PnDisplayGate.h"
#include "display/PnDispRepTDataPipe.h"
#include "display/PnStructurePlanProfiles.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "land/PnLandViewServices.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxEditor.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLine2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGePolyline3d.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvStyleScale.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

// Draws a pipe in three steps: prepareDraw opens the style into the per-draw record and works out
// the wall and end offsets, draw uses them for the body, centreline, walls and end lines, and
// finishDraw lets the style go. The offsets are signed distances from the pipe's axis, positive to
// the left. The record carries the pipe and style between the steps, while the centreline options
// and the joint switch sit in members of the representation, so a pipe must be prepared right
// before it is drawn. In plan, connected structures hide the linework under them through clip
// masks.
PN_DEFINE_DB_CLASS(PnDbDispRepPipe, PnDbDispRep, L"PN_DISP_REP_PIPE", PnProxy::kObject, 25, 2063, -1)

namespace {

namespace Opt = PnPipeStyleOption;

// A real option that is missing or not a number reads as this, and flows into the sizes.
constexpr double kMissingReal = -1e20;

double realOption(const PnDbPipeStyle& style, std::uint32_t id) {
  double value = kMissingReal;
  PnStyleOptionTable::readReal(style, id, value);
  return value;
}

// The by-value parameter is also the target of the read, so the caller's default comes back when
// the read stores nothing.
std::int32_t intOption(const IPnAttributeBin& style, std::uint32_t id, std::int32_t fallback) {
  PnStyleOptionTable::readInt(style, id, fallback);
  return fallback;
}

bool isCurved(const PnDbPipe& pipe) { return pipe.getEntityType() == PnPipeBaseHelper::kCurvedPipe; }

// The plan arc's signed change of radius for an offset to the left: outward on a
// clockwise arc, inward on a counter-clockwise one.
double offsetRadius(const OxGeCircArc2d& arc, double offset) {
  // With a radius of 100 and an offset of 2, a clockwise arc gives 102 and a counter-clockwise one
  // 98. An inward offset larger than the radius gives a negative result, which callers must
  // expect.
  return arc.radius() + (arc.isClockWise() ? offset : -offset);
}

}  // namespace

std::unique_ptr<EvDispRepTData> PnDbDispRepPipe::createData() const { return std::make_unique<PnDispRepTDataPipe>(); }

// The running command is asked before the view direction, so orbiting and the object viewer get
// the model drawing even where the direction alone would count as plan.
bool PnDbDispRepPipe::isPlanDrawing(const EvStreamOxad& stream) {
  const std::wstring command = oxedEditor()->activeCommandName();
  if (command == L"3DORBIT" || command == L"EVOBJECTVIEWER") return false;
  const int viewClass = EvStreamOxad::viewClass(stream.viewDirection());
  return viewClass == 0 || viewClass == 1;
}

// Fills the record in a fixed order: the pipe, then its style, then the options and sizes read
// from that style, and last the display gate. A base class answer other than kPrepareDraw goes
// back unchanged, before the record is touched.
int PnDbDispRepPipe::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = PnDispRepTDataPipe::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  // The record may still hold a style from an earlier draw, which has to be let go before the
  // pointer is filled again.
  record->releaseStyle();
  const PnDbPipe* pipe = PnDbPipe::cast(stream.entity());
  record->entity = pipe;
  if (pipe == nullptr) return kPrepareNothing;
  const OxDbObjectId styleId = pipe->getStyleId();
  if (styleId.isNull() || PnDbPipeStyle::open(record->style, styleId, OxDb::kForRead) != Oxad::eOk) {
    // Cleared so that draw, which tests this pointer, does not use a style that failed to open.
    record->style = nullptr;
    return kPrepareNothing;
  }
  const PnDbPipeStyle& style = *record->style;
  const int view = isPlanDrawing(stream) ? PnDbStyle::kPlanView : PnDbStyle::kModelView;
  record->hatchComponent = style.getDisplayComponent(kHatch, view);
  record->hatchProperties = style.getHatchComponent(0, view);
  record->hatchOption = intOption(style, Opt::kPlanHatch, record->hatchOption);
  if (std::int32_t align = 0; PnStyleOptionTable::readInt(style, Opt::kPlanAlignHatchToPipe, align))
    record->alignHatch = align != 0;
  if (PnAttribute sw(Opt::kPlanSwitch); style.getAttribute(sw, nullptr) != 0 && sw.kind() == PnAttribute::eBoolean)
    m_nullStructureJoints = sw.intValue() != 0;
  // Done before the gate, so the record has its sizes even when the answer is kPrepareHidden.
  computePlanSizes(stream, *record);
  if (!PnDisplayGate::admits(stream, *pipe, pipe->getNetworkId(), PnDisplayGate::NetworkId::kRefuseErased))
    return kPrepareHidden;
  // The default 0 is one of the two modes for which draw makes a centreline, so a style without
  // the option still gets one. The width default 3 takes the style's size without the drawing
  // scale.
  m_centerlineMode = intOption(style, Opt::kPlanCenterlineOptions, 0);
  m_centerlineWidthOption = intOption(style, Opt::kPlanCenterlineSizeType, 3);
  return kPrepareDraw;
}

// Hands the part's section offsets to the style's size options, with the drawing scale and the
// view size, and copies the outcome back into the record. Without a part definition the offsets
// already in the record go in. The pipe and style are used unchecked, so both must be set first.
void PnDbDispRepPipe::computePlanSizes(const EvStreamOxad& stream, PnDispRepTDataPipe& data) {
  const PnDbPipe& pipe = *data.entity;
  if (!pipe.getPartDefId().isNull())
    pipe.getSectionOffsets(OxGeVector3d::kZAxis, data.innerPositive, data.innerNegative, data.outerPositive,
                           data.outerNegative);
  double s = 0.0;
  // An unavailable scale is passed on as 0 here, whereas centerlineWidth falls back to 1.
  if (!PnvStyleScale::getDrawingScale(pipe.database(), s)) s = 0.0;
  PnStyleOptionTable::WallOffsets offsets{data.innerPositive, data.innerNegative, data.outerPositive,
                                          data.outerNegative, data.endPositive, data.endNegative};
  PnStyleOptionTable::applyPartSizes(
      *data.style,
      {{Opt::kPlanWallSizeType, Opt::kPlanWallSizeOptions, Opt::kPlanInnerDiameter, Opt::kPlanOuterDiameter,
        Opt::kPlanInnerDiameterPercent, Opt::kPlanOuterDiameterPercent},
       Opt::kPlanEndSizeType, Opt::kPlanEndSizeOptions, Opt::kPlanEndLineSize, Opt::kPlanEndLineSizePercent},
      s, PnLandViewServices::getViewSize(&stream), offsets);
  data.innerPositive = offsets.innerPositive, data.innerNegative = offsets.innerNegative;
  data.outerPositive = offsets.outerPositive, data.outerNegative = offsets.outerNegative;
  data.endPositive = offsets.endPositive, data.endNegative = offsets.endNegative;
}

// The filled body and the centreline take the masks as arguments and must come before the masks
// are handed to the stream. The walls, end lines, model body and overrides are then drawn with the
// masks pushed.
bool PnDbDispRepPipe::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  auto* record = PnDispRepTDataPipe::cast(&data);
  if (record == nullptr || record->entity == nullptr || record->style == nullptr) return false;
  const bool plan = isPlanDrawing(stream);
  const std::uint32_t flags = stream.traits().drawFlags;
  // The flag is added to those already set, and the saved value is put back after the last mask is
  // popped.
  stream.traits().drawFlags |= kDrawingFlag;
  std::unique_ptr<EvPlanOutline> startMask, endMask;
  buildEndStructureMasks(stream, *record, startMask, endMask, plan);
  drawFilledBody(stream, *record, startMask.get(), endMask.get());
  if (m_centerlineMode == 0 || m_centerlineMode == 1)
    drawCenterline(stream, *record, startMask.get(), endMask.get(), plan);
  int pushed = 0;
  for (auto* mask : {&startMask, &endMask})
    if (*mask != nullptr) {
      // The move gives the outline to the stream and leaves startMask or endMask null, so neither
      // can be used after this loop.
      stream.pushClipMask(std::move(*mask));
      ++pushed;
    }
  drawWallsAndEndLines(stream, *record, plan);
  drawModelBody(stream, *record, false);
  runPipeDisplayOverrides(stream, record->entity, plan);
  // Pops just as many masks as were pushed, one if only one end has a mask, so clip masks pushed
  // by a caller stay in place.
  for (; pushed > 0; --pushed) stream.popClipMask();
  stream.traits().drawFlags = flags;
  return true;
}

// Ends what prepareDraw began: the open style is released before the base class finishes the draw.
int PnDbDispRepPipe::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (auto* record = PnDispRepTDataPipe::cast(&data)) record->releaseStyle();
  return PnDbDispRep::finishDraw(stream, data);
}

// Gives each end an outline of its connected structure, or null where nothing is to be hidden. The
// ends are decided separately, so one may be masked and the other not. Model drawings and drags
// get no masks, and both outputs are cleared first so that no earlier outline survives an early
// return.
int PnDbDispRepPipe::buildEndStructureMasks(const EvStreamOxad& stream, const PnDispRepTDataPipe& data,
                                            std::unique_ptr<EvPlanOutline>& startMask,
                                            std::unique_ptr<EvPlanOutline>& endMask, bool plan) const {
  startMask.reset();
  endMask.reset();
  if (!plan) return 0;
  if (data.entity == nullptr) return kPrepareNothing;
  if (stream.isDragging()) return 0;
  for (const int slot : {1, 2}) {
    const PnOpenedObject<PnDbStructure> structure(data.entity->getConnectedPartAt(slot), OxDb::kForRead);
    if (!structure) continue;
    // A layer that cannot be opened counts as visible, and the mask is still built.
    if (OxDbLayerTableRecord* layer = nullptr;
        oxdbOpenObject(layer, structure->layerId(), OxDb::kForRead) == Oxad::eOk) {
      const bool hidden = layer->isOff() || layer->isFrozen();
      // Closed before the test, since the continue below would otherwise leave the layer open.
      layer->close();
      if (hidden) continue;
    }
    const PnOpenedObject<PnDbStructureStyle> style(structure->getStyleId(), OxDb::kForRead);
    if (!style) continue;
    // Masking is the default: only an option that is present, boolean and 0 turns it off.
    if (PnAttribute maskOption(PnStructureStyleOption::kPlanMaskConnectedObjects);
        style->getAttribute(maskOption, nullptr) != 0 && maskOption.kind() == PnAttribute::eBoolean &&
        maskOption.intValue() == 0)
      continue;
    const std::int32_t viewOption = intOption(*style, PnStructureStyleOption::kPlanViewOptions, 0);
    // With the joint switch on, pipes meeting at a null structure are joined by trimming their
    // walls in drawWallsAndEndLines, so a mask must not hide that linework.
    if (m_nullStructureJoints && structure->isNullStructure() && viewOption == 0) continue;
    std::unique_ptr<EvPlanOutline> mask;
    const EvDisplayComponent* symbolComponent = style->getDisplayComponent(0, PnDbStyle::kPlanView);
    if (double sx = 1.0, sy = 1.0; style->getPlanSymbolViewScale(sx, sy, &stream) && symbolComponent != nullptr &&
                                   symbolComponent->isVisible()) {
      // A symbol sized by the view masks at its drawn size, with the body where that is
      // shown too; a structure that kept no symbol outline masks with its body alone then.
      EvPlanOutline symbol;
      if (const std::unique_ptr<EvPlanOutline> kept = PnStructurePlanProfiles::createSymbolProfile(*structure)) {
        symbol = *kept;
        PnStructurePlanProfiles::scaleViewRelativeSymbol(symbol, sx, sy, structure->getLocation());
      }
      const std::unique_ptr<EvPlanOutline> body = PnStructurePlanProfiles::createBodyProfile(*structure);
      const EvDisplayComponent* bodyComponent = style->getDisplayComponent(2, PnDbStyle::kPlanView);
      mask = std::make_unique<EvPlanOutline>();
      // The union is made only when there is a symbol outline; otherwise the body's rings are
      // taken as they are. With neither, the mask stays empty and is dropped below.
      if (body != nullptr && bodyComponent != nullptr && bodyComponent->isVisible())
        mask->appendRings(symbol.isEmpty() ? *body : symbol.unite(*body, OxGeContext::gTol.equalPoint()));
      else
        mask->appendRings(symbol);
    } else {
      mask = PnStructurePlanProfiles::createPlanMaskProfile(*structure);
      // The scaling is about the structure's location, so the mask grows in place: with a factor
      // of 2, a point 1.5 away ends up 3 away.
      if (mask != nullptr && stream.isPaperLayout()) {
        if (double f = 1.0; style->getSymbolScale(f, &stream))
          mask->transformBy(OxGeMatrix3d::scaling(f, structure->getLocation()));
      }
    }
    // An empty outline leaves the pointer null, so draw pushes no mask for this end.
    if (mask == nullptr || mask->isEmpty()) continue;
    (slot == 1 ? startMask : endMask) = std::move(mask);
  }
  return 0;
}

// Moves both pipe ends sideways by the offset. On an arc they keep their angle and change radius,
// with z set to 0: on a counter-clockwise arc of radius 10 about the origin, the end (10, 0) with
// offset 2 becomes (8, 0). On a straight pipe they move along the horizontal left normal and keep
// their heights. On failure the outputs are left untouched.
Oxad::ErrorStatus PnDbDispRepPipe::computeOffsetEndPoints(const PnDbPipe& pipe, double offset, OxGePoint3d& start,
                                                          OxGePoint3d& end) {
  OxGePoint3d from, to;
  if (pipe.getStartPoint(from) != Oxad::eOk || pipe.getEndPoint(to) != Oxad::eOk) return Oxad::eInvalidInput;
  if (isCurved(pipe)) {
    OxGeCircArc2d arc;
    pipe.getCircArc2d(arc);
    const double radius = offsetRadius(arc, offset);
    for (auto [point, out] : {std::pair{from, &start}, std::pair{to, &end}}) {
      const OxGeVector2d toPoint = point.convert2d() - arc.center();
      const double angle = std::atan2(toPoint.y, toPoint.x);
      *out = OxGePoint3d(arc.center().x + radius * std::cos(angle), arc.center().y + radius * std::sin(angle), 0.0);
    }
    return Oxad::eOk;
  }
  OxGeVector3d direction = to - from;
  // The slope is taken out so that the offset is measured in plan. A vertical pipe has no length
  // left after this and is refused below.
  direction.z = 0.0;
  if (direction.length() <= OxGeContext::gTol.equalPoint()) return Oxad::eInvalidInput;
  const OxGeVector3d left = direction.normal().perpVector();
  start = from + left * offset;
  end = to + left * offset;
  return Oxad::eOk;
}

// Works in three stages: the boundary line at each end is found first, then the four walls are
// trimmed to those lines and given corner arcs, and last the end lines are drawn from the same
// joint data. The joints must be complete for both ends before the first wall, since each wall
// reads both.
void PnDbDispRepPipe::drawWallsAndEndLines(EvStreamOxad& stream, const PnDispRepTDataPipe& data, bool plan) const {
  if (data.entity == nullptr || data.style == nullptr) return;
  const PnDbPipe& pipe = *data.entity;
  OxGePoint3d start, end;
  if (pipe.getStartPoint(start) != Oxad::eOk || pipe.getEndPoint(end) != Oxad::eOk ||
      start.isEqualTo(end, OxGeContext::gTol))
    return;
  const int view = plan ? PnDbStyle::kPlanView : PnDbStyle::kModelView;
  const bool curved = isCurved(pipe);
  OxGeCircArc2d arc;
  if (curved) pipe.getCircArc2d(arc);

  // The boundary lines of both ends, cleaned where pipes meet at a null structure.
  PnPipeJointEnd joints[2];
  for (const int index : {1, 2}) {
    PnPipeJointEnd& joint = joints[index - 1];
    joint.end = index == 1 ? start : end;
    OxGePoint3d s, e;
    // Before any cleaning, the boundary line is the plain cross-section from the pipe's end out to
    // its two outer walls. The joint cleanup starts from these points.
    computeOffsetEndPoints(pipe, data.outerPositive, s, e);
    joint.positiveWallEnd = index == 1 ? s : e;
    computeOffsetEndPoints(pipe, data.outerNegative, s, e);
    joint.negativeWallEnd = index == 1 ? s : e;
    if (m_nullStructureJoints && plan && pipe.hasConnectionAt(index)) {
      cleanupNullStructureJoint(pipe, data, index, joint);
      joint.opening = openEndLineAtJoint(pipe, data, index, joint.openingFirst, joint.openingSecond);
    }
  }
  // Taken over both ends because a corner arc at one end is also told of an opening at the other.
  const bool anyOpening = joints[0].opening || joints[1].opening;
  struct Wall {
    int component;
    double offset;
    int curveKind;
  };
  // The last number picks the sampled curve for that wall, used only for curved pipes in model
  // view.
  const Wall walls[] = {{kInnerWalls, data.innerPositive, 3},
                        {kInnerWalls, data.innerNegative, 5},
                        {kOuterWalls, data.outerPositive, 2},
                        {kOuterWalls, data.outerNegative, 4}};
  const double tol = OxGeContext::gTol.equalPoint();
  for (const Wall& wall : walls) {
    // When the component is not applied there is nothing to restore. Once it is applied, each way
    // out of this loop body has to call restoreComponent.
    if (!stream.applyComponent(data.style->getDisplayComponent(wall.component, view), wall.component)) continue;
    OxGePoint3d wallEnds[2];
    // In model view a curved wall is drawn through its sampled points and ends here, without
    // trimming or corner arcs.
    if (curved && !plan) {
      if (OxGePolyline3d samples; pipe.getSamplePoints(samples, wall.curveKind) == Oxad::eOk) {
        std::vector<OxGePoint3d> points;
        for (int i = 0; i < samples.numFitPoints(); ++i) points.push_back(samples.fitPointAt(i));
        stream.polyline(points);
      }
      stream.restoreComponent();
      continue;
    }
    if (curved) {
      const double radius = offsetRadius(arc, wall.offset);
      OxGeCircArc2d offsetArc = arc;
      offsetArc.setRadius(radius);
      double params[2] = {offsetArc.startAng(), offsetArc.endAng()};
      for (const int index : {1, 2}) {
        const PnPipeJointEnd& joint = joints[index - 1];
        if (!joint.cleaned) continue;
        // Walls and boundary lines share one sense of left, so a wall takes the line of its side.
        const bool positiveLine = wall.offset >= 0.0;
        const OxGePoint3d& boundaryEnd = positiveLine ? joint.positiveWallEnd : joint.negativeWallEnd;
        // A boundary line of no length has no direction to intersect with, so the wall keeps its
        // untrimmed end.
        if (boundaryEnd.convert2d().isEqualTo(joint.end.convert2d())) continue;
        const OxGeLine2d through(joint.end.convert2d(), boundaryEnd.convert2d() - joint.end.convert2d());
        int count = 0;
        OxGePoint2d p1, p2;
        if (!offsetArc.intersectWith(through, count, p1, p2)) continue;
        const double untrimmed = params[index - 1];
        double t = offsetArc.paramOf(p1);
        // A line can cross the arc twice, and the crossing nearer the untrimmed end is the one
        // wanted: with that end at 1.5 and crossings at 1.4 and 0.2, 1.4 is kept.
        if (count > 1 && std::fabs(offsetArc.paramOf(p2) - untrimmed) < std::fabs(t - untrimmed)) t = offsetArc.paramOf(p2);
        params[index - 1] = t;
      }
      // Nothing is drawn when trimming leaves no arc or when the offset reaches the centre, as
      // with a radius of 5 and an inward offset of 6, which gives -1.
      if (std::fabs(params[1] - params[0]) <= 1e-12 || radius <= tol) {
        stream.restoreComponent();
        continue;
      }
      // Trimming can carry the two parameters past each other, so they are set in rising order.
      offsetArc.setAngles(std::min(params[0], params[1]), std::max(params[0], params[1]));
      const OxGePoint2d a = offsetArc.startPoint(), b = offsetArc.endPoint();
      wallEnds[0] = OxGePoint3d(a.x, a.y, start.z), wallEnds[1] = OxGePoint3d(b.x, b.y, end.z);
      if (offsetArc.isClockWise()) std::swap(wallEnds[0], wallEnds[1]);
      // The stream is given angles about the centre measured from the x axis, so they are found
      // afresh from the trimmed end points.
      double from = std::atan2(a.y - arc.center().y, a.x - arc.center().x);
      double to = std::atan2(b.y - arc.center().y, b.x - arc.center().x);
      if (offsetArc.isClockWise()) std::swap(from, to);
      stream.arc(OxGePoint3d(arc.center().x, arc.center().y, 0.0), radius, from, to);
    } else {
      const OxGeVector3d direction = end - start;
      // Only the sideways direction is flattened. The wall ends keep the heights of the pipe's
      // ends, so a sloping pipe has sloping walls.
      const OxGeVector3d left = OxGeVector3d(direction.x, direction.y, 0.0).normal().perpVector();
      wallEnds[0] = start + left * wall.offset;
      wallEnds[1] = end + left * wall.offset;
      for (const int index : {1, 2}) {
        const PnPipeJointEnd& joint = joints[index - 1];
        if (!plan || !joint.cleaned) continue;
        const OxGePoint3d& boundaryEnd = wall.offset >= 0.0 ? joint.positiveWallEnd : joint.negativeWallEnd;
        if (boundaryEnd.convert2d().isEqualTo(joint.end.convert2d())) continue;
        // The boundary runs only from the pipe's end to the side this wall lies on, so a wall is
        // not cut by the line of the opposite side.
        const OxGeLineSeg2d boundary(joint.end.convert2d(), boundaryEnd.convert2d());
        const OxGeLineSeg2d segment(wallEnds[0].convert2d(), wallEnds[1].convert2d());
        // Only the plan position moves to the crossing; the height stays. A wall that does not
        // meet the boundary keeps its square end.
        if (OxGePoint2d crossing; segment.intersectWith(boundary, crossing))
          wallEnds[index - 1] = OxGePoint3d(crossing.x, crossing.y, wallEnds[index - 1].z);
      }
      stream.line(wallEnds[0], wallEnds[1]);
    }
    // Corner arcs round the side opposite a cut wall.
    for (const int index : {1, 2}) {
      const PnPipeJointEnd& joint = joints[index - 1];
      // A corner arc needs exactly one cut side to lead to. With both sides cut, or neither, there
      // is none.
      if (!plan || !joint.cleaned || joint.parallelNeighbour || joint.positiveCut == joint.negativeCut) continue;
      const bool positiveCut = joint.positiveCut;
      OxGePoint3d target = positiveCut ? joint.positiveWallEnd : joint.negativeWallEnd;
      if (!curved) {
        // Only walls on the uncut side go round the corner: with the positive side cut, a wall at
        // -0.5 gets an arc and one at 0.5 does not. A wall within tolerance of the axis gets none
        // either way.
        if (positiveCut ? !(wall.offset < -tol) : !(wall.offset > tol)) continue;
        // With more than two pipes the arc goes to the corner found for the cut side instead of
        // this pipe's own wall end, and without such a corner it is left out.
        if (joint.pipesAtJoint > 2) {
          const bool found = positiveCut ? joint.positiveCornerFound : joint.negativeCornerFound;
          if (!found) continue;
          target = positiveCut ? joint.positiveCorner : joint.negativeCorner;
        }
      } else if (joint.pipesAtJoint > 2 || joint.opening) {
        continue;
      }
      drawCornerArc(stream, pipe, index, wallEnds[index - 1], target, wall.offset, wall.component, anyOpening);
    }
    stream.restoreComponent();
  }
  if (!stream.applyComponent(data.style->getDisplayComponent(kEndLines, view), kEndLines)) return;
  for (const int index : {1, 2}) {
    const OxGePoint3d& at = index == 1 ? start : end;
    OxGeVector3d across;
    if (curved) {
      const OxGeVector2d radial = at.convert2d() - arc.center();
      across = OxGeVector3d(radial.x, radial.y, 0.0).normal();
      // Keeps the same sense of left as offsetRadius: outward on a clockwise arc, inward on a
      // counter-clockwise one, so positive end offsets fall on the side of the positive walls.
      if (!arc.isClockWise()) across = -across;
    } else {
      const OxGeVector3d direction = end - start;
      across = OxGeVector3d(direction.x, direction.y, 0.0).normal().perpVector();
    }
    const OxGePoint3d positive = at + across * data.endPositive, negative = at + across * data.endNegative;
    const PnPipeJointEnd& joint = joints[index - 1];
    // Without joint handling the end line is drawn whole. With it, a cleaned end without an
    // opening gets no line, and an end with an opening gets up to two pieces that leave the
    // stretch between openingFirst and openingSecond free. A cut side loses its piece.
    if (!m_nullStructureJoints || !plan) {
      stream.line(positive, negative);
    } else if (!joint.opening) {
      if (!joint.cleaned) stream.line(positive, negative);
    } else {
      if (!joint.positiveCut) stream.line(joint.openingFirst, positive);
      if (!joint.negativeCut) stream.line(joint.openingSecond, negative);
    }
  }
  stream.restoreComponent();
}

// Turns the width option into a width. Inner offsets of 0.5 and -0.5 give 1 for option 0, and the
// absolute values keep the two signs from cancelling. A style size of 2 at a drawing scale of 50
// gives 100 for option 2 and stays 2 for option 3. Option 4 follows the view size, and an unknown
// option gives 0.
double PnDbDispRepPipe::centerlineWidth(const EvStreamOxad& stream, const PnDispRepTDataPipe& data,
                                        std::int32_t option) {
  switch (option) {
    case 0: return std::fabs(data.innerPositive) + std::fabs(data.innerNegative);
    case 1: return std::fabs(data.outerPositive) + std::fabs(data.outerNegative);
    case 2:
    case 3: {
      const double size = realOption(*data.style, Opt::kPlanCenterlineSize);
      double s = 1.0;
      // Option 3 stops at the first test and never asks for the scale, so its factor remains 1.
      if (option == 2 && !PnvStyleScale::getDrawingScale(data.entity->database(), s)) s = 1.0;
      return size * s;
    }
    case 4: return realOption(*data.style, Opt::kPlanCenterlineSizePercent) * PnLandViewServices::getViewSize(&stream);
    default: return 0.0;
  }
}

PN_DEFINE_DISP_REP_FILING(PnDbDispRepPipe)
