// PnPipeProfileLines.cpp — a pipe in one profile view: options, sizes, the item's lines, end lines and joints at null structures.
#include <algorithm>
#include <cmath>
#include <vector>

#include "land/PnDbAlignment.h"
#include "land/PnLandProfileViewServices.h"
#include "land/PnLandViewServices.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvStyleScale.h"
#include "profileview/PnImpGraphProfileNetworkPart.h"
#include "profileview/PnProfileDrawingSupport.h"
#include "profileview/PnProfilePartDrawing.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnPipeStyleOptionIds.h"

using namespace pnprofile;
namespace Opt = PnPipeStyleOption;

namespace {

// The style a view draws a part with: the part's own, or the view's override for it.
OxDbObjectId effectiveStyleId(const PnDbProfileView& view, const OxDbObjectId& profilePartId,
                              const OxDbObjectId& ownStyleId) {
  // An override record that exists but is not marked for use falls through to the part's own
  // style.
  if (PnLandPartStyleOverride record; view.getStyleOverride(profilePartId, record) && record.use) return record.styleId;
  return ownStyleId;
}

// A negative dy moves the point down, which is how the negative wall and end sizes reach the lower
// side.
OxGePoint2d up(const OxGePoint2d& p, double dy) { return OxGePoint2d(p.x, p.y + dy); }

// A piece [low, high] of a vertical end line, by its y values.
struct Piece {
  // Low must not exceed high; the code that makes pieces orders the two values first.
  double low;
  double high;
};

// The pieces that stay of `pieces` once [bottom, top] is taken out.
std::vector<Piece> subtractSpan(const std::vector<Piece>& pieces, double bottom, double top) {
  const double tol = tolerance();
  std::vector<Piece> kept;
  for (const Piece& p : pieces) {
    // The tolerance widens the removed span here, so a piece that sticks out by less than it
    // vanishes instead of leaving a sliver.
    if (p.low >= bottom - tol && p.high <= top + tol) continue;  // wholly inside
    if (p.high <= bottom + tol || p.low >= top - tol) {          // wholly outside
      kept.push_back(p);
      continue;
    }
    // A span inside a piece leaves two pieces: taking [3, 6] out of [0, 10] gives [0, 3] and [6,
    // 10]. A span that overlaps one end leaves just one of them.
    if (p.low < bottom - tol) kept.push_back({p.low, bottom});
    if (p.high > top + tol) kept.push_back({top, p.high});
  }
  return kept;
}

}  // namespace

// Draws one pipe in each graph item of the view. A single record carries the data through the
// steps: options first, then geometry from those sizes, then the masks, then the drawing that
// reads both.
Oxad::ErrorStatus PnProfilePartDrawing::drawPipeInProfile(const OxDbObjectId& pipeId, const OxDbObjectId& viewId,
                                                          bool fill) {
  // The opened objects live until the function returns, because the record holds plain pointers to
  // them and does not own them.
  const PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  const PnOpenedObject<PnDbProfileView> view(viewId, OxDb::kForRead);
  if (!pipe || !view) return Oxad::eInvalidInput;
  const PnOpenedObject<PnDbAlignment> alignment(view->alignmentId(), OxDb::kForRead);
  if (!alignment) return Oxad::eInvalidInput;
  const PnOpenedObject<PnDbPipeStyle> style(effectiveStyleId(*view, m_profilePartId, pipe->getStyleId()),
                                            OxDb::kForRead);
  if (!style) return Oxad::eInvalidInput;
  PnPipeProfileDrawRecord record;
  record.drawContext = &m_stream;
  record.alignment = alignment.get();
  record.pipe = pipe.get();
  record.style = style.get();
  record.profileView = view.get();
  readViewStyle(*view, record.verticalExaggeration, record.rightToLeft);
  record.fill = fill;
  const std::vector<PnLandGraphItem> items = PnLandProfileViewServices::graphItems(*view);
  for (const PnLandGraphItem& item : items) {
    // Points into items, which must therefore stay unchanged while the loop runs.
    record.graphItem = &item;
    // Must run before the geometry step, which multiplies the wall and end sizes read here.
    readPipeProfileOptions(record);
    // This exit comes before any mask is pushed, so skipping the item leaves the clip stack
    // balanced.
    if (computePipeProfileGeometry(record) != Oxad::eOk) continue;
    std::unique_ptr<EvPlanOutline> combined;
    int masks = 0;
    // The masks go on before anything is drawn, so they cover the crossing sections, the hatch and
    // the lines alike. The hatch also gets combined, for fills that the masks do not cut.
    pushStructureMasks(record, combined, masks);
    bool crossings = false;
    drawCrossingPipe(record, crossings);
    // The hatch is drawn ahead of the wall, centre and end lines, so those lines are not painted
    // over by a fill.
    drawPipeProfileHatch(record, combined.get());
    drawPipeProfileLines(record);
    drawPipeGradeLines(record);
    combined.reset();
    // Takes off exactly the masks pushed for this item, so the next item starts with the clip
    // stack as it was.
    for (; masks > 0; --masks) m_stream.popClipMask();
  }
  return Oxad::eOk;
}

// Fills the record's sizes and hatch settings from the part and its style, and also sets the
// member m_nullStructureJoints. Sizes are signed distances from the centre line, positive above
// and negative below, still without vertical exaggeration.
void PnProfilePartDrawing::readPipeProfileOptions(PnPipeProfileDrawRecord& record) {
  if (record.drawContext == nullptr || record.pipe == nullptr || record.style == nullptr) return;
  const PnDbPipe& pipe = *record.pipe;
  const PnDbPipeStyle& style = *record.style;
  // Without a part definition there is no section to measure, and the sizes stay as the record had
  // them.
  if (!pipe.getPartDefId().isNull())
    pipe.getSectionOffsets(OxGeVector3d::kXAxis, record.innerPositive, record.innerNegative, record.outerPositive,
                           record.outerNegative);
  const double s = PnvStyleScale::getEntityDrawingScale(&pipe, 0);
  const double v = PnLandViewServices::getViewSize(record.drawContext);
  const double c = realOption(style, Opt::kProfileEndLineSize);
  double inner = 0.0, outer = 0.0;
  if (PnStyleOptionTable::readWallHalfSizes(style,
                                            {Opt::kProfileWallSizeType, Opt::kProfileWallSizeOptions, Opt::kProfileInnerDiameter,
                                             Opt::kProfileOuterDiameter, Opt::kProfileInnerDiameterPercent,
                                             Opt::kProfileOuterDiameterPercent},
                                            s, v, inner, outer)) {
    // Wall sizes from the style replace the part's measured ones and are symmetric about the
    // centre line, while the measured offsets may differ above and below.
    record.innerPositive = inner, record.innerNegative = -inner;
    record.outerPositive = outer, record.outerNegative = -outer;
  }
  const std::int32_t endOptions = intOption(style, Opt::kProfileEndSizeOptions, -1);
  switch (intOption(style, Opt::kProfileEndSizeType, -1)) {
    case 0:
      // The end line reaches just from inner wall to inner wall; the next case extends it to the
      // outer walls.
      record.endExtentPositive = record.innerPositive, record.endExtentNegative = record.innerNegative;
      break;
    case 1:
      record.endExtentPositive = record.outerPositive, record.endExtentNegative = record.outerNegative;
      break;
    case 2: {
      const double both = std::fabs(record.outerNegative) + std::fabs(record.outerPositive);
      // Both outer sizes 0 give no ratio: the end line is then split evenly.
      const double r = both > tolerance() ? std::fabs(record.outerPositive) / both : 0.5;
      double length = 0.0;
      bool set = true;
      switch (endOptions) {
        // The three ways to size the line: scaled by the drawing scale (0.1 at a scale of 50 gives
        // 5), taken as it is, or as a fraction of half the view size (0.1 of a view size of 200
        // gives 10).
        case 0: length = c * s; break;
        case 1: length = c; break;
        case 2: length = realOption(style, Opt::kProfileEndLineSizePercent) * 0.5 * v; break;
        // An unknown size option leaves the end extents already in the record alone.
        default: set = false;
      }
      if (set) record.endExtentPositive = length * r, record.endExtentNegative = -(length * (1.0 - r));
      break;
    }
    default: break;
  }
  // The record's present value is passed as the fallback, so an unreadable option keeps it.
  record.hatchOption = intOption(style, Opt::kProfileHatch, record.hatchOption);
  record.crossingHatchOption = intOption(style, Opt::kProfileCrossingHatch, record.crossingHatchOption);
  record.hatchComponent = style.getDisplayComponent(kPipeHatch, PnDbStyle::kProfileView);
  record.hatchProperties = style.getHatchComponent(0, PnDbStyle::kProfileView);
  boolOption(style, Opt::kProfileAlignHatchToPipe, record.alignHatch);
  // Kept on the object and not in the record; drawPipeProfileLines reads it to choose between
  // plain end lines and joints. An option that is not boolean leaves the earlier value.
  boolOption(style, Opt::kProfileSwitch, m_nullStructureJoints);
}

// Turns the pipe's ends into drawing points for the item, sets the wall and end-line points above
// and below them, and clips each line to the item's rectangle. The hatch and line steps use these
// points without clipping them again.
Oxad::ErrorStatus PnProfilePartDrawing::computePipeProfileGeometry(PnPipeProfileDrawRecord& record) const {
  if (record.drawContext == nullptr || record.alignment == nullptr || record.profileView == nullptr ||
      record.pipe == nullptr || record.style == nullptr || record.graphItem == nullptr)
    return Oxad::eInvalidInput;
  const PnLandGraphItem& item = *record.graphItem;
  OxGePoint3d start, end;
  double startStation = 0.0, endStation = 0.0, startOffset = 0.0, endOffset = 0.0;
  if (record.pipe->getStationOffsets(record.alignment->objectId(), start, end, startStation, endStation, startOffset,
                                     endOffset) != Oxad::eOk)
    return Oxad::eOk;
  const double e = record.verticalExaggeration;
  // Station gives the horizontal position and the end's z the vertical one.
  const OxGePoint2d p0 = item.graph.toDrawingPoint(startStation, start.z);
  const OxGePoint2d p1 = item.graph.toDrawingPoint(endStation, end.z);
  OxGePoint2d a, b;
  PnLandProfileViewServices::itemCorners(item, a, b);
  record.centerStart = p0, record.centerEnd = p1;
  // Sizes are offset straight up or down, not square to the pipe, and multiplied by the
  // exaggeration: an outer size of 0.5 at an exaggeration of 10 lies 5 units above the centre
  // line.
  record.outerTopStart = up(p0, record.outerPositive * e), record.outerTopEnd = up(p1, record.outerPositive * e);
  record.innerTopStart = up(p0, record.innerPositive * e), record.innerTopEnd = up(p1, record.innerPositive * e);
  record.outerBottomStart = up(p0, record.outerNegative * e);
  record.outerBottomEnd = up(p1, record.outerNegative * e);
  record.innerBottomStart = up(p0, record.innerNegative * e);
  record.innerBottomEnd = up(p1, record.innerNegative * e);
  record.startEndLineLower = up(p0, record.endExtentNegative * e);
  record.startEndLineUpper = up(p0, record.endExtentPositive * e);
  record.endEndLineLower = up(p1, record.endExtentNegative * e);
  record.endEndLineUpper = up(p1, record.endExtentPositive * e);
  // Each line is clipped by itself, after all offsets are taken from the unclipped ends.
  // Offsetting from a clipped centre line instead would bend the walls of a sloping pipe away from
  // their true course.
  clipSegmentToRectangle(a, b, record.centerStart, record.centerEnd);
  clipSegmentToRectangle(a, b, record.outerTopStart, record.outerTopEnd);
  clipSegmentToRectangle(a, b, record.innerTopStart, record.innerTopEnd);
  clipSegmentToRectangle(a, b, record.outerBottomStart, record.outerBottomEnd);
  clipSegmentToRectangle(a, b, record.innerBottomStart, record.innerBottomEnd);
  clipSegmentToRectangle(a, b, record.startEndLineUpper, record.startEndLineLower);
  // The end lines are clipped too, so their x values, which drawNullStructureJoint later uses as
  // joint and far end, are the clipped ones.
  clipSegmentToRectangle(a, b, record.endEndLineUpper, record.endEndLineLower);
  return Oxad::eOk;
}

// Draws the centre line, outer walls and inner walls, each under its own component, and then the
// end lines. With joints switched on, each end is handled apart, since one end may meet a null
// structure and the other not.
void PnProfilePartDrawing::drawPipeProfileLines(const PnPipeProfileDrawRecord& record) const {
  if (record.drawContext == nullptr || record.style == nullptr) return;
  EvStreamOxad& stream = *record.drawContext;
  const PnDbPipeStyle& style = *record.style;
  const auto component = [&](int index) { return style.getDisplayComponent(index, PnDbStyle::kProfileView); };
  if (const EvDisplayComponent* c = component(kCenterline); componentShown(c))
    if (const ComponentScope scope(stream, c, kCenterline); scope) drawSegment(stream, record.centerStart, record.centerEnd);
  if (const EvDisplayComponent* c = component(kOuterWalls); componentShown(c))
    if (const ComponentScope scope(stream, c, kOuterWalls); scope) {
      drawSegment(stream, record.outerTopStart, record.outerTopEnd);
      drawSegment(stream, record.outerBottomStart, record.outerBottomEnd);
    }
  if (const EvDisplayComponent* c = component(kInnerWalls); componentShown(c))
    if (const ComponentScope scope(stream, c, kInnerWalls); scope) {
      drawSegment(stream, record.innerTopStart, record.innerTopEnd);
      drawSegment(stream, record.innerBottomStart, record.innerBottomEnd);
    }
  const EvDisplayComponent* endLines = component(kEndLines);
  if (!m_nullStructureJoints) {
    if (!componentShown(endLines)) return;
    if (const ComponentScope scope(stream, endLines, kEndLines); scope) {
      drawSegment(stream, record.startEndLineLower, record.startEndLineUpper);
      drawSegment(stream, record.endEndLineLower, record.endEndLineUpper);
    }
    return;
  }
  if (record.pipe == nullptr || endLines == nullptr) return;
  // Held over both ends, because the joint and end-line methods draw with whatever component is
  // applied and apply none themselves.
  const ComponentScope scope(stream, endLines, kEndLines);
  for (int end = 1; end <= 2; ++end) {
    // An end without a connection gives a null id, so no structure opens and the plain end line is
    // drawn.
    const OxDbObjectId partId = record.pipe->hasConnectionAt(end) ? record.pipe->getConnectedPartAt(end) : OxDbObjectId();
    const PnOpenedObject<PnDbStructure> structure(partId.isValid() ? partId : OxDbObjectId(), OxDb::kForRead);
    if (structure && structure->isNullStructure()) {
      // Needed here because drawNullStructureJoint does not check the end-line component, whereas
      // drawPipeEndLine does.
      if (!endLines->isVisible()) continue;
      int count = 0;
      structure->getConnectedPipeCount(0, count);
      // The count includes this pipe, so more than one means there is another pipe to join. If the
      // count cannot be read it stays 0 and the plain end line is drawn.
      if (count > 1)
        drawNullStructureJoint(record, *structure, end, count);
      else
        drawPipeEndLine(record, end);
      continue;
    }
    drawPipeEndLine(record, end);
  }
}

void PnProfilePartDrawing::drawPipeEndLine(const PnPipeProfileDrawRecord& record, int end) const {
  if (record.drawContext == nullptr || record.style == nullptr) return;
  // Tested again here, since the caller opens its component scope without checking that it was
  // applied.
  if (!componentShown(record.style->getDisplayComponent(kEndLines, PnDbStyle::kProfileView))) return;
  if (end == 1) drawSegment(*record.drawContext, record.startEndLineLower, record.startEndLineUpper);
  if (end == 2) drawSegment(*record.drawContext, record.endEndLineLower, record.endEndLineUpper);
}

// Draws the end line at a null structure without the stretch where pipes on the other side
// continue this one. It starts with the piece between this pipe's walls, takes out the height of
// each pipe opposite, and draws what is left. Equal pipes at the same height leave nothing between
// the walls, so they look continuous.
void PnProfilePartDrawing::drawNullStructureJoint(const PnPipeProfileDrawRecord& record,
                                                  const PnDbStructure& structure, int end, int connectedCount) const {
  if (record.drawContext == nullptr || record.style == nullptr || record.pipe == nullptr || (end != 1 && end != 2))
    return;
  // The joint is measured between the inner walls when they are shown, otherwise between the outer
  // ones.
  const bool inner = componentShown(record.style->getDisplayComponent(kInnerWalls, PnDbStyle::kProfileView));
  const bool atStart = end == 1;
  const OxGePoint2d upper = atStart ? record.startEndLineUpper : record.endEndLineUpper;
  const OxGePoint2d lower = atStart ? record.startEndLineLower : record.endEndLineLower;
  const OxGePoint2d top = atStart ? (inner ? record.innerTopStart : record.outerTopStart)
                                  : (inner ? record.innerTopEnd : record.outerTopEnd);
  const OxGePoint2d bottom = atStart ? (inner ? record.innerBottomStart : record.outerBottomStart)
                                     : (inner ? record.innerBottomEnd : record.outerBottomEnd);
  // The x of this pipe's other end, which tells on which side of the joint the pipe lies.
  const double farX = atStart ? record.endEndLineUpper.x : record.startEndLineUpper.x;
  const double jointX = upper.x;
  const double tol = tolerance();
  std::vector<Piece> pieces;
  // Ordered by value, as Piece requires. Walls that coincide give no piece, and the loop then has
  // nothing to cut.
  if (top.distanceTo(bottom) > tol) pieces.push_back({std::min(top.y, bottom.y), std::max(top.y, bottom.y)});
  PnLandProfileViewContext context = PnLandProfileViewContext::of(record.profileView);
  // The other pipes' end points must come out in this item's graph and with the same exaggeration,
  // or their heights could not be compared with the pieces.
  if (record.graphItem != nullptr) context.graph = record.graphItem->graph;
  context.verticalExaggeration = record.verticalExaggeration;
  const OxDbObjectId viewId = record.profileView != nullptr ? record.profileView->objectId() : OxDbObjectId();
  // Slots are numbered from 1. This pipe holds one of them and is skipped, as it would otherwise
  // cut away its own end line.
  for (int slot = 1; slot <= connectedCount; ++slot) {
    const OxDbObjectId otherId = structure.getConnectedPartAt(slot);
    if (!otherId.isValid() || otherId == record.pipe->objectId()) continue;
    const PnOpenedObject<PnDbPipe> other(otherId, OxDb::kForRead);
    if (!other) continue;
    const std::vector<OxDbObjectId> views = other->getProfileViewIds();
    if (std::find(views.begin(), views.end(), viewId) == views.end()) continue;
    OxGePoint2d startTop, startBottom, endTop, endBottom;
    if (PnNetworkUtils::getPipeProfileEndPoints(context, otherId, startTop, startBottom, endTop, endBottom) != Oxad::eOk)
      continue;
    double spanTop = 0.0, spanBottom = 0.0, otherFarX = 0.0;
    // Finds which end of the other pipe sits at this structure: that end gives the span to remove,
    // the opposite one the far x.
    if (other->getConnectedPartAt(1) == structure.objectId())
      spanTop = startTop.y, spanBottom = startBottom.y, otherFarX = endTop.x;
    else if (other->getConnectedPartAt(2) == structure.objectId())
      spanTop = endTop.y, spanBottom = endBottom.y, otherFarX = startTop.x;
    else
      continue;
    // A pipe leaving on the same side is no continuation and cuts nothing. With the joint at x 10
    // and this pipe's far end at 2, a pipe ending at 18 is cut out, one ending at 4 is not. The
    // tolerance counts a pipe with its far end at the joint as on either side.
    const bool bothRight = farX >= jointX - tol && otherFarX >= jointX - tol;
    const bool bothLeft = farX <= jointX + tol && otherFarX <= jointX + tol;
    if (bothRight || bothLeft) continue;
    // Each opposite pipe cuts what the earlier ones left. Walls at 100 and 110 against a pipe from
    // 102 to 108 leave [100, 102] and [108, 110], the step between the two sizes.
    pieces = subtractSpan(pieces, std::min(spanBottom, spanTop), std::max(spanBottom, spanTop));
  }
  EvStreamOxad& stream = *record.drawContext;
  for (const Piece& piece : pieces) drawSegment(stream, OxGePoint2d(jointX, piece.low), OxGePoint2d(jointX, piece.high));
  // The parts of the end line beyond the walls are drawn whatever was cut between them. When the
  // end line stops at the walls they have no length and drawSegment drops them.
  drawSegment(stream, upper, top);
  drawSegment(stream, bottom, lower);
}
