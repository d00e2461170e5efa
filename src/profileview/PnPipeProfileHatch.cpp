// PnPipeProfileHatch.cpp — structure masks at a pipe's ends, the pipe hatch between its walls, and crossing pipes as stretched sections.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "display/PnHatchLoops.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvProfile.h"
#include "land/PnDbAlignment.h"
#include "land/PnLandProfileViewServices.h"
#include "ox/OxDbHatch.h"
#include "ox/OxGeMatrix3d.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "profileview/PnProfileDrawingSupport.h"
#include "profileview/PnProfilePartDrawing.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"

using namespace pnprofile;

namespace {

// The hatch properties' pattern type of a solid fill.
constexpr std::int32_t kSolidFill = 3;

// A framework profile's rings as an outline (the two hold the same closed rings).
EvPlanOutline outlineOf(const EvProfile& profile) {
  EvPlanOutline outline;
  // The rings are copied one by one in their own order, so a section with several closed rings
  // keeps them separate, and a profile without rings gives an empty outline.
  for (int i = 0; i < profile.ringCount(); ++i) outline.appendRing(profile.ringAt(i));
  return outline;
}

}  // namespace

// Pushes one clip mask on the stream for each connected structure that passes the tests below, and
// gathers the same outlines in combined, which stays as passed in when no structure masks. The
// masks are still active on return, so the caller must pop exactly count of them once the pipe is
// drawn.
void PnProfilePartDrawing::pushStructureMasks(const PnPipeProfileDrawRecord& record,
                                              std::unique_ptr<EvPlanOutline>& combined, int& count) const {
  // Zeroed before the first return, so a caller that pops count masks pops none after an early
  // exit.
  count = 0;
  if (record.drawContext == nullptr || record.alignment == nullptr || record.profileView == nullptr ||
      record.pipe == nullptr || record.graphItem == nullptr)
    return;
  const OxDbObjectId viewId = record.profileView->objectId();
  std::vector<OxDbObjectId> connected;
  if (record.pipe->getConnectedPartIds(connected) != Oxad::eOk) return;
  for (const OxDbObjectId& id : connected) {
    // Shown in the view: the view lists the part's profile-view part, and the part the
    // view (the short list of the two, kept in step with the view's).
    OxDbObjectId profilePartId;
    bool shownHere = false;
    {
      // The part is opened first through its general type, just for its view data. The block ends
      // its scope before the same id is opened again as a structure.
      const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForRead);
      if (part) {
        profilePartId = part->getProfileViewPartId();
        const std::vector<OxDbObjectId> views = part->getProfileViewIds();
        shownHere = std::find(views.begin(), views.end(), viewId) != views.end();
      }
    }
    if (profilePartId.isNull() || !shownHere) continue;
    const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    // A connected part that does not open as a structure is passed over and adds no mask.
    if (!structure) continue;
    OxDbObjectId styleId = structure->getStyleId();
    // The override is looked up by the profile-view part's id, not the structure's own id, and
    // counts only when its use flag is set.
    if (PnLandPartStyleOverride over; record.profileView->getStyleOverride(profilePartId, over) && over.use)
      styleId = over.styleId;
    const PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForRead);
    if (!style) continue;
    bool masks = false;
    const bool maskRead = boolOption(*style, PnStructureStyleOption::kProfileMaskConnectedObjects, masks);
    // The fallback -1 differs from the solid case 2, so an option that cannot be read does not
    // rule the mask out here.
    const std::int32_t viewOption = intOption(*style, PnStructureStyleOption::kProfileViewOptions, -1);
    // A structure drawn as a solid masks nothing.
    if (viewOption == 2) continue;
    bool joint = false;
    nullStructureHasJointCleanup(*structure, joint);
    // Masking has to be switched on by an option that was really read. A structure reported as a
    // joint is left out whatever its style says.
    if (joint || !maskRead || !masks) continue;
    std::unique_ptr<EvPlanOutline> outline;
    if (buildStructureProfileOutline(id, *style, *record.alignment, *record.profileView, *record.graphItem,
                                     record.verticalExaggeration, record.rightToLeft, viewOption, outline) != Oxad::eOk ||
        outline == nullptr)
      continue;
    // The stream gets a copy because the outline itself is still needed for combined below. The
    // count rises right after the push to keep the two in step.
    record.drawContext->pushClipMask(outline->copy(), EvClipMask::kHideInside);
    ++count;
    if (combined == nullptr) combined = std::make_unique<EvPlanOutline>();
    combined->appendRings(*outline);
  }
}

// Builds the loops from the corner points that computePipeProfileGeometry left in the record, then
// sets the pattern, evaluates, and draws. Solid fills and line patterns part ways at the end,
// since the structure masks act on just one of them.
void PnProfilePartDrawing::drawPipeProfileHatch(const PnPipeProfileDrawRecord& record,
                                                const EvPlanOutline* combined) const {
  if (record.drawContext == nullptr) return;
  EvStreamOxad& stream = *record.drawContext;
  if (record.hatchComponent != nullptr && !record.hatchComponent->isVisible()) return;
  if (stream.skipsHatches()) return;
  OxDbHatch hatch;
  Oxad::ErrorStatus es = Oxad::eOk;
  switch (record.hatchOption) {
    case 0:
      // The corners run round the quadrilateral: along the top, down the end, back along the
      // bottom. Swapping two neighbours would make the sides cross.
      es = appendQuadrilateralHatchLoop(hatch, record.innerTopStart, record.innerTopEnd, record.innerBottomEnd,
                                        record.innerBottomStart);
      break;
    case 1:
      es = appendQuadrilateralHatchLoop(hatch, record.outerTopStart, record.outerTopEnd, record.outerBottomEnd,
                                        record.outerBottomStart);
      break;
    default:
      // Any other option hatches the pipe wall as two separate bands. With outer sizes of 0.6 and
      // -0.6, inner sizes of 0.5 and -0.5 and an exaggeration of 10, the bands lie 5 to 6 units
      // above the centre line and 5 to 6 below it, before clipping.
      es = appendQuadrilateralHatchLoop(hatch, record.outerTopStart, record.outerTopEnd, record.innerTopEnd,
                                        record.innerTopStart);
      if (es == Oxad::eOk)
        es = appendQuadrilateralHatchLoop(hatch, record.innerBottomStart, record.innerBottomEnd,
                                          record.outerBottomEnd, record.outerBottomStart);
  }
  if (es != Oxad::eOk) return;
  // A loop that encloses nothing (a pipe wholly outside the item, its lines moved onto
  // the item's side) is no hatch.
  const EvPlanOutline loops = hatchLoopOutline(hatch);
  // A single unusable ring drops the whole hatch, so with the two wall bands both must enclose
  // something.
  for (const EvPlanRing& ring : loops.rings())
    if (!ring.isUsable()) return;
  hatch.setNormal(stream.viewDirection());
  hatch.setElevation(0.0);
  // Starts at a value that is not the solid fill, so without hatch properties the hatch goes to
  // drawEntity at the end.
  std::int32_t type = -1;
  if (record.hatchProperties != nullptr && record.hatchComponent != nullptr) {
    const EvHatchComponent& properties = *record.hatchProperties;
    type = properties.patternType();
    hatch.setPatternScale(properties.scale());
    double angle = properties.angle();
    if (record.alignHatch) {
      const OxGePoint2d& s = record.centerStart;
      const OxGePoint2d& e = record.centerEnd;
      // The slope is taken from the centre line in drawing coordinates, so the pattern follows the
      // pipe as it appears in the view. A centre line from (0, 0) to (10, 10) adds a quarter of pi
      // to the style's angle.
      angle += std::atan2(e.y - s.y, e.x - s.x);
    }
    hatch.setPatternAngle(angle);
    hatch.setHatchStyle(OxDbHatch::kNormal);
    hatch.setColorIndex(record.hatchComponent->color().colorIndex());
    setHatchPattern(hatch, properties);
  }
  // Evaluation comes after the loops, plane, scale, angle and pattern are set, because it works
  // the hatch lines out from them.
  if (hatch.evaluateHatch() != Oxad::eOk) return;
  const ComponentScope scope(stream, record.hatchComponent, kPipeHatch);
  if (!scope) return;
  if (type == kSolidFill) {
    // A fill is not cut by the clip masks: the structures are taken out of it.
    EvPlanOutline region = loops;
    if (combined != nullptr && !combined->isEmpty())
      if (EvPlanOutline rest = loops.subtract(*combined, tolerance()); !rest.isEmpty()) region = std::move(rest);
    stream.fillWithHatch(region, OxGeMatrix3d::kIdentity, hatch);
    return;
  }
  stream.drawEntity(hatch);
}

// Draws the pipe's cross section at each point where it crosses the alignment, stretched for the
// crossing angle and the vertical exaggeration. A point that cannot be placed in the view is
// skipped without an error.
Oxad::ErrorStatus PnProfilePartDrawing::drawCrossingPipe(const PnPipeProfileDrawRecord& record, bool& found) const {
  found = false;
  if (record.drawContext == nullptr || record.pipe == nullptr || record.style == nullptr ||
      record.alignment == nullptr || record.profileView == nullptr || record.graphItem == nullptr)
    return Oxad::eOk;
  EvStreamOxad& stream = *record.drawContext;
  const PnDbPipeStyle& style = *record.style;
  const EvDisplayComponent* inner = style.getDisplayComponent(kCrossingInner, PnDbStyle::kProfileView);
  const EvDisplayComponent* outer = style.getDisplayComponent(kCrossingOuter, PnDbStyle::kProfileView);
  const EvDisplayComponent* hatch = style.getDisplayComponent(kCrossingHatch, PnDbStyle::kProfileView);
  if (!componentShown(inner) && !componentShown(outer) && !componentShown(hatch)) return Oxad::eOk;
  std::vector<OxGePoint3d> points;
  if (const Oxad::ErrorStatus es = record.pipe->getAlignmentCrossings(record.alignment->objectId(), 0, points);
      es != Oxad::eOk)
    return es;
  if (points.empty()) return Oxad::eOk;
  // Set as soon as the pipe has crossing points, so it can be true although each of them is
  // skipped below and nothing is drawn.
  found = true;
  const double tol = tolerance();
  for (const OxGePoint3d& point : points) {
    double station = 0.0, offset = 0.0;
    const Oxad::ErrorStatus stationStatus = record.alignment->getStationOffset(point.x, point.y, station, offset, 1e-6);
    double param = 0.0;
    OxGeVector3d d;
    if (record.pipe->getParamAtPoint(point, param) == Oxad::eOk) record.pipe->getDirectionAt(param, d);
    // Dropping z from both directions makes the angle a plan angle. A vertical pipe is left with
    // no length and is skipped by the zero-length test below.
    d.z = 0.0;
    if (stationStatus != Oxad::eOk) continue;
    OxGePoint2d at;
    bool inside = false;
    // The view must accept the station and elevation and also report the point as inside;
    // otherwise the section would land off the grid.
    if (record.profileView->stationElevationToPoint(station, point.z, at, &inside) != Oxad::eOk || !inside) continue;
    OxGePoint3d onAlignment;
    OxGeVector3d t;
    if (record.alignment->getPointAtStation(station, onAlignment, t) != Oxad::eOk) continue;
    t.z = 0.0;
    if (t.isZeroLength() || d.isZeroLength()) continue;
    double a = t.angleTo(d);
    // Both ends of the range are tested because the pipe may run with the alignment (angle near 0)
    // or against it (angle near pi).
    if (std::fabs(a) <= tol || std::fabs(std::numbers::pi - a) <= tol) break;  // along the alignment
    const std::unique_ptr<EvProfile> innerSection = record.pipe->getCrossSectionProfile();
    const std::unique_ptr<EvProfile> outerSection = record.pipe->getOuterCrossSectionProfile();
    const std::unique_ptr<EvClipMask> clip = makeExtentsRectangle(*record.graphItem);
    // Moving the profile out empties that member but leaves clip itself non-null, which is why the
    // test before popClipMask still works. The mask is pushed before the transform, so the item's
    // rectangle is not stretched with the section.
    if (clip != nullptr) stream.pushClipMask(std::move(clip->profile), clip->mode);
    // Folds the angle into the range up to a right angle, since the side the pipe comes from does
    // not matter: 150 degrees becomes 30.
    if (a > std::numbers::pi / 2.0) a = std::numbers::pi - a;
    double across = 1.0, upward = 1.0;
    crossingStretch(a, record.verticalExaggeration, across, upward);
    // The right-hand factor acts first: the section is stretched about its own origin and then
    // moved to the crossing point. In the other order the insertion point would be scaled as well.
    const OxGeMatrix3d placement = OxGeMatrix3d::translation(OxGeVector3d(at.x, at.y, 0.0)) *
                                   OxGeMatrix3d::scaling(across, upward, 1.0);
    stream.pushTransform(placement);
    if (innerSection != nullptr && componentShown(inner))
      if (const ComponentScope scope(stream, inner, kCrossingInner); scope) drawOutline(stream, outlineOf(*innerSection));
    if (outerSection != nullptr && componentShown(outer))
      if (const ComponentScope scope(stream, outer, kCrossingOuter); scope) drawOutline(stream, outlineOf(*outerSection));
    if (record.fill) {
      std::unique_ptr<EvPlanOutline> region;
      if (record.crossingHatchOption == 0 && innerSection != nullptr)
        region = std::make_unique<EvPlanOutline>(outlineOf(*innerSection));
      else if (record.crossingHatchOption == 1 && outerSection != nullptr)
        region = std::make_unique<EvPlanOutline>(outlineOf(*outerSection));
      else if (record.crossingHatchOption != 0 && record.crossingHatchOption != 1 && innerSection != nullptr &&
               outerSection != nullptr) {
        // Any option besides 0 and 1 needs both sections and puts their rings into one region. If
        // a needed section is absent, region stays null and no fill is drawn.
        region = std::make_unique<EvPlanOutline>(outlineOf(*innerSection));
        region->appendRings(outlineOf(*outerSection));
      }
      // Hatch component 1 belongs to the crossing section; the pipe's own hatch along its length
      // reads component 0.
      const EvHatchComponent* properties = style.getHatchComponent(1, PnDbStyle::kProfileView);
      if (region != nullptr && properties != nullptr && componentShown(hatch))
        if (const ComponentScope scope(stream, hatch, kCrossingHatch); scope)
          stream.fillWithHatch(*region, OxGeMatrix3d::kIdentity, *propertiesHatch(*properties, *hatch));
    }
    // Undone in reverse order of the pushes, transform first and then the clip. Both must be off
    // before the next crossing point is handled.
    stream.popTransform();
    if (clip != nullptr) stream.popClipMask();
  }
  return Oxad::eOk;
}
