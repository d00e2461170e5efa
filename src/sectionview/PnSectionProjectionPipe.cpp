// PnSectionProjectionPipe.cpp — the regeneration of a section projection part and the projection of a pipe into a section view.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ev/EvClipMask.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvLayerTest.h"
#include "ev/EvProfile.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandSectionGraphItem.h"
#include "land/PnLandViewServices.h"
#include "ox/OxDbHatch.h"
#include "ox/OxDbProxyEntity.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvStyleScale.h"
#include "display/PnHatchLoops.h"
#include "profileview/PnProfileDrawingSupport.h"
#include "profileview/PnViewPartGeometry.h"
#include "sectionview/PnDbSectionProjectionNetworkPart.h"
#include "sectionview/PnImpSectionProjectionNetworkPart.h"
#include "sectionview/PnPipeProjectionRecord.h"
#include "sectionview/PnSectionCutComputation.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

using namespace pnprofile;
namespace Opt = PnPipeStyleOption;
using Imp = PnImpSectionProjectionNetworkPart;

namespace {

constexpr int kSectionViewKind = PnDbStyle::kSectionView;
// PnSectionProjectionStructure.cpp declares the same number for its own test. The two must stay
// equal: there the flag on a joined pipe's style stops a null structure from being drawn, and here
// it makes that pipe join its end line with its neighbours'. If they differed, a junction could be
// drawn twice or not at all.
constexpr std::uint32_t kJunctionFlag = 0x03045148;
constexpr std::uint32_t kMaskConnected = 0x03046134;
constexpr std::uint32_t kStructureViewOption = 0x0D04613B;

// The hatch options are taken only from these value kinds.
bool isHatchOptionKind(int kind) {
  // A kind outside this list makes readHatchOption leave the caller's value alone, so widening the
  // list changes which stored attributes can override the default in the record.
  switch (kind) {
    case 0x01: case 0x03: case 0x05: case 0x0A: case 0x0D: case 0x0F: case 0x10: case 0x11: case 0x12: return true;
    default: return false;
  }
}

// The value is an in-out argument: a missing attribute or a kind that isHatchOptionKind refuses
// leaves it as the caller set it. Callers therefore put the default in first and need no status
// back.
void readHatchOption(const IPnAttributeBin& bin, std::uint32_t id, std::int32_t& value) {
  PnAttribute attribute(id);
  if (bin.getAttribute(attribute, nullptr) == 0 || !isHatchOptionKind(attribute.kind())) return;
  value = static_cast<std::int32_t>(attribute.intValue());
}

// Views are section views or proxies standing for one; an id of any other class is not
// opened.
bool mayBeSectionView(const OxDbObjectId& id) {
  // The class is read from the id, so objects of other classes are turned down before they are
  // opened. An id without a class counts as no view.
  const OxRxClass* cls = id.objectClass();
  return cls != nullptr && (cls->isDerivedFrom(PnDbSectionView::desc()) || cls->isDerivedFrom(OxDbProxyEntity::desc()) ||
                            cls->isDerivedFrom(OxDbProxyObject::desc()));
}

OxGePoint2d raised(const OxGePoint2d& p, double dy) { return OxGePoint2d(p.x, p.y + dy); }

// A segment drawn as the host's 2D line: only when it is not degenerate.
void drawLine(EvStreamOxad& draw, const OxGePoint2d& a, const OxGePoint2d& b) { drawSegment(draw, a, b); }

// The index picks one drawable piece of the pipe (centreline, walls, end lines, hatch). The kind
// is fixed to the section view, so settings for other view kinds do not reach this drawing code.
const EvDisplayComponent* pipeComponent(const PnDbPipeStyle& style, int index) {
  return style.getDisplayComponent(index, kSectionViewKind);
}

// The drawing interface's visibility test of a component.
bool shownBy(EvStreamOxad& draw, const EvDisplayComponent* component, int index) {
  // The component is applied just to learn whether the drawing would accept it, and is restored at
  // once so that the test leaves no display state behind. The restore belongs to a successful
  // apply; a refused component returns before it.
  if (component == nullptr || !draw.applyComponent(component, index)) return false;
  draw.restoreComponent();
  return true;
}

// A 2D segment intersection within the host tolerance (end points count).
bool segmentsMeet(const OxGePoint2d& a, const OxGePoint2d& b, const OxGePoint2d& c, const OxGePoint2d& d) {
  // The one tolerance serves two measures: the cross products, which are areas, and the widening
  // of the boxes in onSegment, which is a length.
  const double tol = tolerance();
  const auto cross = [](const OxGePoint2d& o, const OxGePoint2d& p, const OxGePoint2d& q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  // This is a box test and says nothing about distance from the line, so it is meaningful only
  // once the matching cross product has shown r to be collinear with p and q.
  const auto onSegment = [tol](const OxGePoint2d& p, const OxGePoint2d& q, const OxGePoint2d& r) {
    return std::min(p.x, q.x) - tol <= r.x && r.x <= std::max(p.x, q.x) + tol && std::min(p.y, q.y) - tol <= r.y &&
           r.y <= std::max(p.y, q.y) + tol;
  };
  // Each value tells on which side of one segment an end of the other lies. For (0,0)-(2,2)
  // against (0,2)-(2,0) they are -4, 4, 4 and -4: both pairs change sign, so the segments cross.
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > tol && d2 < -tol) || (d1 < -tol && d2 > tol)) && ((d3 > tol && d4 < -tol) || (d3 < -tol && d4 > tol)))
    return true;
  // No proper crossing was found, so what remains is touching: an end that is collinear with the
  // other segment and within its box. Collinear segments that overlap are caught here too, as one
  // of their ends lies on the other.
  return (std::fabs(d1) <= tol && onSegment(c, d, a)) || (std::fabs(d2) <= tol && onSegment(c, d, b)) ||
         (std::fabs(d3) <= tol && onSegment(a, b, c)) || (std::fabs(d4) <= tol && onSegment(a, b, d));
}

EvPlanOutline outlineOf(const EvProfile& profile) {
  EvPlanOutline outline;
  for (int i = 0; i < profile.ringCount(); ++i) outline.appendRing(profile.ringAt(i));
  return outline;
}

}  // namespace

// --- Regeneration ----------------------------------------------------------------------------

OxDbObjectId Imp::effectiveStyleId(const PnDbSectionView& view, const OxDbObjectId& ownStyleId) const {
  // The override is looked up under the id of this projection part, not of the pipe or structure
  // it shows, so two projection parts of one network part can differ in style. Without an owner
  // object, without a record, or with the record's use flag off, the network part's own style
  // applies.
  const OxDbObject* self = ownerObject();
  if (PnLandPartStyleOverride record;
      self != nullptr && view.getStyleOverride(self->objectId(), record) && record.use)
    return record.styleId;
  return ownStyleId;
}

double Imp::projectionVerticalFactor(const PnDbSectionView& view) {
  // Without a view style the factor is 1.0; a negative one reads as 1.0, 0 stays 0.
  if (!PnOpenedObject<OxDbObject>(view.styleId(), OxDb::kForRead)) return 1.0;
  // The lower bound is minus the point tolerance, so a zero that came out slightly negative is
  // passed on and not turned into 1.0. A factor of 5 stays 5, and -2 becomes 1.0.
  const double factor = view.verticalFactor();
  return factor >= -OxGeContext::gTol.equalPoint() ? factor : 1.0;
}

Oxad::ErrorStatus Imp::regenerate(EvStreamOxad& draw, bool fill) const {
  // The ids are copied out and the network part is closed again before anything is drawn; the draw
  // methods open the same part by its id for themselves.
  std::vector<OxDbObjectId> viewIds;
  {
    const PnOpenedObject<PnDbNetworkPart> networkPart(m_networkPartId, OxDb::kForRead);
    if (networkPart) viewIds = networkPart->getSectionViewIds();
  }
  const bool structure = isStructure();
  // A part that answers as a structure is not asked whether it is a pipe, so at most one of the
  // two draw calls below runs for it.
  const bool pipe = !structure && isPipe();
  for (const OxDbObjectId& viewId : viewIds) {
    if (viewId.isNull() || !mayBeSectionView(viewId)) continue;
    // Remembers whether this view got a clip, so that popViewClip is called exactly when a push
    // took place. makeExtentsClipBoundary may give none, and an unpaired pop would disturb the
    // clips of whoever called.
    bool pushed = false;
    {
      // The view is open for reading only inside this block, for the checks and the clip. It is
      // closed before drawing starts, since both draw methods open it again by id.
      const PnOpenedObject<OxDbObject> object(viewId, OxDb::kForRead);
      if (!object) continue;
      // A proxy keeps the record of a view whose class is not loaded unread: it answers
      // none of a view's queries, so nothing is drawn in it.
      const PnDbSectionView* view = PnDbSectionView::cast(object.get());
      if (view == nullptr || EvLayerTest::isLayerHidden(*view, true)) continue;
      double low = 0.0, high = 0.0;
      // A view that cannot give an elevation range is passed over before any clip is pushed, so
      // this continue leaves nothing to undo.
      if (view->getElevationRange(low, high) != Oxad::eOk) continue;
      if (std::unique_ptr<EvClipMask> clip = makeExtentsClipBoundary(*view); clip != nullptr) {
        draw.pushViewClip(std::move(clip->profile));
        pushed = true;
      }
    }
    // The status of the pipe's draw call is dropped here: a view that fails does not keep the part
    // from being drawn in the views after it, and regenerate still returns eOk.
    if (structure) drawStructureProjection(draw, m_networkPartId, viewId, fill);
    if (pipe) drawPipeProjection(draw, m_networkPartId, viewId, fill);
    if (pushed) draw.popViewClip();
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus Imp::drawPipeProjection(EvStreamOxad& draw, const OxDbObjectId& pipeId, const OxDbObjectId& viewId,
                                          bool fill) const {
  // The objects opened here must outlive the record, which holds plain pointers to them. They stay
  // open until the method returns, after the last graph item has been drawn.
  const PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  const PnOpenedObject<PnDbSectionView> view(viewId, OxDb::kForRead);
  if (!pipe || !view) return Oxad::eInvalidInput;
  const PnOpenedObject<PnDbSampleLine> line(view->sampleLineId(), OxDb::kForRead);
  if (!line) return Oxad::eInvalidInput;
  // The view's override is resolved before the style is opened, so sizes, hatch options and
  // components all come from the same style.
  const PnOpenedObject<PnDbPipeStyle> style(effectiveStyleId(*view, pipe->getStyleId()), OxDb::kForRead);
  if (!style) return Oxad::eInvalidInput;
  PnPipeProjectionRecord record;
  record.draw = &draw;
  record.sampleLine = line.get();
  record.pipe = pipe.get();
  record.style = style.get();
  record.view = view.get();
  record.verticalFactor = projectionVerticalFactor(*view);
  record.fill = fill;
  // The projection parts of the view, kept by the view for every part of a drawing pass.
  record.projectedParts = &projectedPartsOf(*view);
  // The list is held in a local because record.graphItem points into it during each pass of the
  // loop.
  const std::vector<PnLandSectionGraphItem> graph = view->drawingGraph();
  for (const PnLandSectionGraphItem& item : graph) {
    record.graphItem = &item;
    // The sizes are read before the lines are computed, because the wall and end offsets they put
    // into the record decide how far each line lies above or below the centreline.
    if (readPipeSectionSizes(record) != Oxad::eOk) continue;
    if (computePipeProjectionLines(record) != Oxad::eOk) continue;
    int masks = 0;
    // The masks go on before any drawing of this graph item, so crossings, lines and hatch are all
    // hidden behind the connected structures. The hatch comes last since it fills between the line
    // ends computed above.
    pushStructureMasks(record, masks);
    bool crossed = false;
    drawPipeCrossings(record, crossed);
    drawPipeProjectionLines(record);
    drawPipeProjectionHatch(record);
    // Each mask pushed for this graph item is popped before the next one, whose masks are built
    // from its own item. A new early exit between the push and this loop would leave masks active
    // for later drawing.
    for (; masks > 0; --masks) draw.popClipMask();
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus Imp::readPipeSectionSizes(PnPipeProjectionRecord& record) const {
  if (record.draw == nullptr || record.pipe == nullptr || record.style == nullptr) return Oxad::eInvalidInput;
  const PnDbPipe& pipe = *record.pipe;
  const PnDbPipeStyle& style = *record.style;
  // The offsets go in with the record's present values and come back below. A pipe without a part
  // definition skips getSectionOffsets, so applyPartSizes then starts from what the record held.
  PnStyleOptionTable::WallOffsets offsets;
  offsets.innerPositive = record.innerUpper, offsets.innerNegative = record.innerLower;
  offsets.outerPositive = record.outerUpper, offsets.outerNegative = record.outerLower;
  offsets.endPositive = record.endUpper, offsets.endNegative = record.endLower;
  if (!pipe.getPartDefId().isNull())
    pipe.getSectionOffsets(OxGeVector3d::kXAxis, offsets.innerPositive, offsets.innerNegative, offsets.outerPositive,
                           offsets.outerNegative);
  // Two scales are needed: k comes from the pipe entity, s from the drawing being made.
  // applyPartSizes receives both and works on the offsets in place according to the style's size
  // options.
  const double k = PnvStyleScale::getEntityDrawingScale(&pipe, 0);
  const double s = PnLandViewServices::getDrawingScale(record.draw);
  // A plotted end line is split like one in drawing units: half its size at the drawing
  // scale, in the ratio of the outer offsets.
  PnStyleOptionTable::applyPartSizes(
      style,
      {{Opt::kSectionWallSizeType, Opt::kSectionWallSizeOptions, Opt::kSectionInnerDiameter, Opt::kSectionOuterDiameter,
        Opt::kSectionInnerDiameterPercent, Opt::kSectionOuterDiameterPercent},
       Opt::kSectionEndSizeType, Opt::kSectionEndSizeOptions, Opt::kSectionEndLineSize, Opt::kSectionEndLineSizePercent},
      k, s, offsets, true);
  record.innerUpper = offsets.innerPositive, record.innerLower = offsets.innerNegative;
  record.outerUpper = offsets.outerPositive, record.outerLower = offsets.outerNegative;
  record.endUpper = offsets.endPositive, record.endLower = offsets.endNegative;
  // Both options keep the record's value when the style has none of an accepted kind. The first
  // chooses what drawPipeProjectionHatch fills, the second what drawPipeCrossings fills.
  readHatchOption(style, Opt::kSectionHatch, record.hatchOption);
  readHatchOption(style, Opt::kSectionCrossingHatch, record.crossingHatchOption);
  record.hatchComponent = pipeComponent(style, kPipeWallHatch);
  // Entry 0 is the hatch along the projected pipe; drawPipeCrossings takes entry 1 for the cut
  // section. The pointer is borrowed from the style, which drawPipeProjection keeps open.
  record.hatchPattern = style.getHatchComponent(0, kSectionViewKind);
  boolOption(style, Opt::kSectionAlignHatchToPipe, record.alignHatch);
  // The member is changed only when the style yields the flag; otherwise the earlier answer
  // stands. drawPipeProjectionLines reads the member later, so this method has to run before it.
  bool junction = m_junction;
  if (boolOption(style, kJunctionFlag, junction)) m_junction = junction;
  return Oxad::eOk;
}

Oxad::ErrorStatus Imp::computePipeProjectionLines(PnPipeProjectionRecord& record) const {
  if (record.draw == nullptr || record.sampleLine == nullptr || record.view == nullptr || record.pipe == nullptr ||
      record.style == nullptr || record.graphItem == nullptr)
    return Oxad::eInvalidInput;
  const PnLandSectionGraphItem& item = *record.graphItem;
  OxGePoint3d p0, p1;
  double o0 = 0.0, o1 = 0.0, d0 = 0.0, d1 = 0.0;
  // A pipe the line cannot place keeps the points it had.
  if (record.pipe->getSampleLineEndPositions(record.sampleLine->objectId(), p0, p1, o0, o1, d0, d1) != Oxad::eOk)
    return Oxad::eOk;
  // Horizontally the pipe's ends go to their offsets from the sample line, vertically to the
  // elevations p0.z and p1.z. The distances d0 and d1 come with the same query and play no part in
  // the placing.
  const OxGePoint2d s = item.toViewPoint(o0, p0.z);
  const OxGePoint2d e = item.toViewPoint(o1, p1.z);
  // These are opposite corners of the graph's window: low offset with high elevation, and high
  // offset with low elevation. Lines are cut to this rectangle.
  const OxGePoint2d a = item.toViewPoint(item.offsetLow, item.elevationHigh);
  const OxGePoint2d b = item.toViewPoint(item.offsetHigh, item.elevationLow);
  const double f = record.verticalFactor;
  const auto line = [&](double offset, OxGePoint2d& from, OxGePoint2d& to) {
    from = raised(s, f * offset);
    to = raised(e, f * offset);
    clipSegmentToRectangle(a, b, from, to);
  };
  line(0.0, record.centreStart, record.centreEnd);
  line(record.outerUpper, record.outerUpperStart, record.outerUpperEnd);
  line(record.innerUpper, record.innerUpperStart, record.innerUpperEnd);
  line(record.outerLower, record.outerLowerStart, record.outerLowerEnd);
  line(record.innerLower, record.innerLowerStart, record.innerLowerEnd);
  // The end offsets run through the same clip as the walls. Only their end points are used later:
  // top and bottom at the start form one end line, top and bottom at the end the other.
  line(record.endLower, record.startEndBottom, record.endEndBottom);
  line(record.endUpper, record.startEndTop, record.endEndTop);
  return Oxad::eOk;
}

// --- Masks, crossings and hatch --------------------------------------------------------------

void Imp::collectProjectedParts(const std::vector<OxDbObjectId>& attached, ProjectedParts& parts) {
  // The map is emptied before filling, so calling this again for the same view does not mix old
  // entries with new ones.
  parts.clear();
  // The first projection part showing a network part is the one whose override counts.
  for (const OxDbObjectId& id : attached)
    if (const PnOpenedObject<PnDbSectionProjectionNetworkPart> part(id, OxDb::kForRead); part)
      parts.emplace(part->getNetworkPartId(), id);
}

const Imp::ProjectedParts& Imp::projectedPartsOf(const PnDbSectionView& view) {
  // The view receives the collecting function and hands back its map by reference. The record
  // stores a pointer to that map, so the view has to stay open for as long as the record is in
  // use.
  return view.partMap(&Imp::collectProjectedParts);
}

void Imp::pushStructureMasks(const PnPipeProjectionRecord& record, int& count) const {
  // The count is cleared before the first early return and raised only after a successful push, so
  // the caller can pop that many masks whichever way this method ends.
  count = 0;
  if (record.draw == nullptr || record.sampleLine == nullptr || record.view == nullptr || record.pipe == nullptr ||
      record.graphItem == nullptr)
    return;
  const ProjectedParts& shown =
      record.projectedParts != nullptr ? *record.projectedParts : projectedPartsOf(*record.view);
  std::vector<OxDbObjectId> connected;
  if (record.pipe->getConnectedPartIds(connected) != Oxad::eOk) return;
  for (const OxDbObjectId& partId : connected) {
    // Only structures that a projection part shows in this view may hide the pipe. The entry found
    // also names that projection part, whose id is the key to the structure's style override.
    const auto found = shown.find(partId);
    if (found == shown.end()) continue;
    const PnOpenedObject<PnDbStructure> structure(partId, OxDb::kForRead);
    if (!structure) continue;
    OxDbObjectId styleId = structure->getStyleId();
    if (PnLandPartStyleOverride record2; record.view->getStyleOverride(found->second, record2) && record2.use)
      styleId = record2.styleId;
    const PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForRead);
    if (!style) continue;
    bool mask = false;
    boolOption(*style, kMaskConnected, mask);
    // Both conditions must let the structure through: the style must ask for masking, and its view
    // option must not be 2. A style without the mask flag leaves it false and so gives no mask.
    if (intOption(*style, kStructureViewOption, 0) == 2 || !mask) continue;
    std::unique_ptr<EvPlanOutline> outline;
    if (makeStructureProjectionOutline(partId, *style, *record.sampleLine, *record.view, *record.graphItem,
                                       record.verticalFactor, false, outline, record.draw) != Oxad::eOk ||
        outline == nullptr)
      continue;
    // The outline passes to the draw here. With kHideInside, the parts of the pipe that lie within
    // the structure's outline disappear and the rest stays visible.
    record.draw->pushClipMask(std::move(outline), EvClipMask::kHideInside);
    ++count;
  }
}

bool Imp::crossingDirection(const PnDbPipe& pipe, const OxGePoint3d& crossing, OxGeVector3d& direction) {
  double param = 0.0;
  if (pipe.getParamAtPoint(crossing, param) != Oxad::eOk || pipe.getDirectionAt(param, direction) != Oxad::eOk)
    return false;
  // Height is dropped because the angle to the sample line is measured in plan: (3, 4, 5) becomes
  // (3, 4, 0). A vertical pipe has no plan direction left and yields false, so its crossing is
  // skipped.
  direction.z = 0.0;
  return !direction.isZeroLength();
}

void Imp::crossingStretch(double angle, double verticalFactor, double& across, double& up) {
  // A pipe cut at a slant shows a section widened by 1/sin of the plan angle: 1 at 90 degrees, 2
  // at 30 or 150. At 0 and 180 degrees the divisor is zero, so the caller has to exclude those
  // angles first, as drawPipeCrossings does.
  across = 1.0 / std::sin(angle);
  up = verticalFactor;
}

void Imp::drawPipeCrossings(const PnPipeProjectionRecord& record, bool& crossed) const {
  crossed = false;
  if (record.draw == nullptr || record.pipe == nullptr || record.style == nullptr || record.sampleLine == nullptr ||
      record.view == nullptr)
    return;
  EvStreamOxad& draw = *record.draw;
  const PnDbPipeStyle& style = *record.style;
  const EvDisplayComponent* c6 = pipeComponent(style, kCrossingInner);
  const EvDisplayComponent* c7 = pipeComponent(style, kCrossingOuter);
  const EvDisplayComponent* c8 = pipeComponent(style, kCrossingHatch);
  const bool show6 = shownBy(draw, c6, kCrossingInner), show7 = shownBy(draw, c7, kCrossingOuter);
  const bool show8 = shownBy(draw, c8, kCrossingHatch);
  // With none of the three components shown, the method stops before the intersection with the
  // sample line is computed.
  if (!show6 && !show7 && !show8) return;
  std::vector<OxGePoint3d> points;
  std::uint32_t kind = 0;
  if (pnSectionPipeCrossings(*record.sampleLine, *record.pipe, points, kind) != Oxad::eOk || points.empty()) return;
  crossed = true;
  const double tol = tolerance();
  // Each crossing stands alone: one that cannot be projected, given a direction or converted to
  // the view is skipped, and the others are still drawn.
  for (const OxGePoint3d& q : points) {
    OxGePoint3d foot;
    double offset = 0.0;
    OxGeVector3d u;
    if (record.sampleLine->projectPoint(q, foot, offset, u) != Oxad::eOk) continue;
    // The pipe's own direction where it crosses: a curved pipe's tangent, not its chord.
    OxGeVector3d along;
    if (!crossingDirection(*record.pipe, q, along)) continue;
    double x = 0.0, y = 0.0;
    bool ok = false;
    if (record.view->convertToView(0.0, offset, q.z, x, y, ok) != Oxad::eOk || !ok) continue;
    // The line's direction is flattened like the pipe's, so that the angle is a pure plan angle. A
    // leftover height would enlarge it and distort the widening.
    u.z = 0.0;
    const double a = u.angleTo(along);
    // Where the pipe runs along the sample line, in either sense, its section would stretch
    // without limit. Such points draw no section.
    if (std::fabs(a) <= tol || std::fabs(std::numbers::pi - a) <= tol) continue;
    std::unique_ptr<EvProfile> innerProfile = record.pipe->getCrossSectionProfile();
    std::unique_ptr<EvProfile> outerProfile = record.pipe->getOuterCrossSectionProfile();
    bool clipped = false;
    if (record.graphItem != nullptr)
      if (std::unique_ptr<EvClipMask> clip = makeExtentsRectangle(*record.graphItem); clip != nullptr) {
        // From this push to the pop at the end of the loop body there is no continue or return;
        // one added in between would leave the clip on for everything drawn afterwards.
        draw.pushClipMask(std::move(clip->profile), clip->mode);
        clipped = true;
      }
    double across = 1.0, up = 1.0;
    crossingStretch(a, record.verticalFactor, across, up);
    const auto placed = [&](const EvProfile& profile) {
      // The profile is stretched in its own coordinates and moved to (x, y) afterwards. The other
      // order would apply the stretch to the view position as well.
      EvPlanOutline outline = stretchedOutline(outlineOf(profile), across, up);
      outline.transformBy(OxGeMatrix2d::translation(OxGeVector2d(x, y)));
      return outline;
    };
    std::unique_ptr<EvPlanOutline> inner, outer;
    if (innerProfile) inner = std::make_unique<EvPlanOutline>(placed(*innerProfile));
    if (outerProfile) outer = std::make_unique<EvPlanOutline>(placed(*outerProfile));
    if (inner && show6)
      if (const ComponentScope scope(draw, c6, kCrossingInner); scope) drawOutline(draw, *inner);
    if (outer && show7)
      if (const ComponentScope scope(draw, c7, kCrossingOuter); scope) drawOutline(draw, *outer);
    if (record.fill && show8) {
      EvPlanOutline region;
      bool have = false;
      // Option 0 fills the inner outline and option 1 the outer. Other values collect the rings of
      // both in one region, or the inner alone if there is no outer. If the outline an option
      // needs is missing, have stays false and no hatch is drawn.
      if (record.crossingHatchOption == 0 && inner) region = *inner, have = true;
      else if (record.crossingHatchOption == 1 && outer) region = *outer, have = true;
      else if (record.crossingHatchOption != 0 && record.crossingHatchOption != 1 && inner) {
        region = *inner;
        if (outer) region.appendRings(*outer);
        have = true;
      }
      const EvHatchComponent* pattern = style.getHatchComponent(1, kSectionViewKind);
      if (have && pattern != nullptr)
        if (const ComponentScope scope(draw, c8, kCrossingHatch); scope)
          draw.hatch(region, OxGePoint2d(x, y),
                     pattern->patternType() == 3 ? std::wstring(L"SOLID") : pattern->patternName(), pattern->angle());
    }
    if (clipped) draw.popClipMask();
  }
}

Oxad::ErrorStatus Imp::drawPipeProjectionHatch(const PnPipeProjectionRecord& record) const {
  if (record.draw == nullptr) return Oxad::eInvalidInput;
  EvStreamOxad& draw = *record.draw;
  // Tested before any loop is built, so a hidden wall hatch, or a drawing that skips hatches,
  // costs no hatch evaluation.
  if ((record.hatchComponent != nullptr && !record.hatchComponent->isVisible()) || draw.skipsHatches())
    return Oxad::eOk;
  OxDbHatch hatch;
  // The corners must come in order round the shape. The calls below go along one wall from start
  // to end and back along the other; swapping two corners would fold the quadrilateral over
  // itself.
  const auto loop = [&](const OxGePoint2d& p1, const OxGePoint2d& p2, const OxGePoint2d& p3, const OxGePoint2d& p4) {
    return appendQuadrilateralHatchLoop(hatch, p1, p2, p3, p4) == Oxad::eOk;
  };
  const PnPipeProjectionRecord& r = record;
  // Option 0 fills between the inner walls, option 1 between the outer walls. Other values fill
  // the pipe wall itself as two separate loops, one between the upper pair of walls and one
  // between the lower pair.
  switch (record.hatchOption) {
    case 0:
      if (!loop(r.innerUpperStart, r.innerUpperEnd, r.innerLowerEnd, r.innerLowerStart)) return Oxad::eOk;
      break;
    case 1:
      if (!loop(r.outerUpperStart, r.outerUpperEnd, r.outerLowerEnd, r.outerLowerStart)) return Oxad::eOk;
      break;
    default:
      if (!loop(r.outerUpperStart, r.outerUpperEnd, r.innerUpperEnd, r.innerUpperStart) ||
          !loop(r.innerLowerStart, r.innerLowerEnd, r.outerLowerEnd, r.outerLowerStart))
        return Oxad::eOk;
      break;
  }
  hatch.setNormal(draw.viewDirection());
  hatch.setElevation(0.0);
  if (record.hatchPattern != nullptr && record.hatchComponent != nullptr) {
    const EvHatchComponent& entry = *record.hatchPattern;
    hatch.setPatternScale(entry.scale());
    double angle = entry.angle();
    if (record.alignHatch) {
      // The slope is taken from the centreline as placed and clipped in the view, so it includes
      // the vertical factor. A centreline from (0, 0) to (10, 10) adds 45 degrees to the pattern's
      // own angle.
      const OxGeVector2d run = record.centreEnd - record.centreStart;
      angle += std::atan2(run.y, run.x);
    }
    hatch.setPatternAngle(angle);
    hatch.setHatchStyle(OxDbHatch::kNormal);
    setHatchPattern(hatch, entry);
  }
  // Normal, elevation, loops and pattern have to be set before this call, which works the hatch
  // out from them. If it fails the hatch is left out, and the lines already drawn stand.
  if (hatch.evaluateHatch() != Oxad::eOk) return Oxad::eOk;
  if (const ComponentScope scope(draw, record.hatchComponent, kPipeWallHatch); scope) draw.drawEntity(hatch);
  return Oxad::eOk;
}

// --- The projected pipe's lines --------------------------------------------------------------

void Imp::drawPipeProjectionLines(const PnPipeProjectionRecord& record) const {
  if (record.draw == nullptr || record.style == nullptr) return;
  EvStreamOxad& draw = *record.draw;
  const PnDbPipeStyle& style = *record.style;
  const PnPipeProjectionRecord& r = record;
  if (const EvDisplayComponent* c = pipeComponent(style, kCentreline); c != nullptr)
    if (const ComponentScope scope(draw, c, kCentreline); scope) drawLine(draw, r.centreStart, r.centreEnd);
  if (const EvDisplayComponent* c = pipeComponent(style, kOuterWalls); c != nullptr)
    if (const ComponentScope scope(draw, c, kOuterWalls); scope) {
      drawLine(draw, r.outerUpperStart, r.outerUpperEnd);
      drawLine(draw, r.outerLowerStart, r.outerLowerEnd);
    }
  const EvDisplayComponent* innerWalls = pipeComponent(style, kInnerWalls);
  if (innerWalls != nullptr)
    if (const ComponentScope scope(draw, innerWalls, kInnerWalls); scope) {
      drawLine(draw, r.innerUpperStart, r.innerUpperEnd);
      drawLine(draw, r.innerLowerStart, r.innerLowerEnd);
    }
  const EvDisplayComponent* endLines = pipeComponent(style, kEndLines);
  if (endLines == nullptr || !endLines->isVisible()) return;
  const ComponentScope scope(draw, endLines, kEndLines);
  // Without joining at junctions each end gets its own line between its top and bottom points,
  // whatever is connected there.
  if (!m_junction || record.pipe == nullptr) {
    drawPlainEndLine(record, 1);
    drawPlainEndLine(record, 2);
    return;
  }
  const bool innerShown = shownBy(draw, innerWalls, kInnerWalls);
  const double tol = tolerance();
  const OxDbObjectId selfId = record.pipe->objectId();
  for (int k = 1; k <= 2; ++k) {
    // Ends are numbered 1 for the start and 2 for the end. An end with no connection leaves the id
    // null, the structure does not open, and the plain end line is drawn.
    const OxDbObjectId atId = record.pipe->hasConnectionAt(k) ? record.pipe->getConnectedPartAt(k) : OxDbObjectId();
    const PnOpenedObject<PnDbStructure> structure(atId.isValid() ? atId : OxDbObjectId(), OxDb::kForRead);
    // Joining is for null structures with at least two pipes, this one and one more. With a real
    // structure at the end, or no second pipe, the end stays plain.
    int count = 0;
    if (!structure || !structure->isNullStructure() || structure->getConnectedPipeCount(0, count) != Oxad::eOk ||
        count < 2) {
      drawPlainEndLine(record, k);
      continue;
    }
    const OxGePoint2d top = k == 1 ? r.startEndTop : r.endEndTop;
    const OxGePoint2d bottom = k == 1 ? r.startEndBottom : r.endEndBottom;
    // These start at this pipe's own end and move outwards as neighbours reach higher or lower.
    // They are used after the loop, when no joined line was drawn.
    OxGePoint2d highest = top, lowest = bottom;
    bool drawn = false;
    for (int j = 1; j <= count; ++j) {
      const OxDbObjectId otherId = structure->getConnectedPartAt(j);
      if (otherId.isNull() || !otherId.isValid() || otherId == selfId) continue;
      const PnOpenedObject<PnDbPipe> other(otherId, OxDb::kForRead);
      if (!other) continue;
      // Finds which end of the other pipe meets this structure, so that its matching top and
      // bottom points are compared. A pipe that names the structure at neither end is skipped.
      int e = 0;
      if (other->getConnectedPartAt(1) == structure->objectId()) e = 1;
      else if (other->getConnectedPartAt(2) == structure->objectId()) e = 2;
      else continue;
      OxGePoint2d startTop, startBottom, endTop, endBottom;
      if (getPipeOuterWallEnds(record, otherId, startTop, startBottom, endTop, endBottom) != Oxad::eOk) continue;
      const OxGePoint2d otherTop = e == 1 ? startTop : endTop;
      const OxGePoint2d otherBottom = e == 1 ? startBottom : endBottom;
      // The tolerance keeps neighbours of equal height from counting as higher or lower through
      // rounding, which would later draw very short lines.
      if (otherTop.y > highest.y + tol) highest = otherTop;
      if (otherBottom.y < lowest.y - tol) lowest = otherBottom;
      OxGeLineSeg2d joined;
      if (joinEndLines(k, e, OxGeLineSeg2d(r.startEndTop, r.startEndBottom), OxGeLineSeg2d(r.endEndTop, r.endEndBottom),
                       OxGeLineSeg2d(startTop, startBottom), OxGeLineSeg2d(endTop, endBottom), joined)) {
        drawLine(draw, joined.startPoint(), joined.endPoint());
        drawn = true;
      }
    }
    if (drawn) continue;
    // If no walls crossed, a step between pipes of different height is closed from the farthest
    // neighbour's wall to this pipe. With this top at 10 and the highest neighbour at 12, the line
    // runs from 12 to 10, or on to the inner wall's end when inner walls are shown.
    if (highest.y > top.y + tol)
      drawLine(draw, highest, innerShown ? (k == 1 ? r.innerUpperStart : r.innerUpperEnd) : top);
    if (lowest.y < bottom.y - tol)
      drawLine(draw, innerShown ? (k == 1 ? r.innerLowerStart : r.innerLowerEnd) : bottom, lowest);
  }
}

void Imp::drawPlainEndLine(const PnPipeProjectionRecord& record, int end) const {
  if (record.draw == nullptr) return;
  if (end == 1) drawLine(*record.draw, record.startEndBottom, record.startEndTop);
  if (end == 2) drawLine(*record.draw, record.endEndBottom, record.endEndTop);
}

// Works out where a neighbour's outer walls end in this graph item, so that
// drawPipeProjectionLines can compare them with its own pipe. An error means that the neighbour
// cannot be placed, and the caller passes it over.
Oxad::ErrorStatus Imp::getPipeOuterWallEnds(const PnPipeProjectionRecord& record, const OxDbObjectId& pipeId,
                                            OxGePoint2d& startTop, OxGePoint2d& startBottom, OxGePoint2d& endTop,
                                            OxGePoint2d& endBottom) const {
  if (!pipeId.isValid() || record.sampleLine == nullptr || record.graphItem == nullptr) return Oxad::eInvalidInput;
  const PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  if (!pipe) return Oxad::eInvalidInput;
  OxGePoint3d p0, p1;
  double o0 = 0.0, o1 = 0.0, d0 = 0.0, d1 = 0.0;
  if (pipe->getSampleLineEndPositions(record.sampleLine->objectId(), p0, p1, o0, o1, d0, d1) != Oxad::eOk)
    return Oxad::eInvalidInput;
  const OxGePoint2d s = record.graphItem->toViewPoint(o0, p0.z);
  const OxGePoint2d e = record.graphItem->toViewPoint(o1, p1.z);
  // The neighbour's walls come from its own outer size, not from its style, and are not clipped to
  // the graph. A diameter of 0.6 at a vertical factor of 2 puts them 0.6 above and below its
  // centreline.
  const double r = pipe->getOuterDiameterOrWidth() / 2.0 * record.verticalFactor;
  startTop = raised(s, r), startBottom = raised(s, -r);
  endTop = raised(e, r), endBottom = raised(e, -r);
  return Oxad::eOk;
}

// Segments a and b are this pipe's start and end lines, c and d the other's, each directed from
// top to bottom. The ends k and e tell which of them lie at the junction. The result is true only
// when a line is to be drawn.
bool Imp::joinEndLines(int k, int e, const OxGeLineSeg2d& a, const OxGeLineSeg2d& b, const OxGeLineSeg2d& c,
                       const OxGeLineSeg2d& d, OxGeLineSeg2d& segment) {
  if ((k != 1 && k != 2) || (e != 1 && e != 2)) return false;
  // This pipe's top and bottom walls and the other's, each from its start end to its end end.
  const bool i1 = segmentsMeet(a.startPoint(), b.startPoint(), c.endPoint(), d.endPoint());
  const bool i2 = segmentsMeet(a.endPoint(), b.endPoint(), c.startPoint(), d.startPoint());
  const OxGeLineSeg2d& own = k == 1 ? a : b;
  const OxGeLineSeg2d& other = e == 1 ? c : d;
  // Both walls crossing keeps this pipe's own end line. Neither crossing returns false, and the
  // segment, though set, is not meant for drawing; the caller then tries its other way of closing
  // the end.
  if (i1 == i2) {
    segment = own;
    return i1;
  }
  // With one crossing, the line covers just the overlap at the junction. If this pipe's walls lie
  // at 1 and 0 and the other starts at 0.5 and -0.5 and falls away, only its top wall crosses this
  // bottom wall, and the line runs from 0.5 to 0.
  if (i2) segment.set(other.startPoint(), own.endPoint());
  else segment.set(own.startPoint(), other.endPoint());
  return true;
}
