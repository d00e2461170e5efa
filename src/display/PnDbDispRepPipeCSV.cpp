// PnDbDispRepPipeCSV.cpp — pipes in section views: crossings, stretched cuts, wall rectangles, end masks, crossing hatch.
#include "display/PnDbDispRepPipeCSV.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "display/PnDbDispRepStructureCSV.h"
#include "display/PnDispRepFiling.h"
#include "display/PnDisplayGate.h"
#include "display/PnDispRepTDataPipeCSV.h"
#include "display/PnDispRepTDataStructureCSV.h"
#include "display/PnSectionProfiles.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvProfile.h"
#include "ev/EvStreamOxad.h"
#include "land/PnLandSectionServices.h"
#include "land/PnLandViewServices.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvStyleScale.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

// Draws pipes in a section view. prepareDraw puts the pipe and the section frame into the record;
// draw then opens the style, works out the sizes, pushes the section transform, finds the
// crossings, and runs the masks, the cut outlines and the body hatch in that order. These steps
// share the record: crossingKind decides between stretched cross-sections and wall rectangles
// along the line, and later steps read the sizes, crossings and hatch options that earlier ones
// filled in. The masks and the transform are popped once the last step is done.
PN_DEFINE_DB_CLASS(PnDbDispRepPipeCSV, PnDbDispRep, L"PN_DISP_REP_PIPE_CSV", PnProxy::kObject, 25, 2063, -1)

namespace {

using Record = PnDispRepTDataPipeCSV;

// The hatch pattern kind of hatch properties that fill solid.
constexpr std::int32_t kSolidFillKind = 3;

// This point tolerance also serves drawCutOutlines as an angle tolerance in radians.
double tol() { return OxGeContext::gTol.equalPoint(); }

bool shown(const EvDisplayComponent* component) { return component != nullptr && component->isVisible(); }

// The nearest point of the segment (not extended) to the plan position of the point.
OxGePoint3d closestOnSegment(const OxGePoint2d& a, const OxGePoint2d& b, const OxGePoint3d& point) {
  const OxGeVector2d along = b - a;
  const double length2 = along.x * along.x + along.y * along.y;
  double t = 0.0;
  // A segment of no length keeps t at 0 and so gives its start point, which avoids a division by
  // zero.
  if (length2 > 0.0) t = ((point.x - a.x) * along.x + (point.y - a.y) * along.y) / length2;
  // For a segment from (0, 0) to (10, 0) and a point at x = 14, t is 1.4 and is cut to 1, so the
  // result is the end (10, 0) and not a point beyond it.
  t = std::clamp(t, 0.0, 1.0);
  return {a.x + along.x * t, a.y + along.y * t, 0.0};
}

// The closed loop of four segments through the corners, in order.
std::unique_ptr<EvPlanOutline> quadrilateral(const OxGePoint2d& p1, const OxGePoint2d& p2, const OxGePoint2d& p3,
                                             const OxGePoint2d& p4) {
  EvPlanRing ring;
  // The sides follow the order of the arguments, so callers must pass the corners going round the
  // loop; two swapped corners would make the sides cross.
  for (const OxGePoint2d& p : {p1, p2, p3, p4}) ring.appendVertex(p);
  auto outline = std::make_unique<EvPlanOutline>();
  outline->appendRing(std::move(ring));
  return outline;
}

// The section points of a pipe along the line: its ends' nearest points on the segment
// at their elevations; false when the view converts neither.
bool wallRunEnds(const Record& record, OxGePoint2d& s1, OxGePoint2d& s2) {
  OxGePoint3d start, end;
  record.entity->getStartPoint(start);
  record.entity->getEndPoint(end);
  // The projected points have z = 0, so the elevations of the pipe's ends go to getSectionPoint as
  // a separate argument.
  const OxGePoint3d p1 = closestOnSegment(record.sectionStartPlan, record.sectionEndPlan, start);
  const OxGePoint3d p2 = closestOnSegment(record.sectionStartPlan, record.sectionEndPlan, end);
  // Both conversions have to succeed. When the first fails the second is not tried, so s1 and s2
  // may be used only after a true result.
  return PnLandSectionServices::getSectionPoint(*record.drawContext, p1, start.z, s1) == Oxad::eOk &&
         PnLandSectionServices::getSectionPoint(*record.drawContext, p2, end.z, s2) == Oxad::eOk;
}

// Rebuilds the crossings from a two-vertex polyline of the section line. The old points are
// cleared first because drawCutOutlines may run this again on the same record, and the kind is set
// to kNoCrossing before the call so that it holds unless getCrossingPoints changes it.
void computeCrossings(Record& record) {
  record.crossingKind = Record::kNotComputed;
  record.crossings.clear();
  OxDbPolyline section;
  section.addVertexAt(0, record.sectionStartPlan);
  section.addVertexAt(1, record.sectionEndPlan);
  record.crossingKind = Record::kNoCrossing;
  record.entity->getCrossingPoints(section, record.crossings, record.crossingKind);
}

}  // namespace

PnDbDispRepPipeCSV::PnDbDispRepPipeCSV() : m_structures(std::make_unique<PnDbDispRepStructureCSV>()) {}
// Defined here and not in the header, because the unique_ptr member needs the complete structure
// class to delete it, and the header only declares that class.
PnDbDispRepPipeCSV::~PnDbDispRepPipeCSV() = default;

std::unique_ptr<EvDispRepTData> PnDbDispRepPipeCSV::createData() const { return std::make_unique<Record>(); }

bool PnDbDispRepPipeCSV::isVisibleInView(const EvStreamOxad& stream, const OxDbEntity* entity) {
  return PnDbDispRepStructureCSV::isVisibleInView(stream, entity);
}

int PnDbDispRepPipeCSV::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = Record::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  const PnDbPipe* pipe = PnDbPipe::cast(stream.entity());
  // Stored before the null test, so an entity that is not a pipe also clears what the record held
  // from an earlier prepare, and draw then returns false.
  record->entity = pipe;
  if (pipe == nullptr) return kPrepareNothing;
  if (!PnSectionProfiles::readSectionFrame(stream, *record)) return kPrepareHidden;
  if (!PnDisplayGate::admits(stream, *pipe, pipe->getNetworkId(), PnDisplayGate::NetworkId::kOpenOnly))
    return kPrepareHidden;
  return kPrepareDraw;
}

bool PnDbDispRepPipeCSV::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  auto* record = Record::cast(&data);
  if (record == nullptr || record->entity == nullptr) return false;
  // Lets go of a style left from an earlier draw of this record before open writes a new pointer
  // over it.
  record->releaseStyle();
  if (PnDbPipeStyle::open(record->style, record->entity->getStyleId(), OxDb::kForRead) != Oxad::eOk) {
    // Nulled so that finishDraw, which calls releaseStyle again, does not work on a pointer from a
    // failed open.
    record->style = nullptr;
    return false;
  }
  // Has to be set before the steps below: they reach the stream through the record, and
  // computeSectionSizes returns 3 without it.
  record->drawContext = &stream;
  std::int32_t region = 0;
  // The record's region changes only when the style has the option; otherwise the value already in
  // the record stays.
  if (PnStyleOptionTable::readInt(*record->style, PnPipeStyleOption::kSectionCrossingHatch, region))
    record->crossingHatchRegion = region;
  // This way out comes before the transform is pushed, so only the style has to be released.
  if (computeSectionSizes(*record) != 0) {
    record->releaseStyle();
    return true;
  }
  stream.pushTransform(record->sectionTransform);
  // Must come before the masks and the body hatch, as both do nothing unless crossingKind is
  // kAlong.
  computeCrossings(*record);
  int masks = 0;
  pushStructureMasks(*record, masks);
  drawCutOutlines(*record);
  drawBodyHatch(*record);
  // Pops exactly as many masks as were pushed, and before the transform, in the reverse order of
  // pushing.
  for (int i = 0; i < masks; ++i) stream.popClipMask();
  stream.popTransform();
  record->releaseStyle();
  return true;
}

int PnDbDispRepPipeCSV::computeSectionSizes(Record& record) const {
  if (record.drawContext == nullptr || record.entity == nullptr || record.style == nullptr) return 3;
  namespace Opt = PnPipeStyleOption;
  const PnDbPipe& pipe = *record.entity;
  const PnDbPipeStyle& style = *record.style;
  // The part's own: half its heights, or its section offsets seen across the pipe.
  PnStyleOptionTable::WallOffsets sizes;
  // Offsets are signed from the pipe's axis, positive upwards: an inner height of 2 gives 1 and
  // -1.
  sizes.innerPositive = pipe.getInnerHeight() / 2, sizes.innerNegative = -sizes.innerPositive;
  sizes.outerPositive = pipe.getOuterHeight() / 2, sizes.outerNegative = -sizes.outerPositive;
  if (!pipe.getPartDefId().isNull())
    pipe.getSectionOffsets(OxGeVector3d::kXAxis, sizes.innerPositive, sizes.innerNegative, sizes.outerPositive,
                           sizes.outerNegative);
  // The end line spans the outer wall unless the style sizes it. This has to follow the part's
  // offsets, or the end line would keep the plain half heights.
  sizes.endPositive = sizes.outerPositive, sizes.endNegative = sizes.outerNegative;
  // sizes goes in with the part's own values and comes out with the style's choice applied, so it
  // must be complete before this call.
  PnStyleOptionTable::applyPartSizes(
      style,
      {{Opt::kSectionWallSizeType, Opt::kSectionWallSizeOptions, Opt::kSectionInnerDiameter,
        Opt::kSectionOuterDiameter, Opt::kSectionInnerDiameterPercent, Opt::kSectionOuterDiameterPercent},
       Opt::kSectionEndSizeType, Opt::kSectionEndSizeOptions, Opt::kSectionEndLineSize, Opt::kSectionEndLineSizePercent},
      PnvStyleScale::getEntityDrawingScale(&pipe, 0), PnLandViewServices::getViewSize(record.drawContext), sizes);
  record.sizes = sizes;
  // Region and alignment are reset before each is read, so a record used for several pipes does
  // not carry one pipe's options over to the next.
  record.bodyHatchRegion = 0;
  PnStyleOptionTable::readInt(style, Opt::kSectionHatch, record.bodyHatchRegion);
  record.alignBodyHatch = false;
  // Only a boolean attribute can turn the alignment on; one that is absent or of another kind
  // leaves it off.
  if (PnAttribute align(Opt::kSectionAlignHatchToPipe);
      style.getAttribute(align, nullptr) != 0 && align.kind() == PnAttribute::eBoolean)
    record.alignBodyHatch = align.intValue() != 0;
  // Both pointers are got from the open style; drawBodyHatch uses them before draw releases it.
  record.bodyHatchComponent = style.getDisplayComponent(kBodyHatch, PnDbStyle::kSectionView);
  record.bodyHatchProperties = style.getHatchComponent(kBodyHatchProperties, PnDbStyle::kSectionView);
  return 0;
}

int PnDbDispRepPipeCSV::pushStructureMasks(Record& record, int& count) {
  count = 0;
  // A pipe that the line merely crosses gets no masks, and count stays 0 for the pops in draw.
  if (record.crossingKind != Record::kAlong) return 0;
  if (record.drawContext == nullptr || record.entity == nullptr) return 3;
  PnDispRepTDataStructureCSV temporary;
  // The structure representation works on a record of its own type, so the context and the section
  // line are copied into a temporary one that all the structures of this pipe share.
  temporary.drawContext = record.drawContext;
  temporary.sectionStartPlan = record.sectionStartPlan;
  temporary.sectionEndPlan = record.sectionEndPlan;
  std::vector<OxDbObjectId> ids;
  if (record.entity->getConnectedPartIds(ids) != Oxad::eOk) return 0;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead, PnOpenedObject<PnDbStructure>::Typed{});
    if (!structure) continue;
    PnDbStructureStyle* style = nullptr;
    if (PnDbStructureStyle::open(style, structure->getStyleId(), OxDb::kForRead) != Oxad::eOk) continue;
    // Starts at 1 so that a style without the masking option still masks.
    std::int32_t masks = 1;
    std::int32_t option = 0;
    // A structure is passed over when its style turns masking off (0) or when its section view
    // option is kSolid, whatever the masking option says.
    const bool skip =
        (PnStyleOptionTable::readInt(*style, PnStructureStyleOption::kSectionMaskConnectedObjects, masks) &&
         masks == 0) ||
        (PnStyleOptionTable::readInt(*style, PnStructureStyleOption::kSectionViewOptionsEx, option) &&
         option == PnDbDispRepStructureCSV::kSolid);
    temporary.entity = structure.get();
    OxGePoint3d hit;
    double d = 0.0;
    // Only the result matters here: a structure without a placement in the section adds no mask.
    // The point and the distance are not used further.
    if (!skip && m_structures->getSectionPlacement(temporary, hit, d)) {
      std::unique_ptr<EvPlanOutline> outline;
      m_structures->buildSectionOutline(temporary, structure.get(), style, record.drawContext, outline);
      if (outline != nullptr) {
        // The stream takes over the mask it is given, so the rings go into an outline of their
        // own.
        auto mask = std::make_unique<EvPlanOutline>();
        mask->appendRings(*outline);
        record.drawContext->pushClipMask(std::move(mask));
        // Counted only after a push, since draw pops by this number.
        ++count;
      }
    }
    // Reached for skipped structures too: past the successful open the loop has no other way out,
    // so each opened style is closed.
    style->close();
  }
  return 0;
}

int PnDbDispRepPipeCSV::drawCutOutlines(Record& record) {
  if (record.drawContext == nullptr || record.entity == nullptr || record.style == nullptr) return 3;
  EvStreamOxad& stream = *record.drawContext;
  const PnDbPipeStyle& style = *record.style;
  const EvDisplayComponent* inner = style.getDisplayComponent(kInnerCut, PnDbStyle::kSectionView);
  const EvDisplayComponent* outer = style.getDisplayComponent(kOuterCut, PnDbStyle::kSectionView);
  const EvDisplayComponent* hatch = style.getDisplayComponent(kCrossingHatch, PnDbStyle::kSectionView);
  if (!shown(inner) && !shown(outer) && !shown(hatch)) return 0;
  // draw has already run computeCrossings; a kind of 0 or less has it run here, so the method can
  // also be called by itself.
  if (record.crossingKind <= 0) computeCrossings(record);
  const PnDbPipe& pipe = *record.entity;
  for (const OxGePoint3d& crossing : record.crossings) {
    std::unique_ptr<EvPlanOutline> innerShape;
    std::unique_ptr<EvPlanOutline> outerShape;
    if (record.crossingKind == Record::kCrossing) {
      OxGePoint2d at;
      // Only at.x is used from this point. The height comes from getSectionElevation below, which
      // is why the elevation passed is 0.
      if (PnLandSectionServices::getSectionPoint(stream, crossing, 0.0, at) != Oxad::eOk) continue;
      double param = 0.0;
      OxGeVector3d tangent;
      pipe.getParamAtPoint(crossing, param);
      pipe.getDirectionAt(param, tangent);
      // Dropping the slope makes the angle below one between plan directions, as the obliquity of
      // the cut needs.
      tangent.z = 0.0;
      double y = 0.0;
      if (PnLandSectionServices::getSectionElevation(stream, crossing.z, y) != Oxad::eOk) continue;
      const double a = record.sectionDirection.angleTo(tangent);
      // A section line along the pipe cuts no shape: the cut outlines of this draw end.
      if (std::fabs(a) <= tol() || std::fabs(std::numbers::pi - a) <= tol()) return 0;
      // The oblique cut widens the shape but keeps its height. At 90 degrees the factor is 1; at
      // 30 degrees it is 1 / 0.5 = 2, so a round pipe 1 wide shows as an ellipse 2 wide and 1
      // high. Angles near 0 and pi have left above, so the sine is not zero.
      const double stretch = 1.0 / std::sin(a);
      innerShape = PnSectionProfiles::stretched(pipe.getCrossSectionProfile().get(), stretch, 1.0);
      outerShape = PnSectionProfiles::stretched(pipe.getOuterCrossSectionProfile().get(), stretch, 1.0);
      if (innerShape) PnSectionProfiles::move(*innerShape, at.x, y);
      if (outerShape) PnSectionProfiles::move(*outerShape, at.x, y);
    } else if (record.crossingKind == Record::kAlong) {
      OxGePoint2d s1, s2;
      if (!wallRunEnds(record, s1, s2)) continue;
      // The offsets are added to y and not at right angles to the slope: with s1.y = 100 and
      // offsets 0.5 and -0.5, the start edge runs from 100.5 to 99.5.
      const auto wall = [&](double above, double below) {
        return quadrilateral({s1.x, s1.y + above}, {s2.x, s2.y + above}, {s2.x, s2.y + below},
                             {s1.x, s1.y + below});
      };
      innerShape = wall(record.sizes.innerPositive, record.sizes.innerNegative);
      outerShape = wall(record.sizes.outerPositive, record.sizes.outerNegative);
    } else {
      continue;
    }
    // restoreComponent follows only an applyComponent that returned true; the two must stay
    // paired.
    if (innerShape && stream.applyComponent(inner, kInnerCut)) {
      PnSectionProfiles::draw(stream, *innerShape);
      stream.restoreComponent();
    }
    if (outerShape && stream.applyComponent(outer, kOuterCut)) {
      PnSectionProfiles::draw(stream, *outerShape);
      stream.restoreComponent();
    }
    // The crossing hatch fills the inner shape, the outer one, or the wall between them.
    const EvPlanOutline* region = nullptr;
    // Declared outside the branches because region may point to it until the hatch is drawn.
    EvPlanOutline ring;
    if (record.crossingHatchRegion == 0) {
      region = innerShape.get();
    } else if (record.crossingHatchRegion == 1) {
      region = outerShape.get();
    } else if (innerShape) {
      // Without an inner shape this branch is not taken, region stays null and the crossing gets
      // no hatch.
      ring.appendRings(*innerShape);
      if (outerShape) ring.appendRings(*outerShape);
      region = &ring;
    }
    // The style's hatch properties only decide whether there is a hatch. Its pattern is the fixed
    // kHatchPattern, and it starts at the centre of the region's extents.
    if (region != nullptr && style.getHatchComponent(kCrossingHatchProperties, PnDbStyle::kSectionView) != nullptr &&
        stream.applyComponent(hatch, kCrossingHatch)) {
      stream.hatch(*region, PnSectionProfiles::extentsOf(*region).center(), PnSectionProfiles::kHatchPattern);
      stream.restoreComponent();
    }
  }
  return 0;
}

int PnDbDispRepPipeCSV::drawBodyHatch(Record& record) const {
  if (record.drawContext == nullptr || record.entity == nullptr || record.style == nullptr) return 3;
  const EvHatchComponent* properties = record.bodyHatchProperties;
  if (record.crossingKind != Record::kAlong || properties == nullptr || !shown(record.bodyHatchComponent)) return 0;
  EvStreamOxad& stream = *record.drawContext;
  const PnStyleOptionTable::WallOffsets& o = record.sizes;
  // A solid fill wins over any pattern name, and an empty name falls back to the same pattern as
  // the crossing hatch.
  const std::wstring pattern = properties->patternType() == kSolidFillKind ? std::wstring(L"SOLID")
                               : properties->patternName().empty()          ? std::wstring(PnSectionProfiles::kHatchPattern)
                                                                            : properties->patternName();
  for (std::size_t i = 0; i < record.crossings.size(); ++i) {
    OxGePoint2d start, end;
    if (!wallRunEnds(record, start, end)) continue;
    // The band between two offsets, as the four wall corners from start to end and back.
    const auto band = [&](double first, double second) {
      return std::array<OxGePoint2d, 4>{OxGePoint2d(start.x, start.y + first), OxGePoint2d(end.x, end.y + first),
                                        OxGePoint2d(end.x, end.y + second), OxGePoint2d(start.x, start.y + second)};
    };
    std::vector<std::array<OxGePoint2d, 4>> bands;
    switch (record.bodyHatchRegion) {
      case 0: bands.push_back(band(o.innerPositive, o.innerNegative)); break;
      case 1: bands.push_back(band(o.outerPositive, o.outerNegative)); break;
      default:
        // Two separate bands leave the bore open: with outer offsets 1 and -1 and inner 0.8 and
        // -0.8 they run from 1 to 0.8 and from -0.8 to -1.
        bands.push_back(band(o.outerPositive, o.innerPositive));
        bands.push_back(band(o.innerNegative, o.outerNegative));
    }
    EvPlanOutline region;
    // The bands go into one region, so both walls are hatched in one call with the same origin and
    // angle.
    for (const auto& corners : bands) region.appendRings(*quadrilateral(corners[0], corners[1], corners[2], corners[3]));
    // The pattern starts midway between the first band's first and third corners.
    const OxGePoint2d origin((bands[0][0].x + bands[0][2].x) / 2, (bands[0][0].y + bands[0][2].y) / 2);
    double angle = properties->angle();
    // A rise of 2 over a run of 20 adds atan2(2, 20), about 0.1 radians, to the style's own angle.
    if (record.alignBodyHatch) angle += std::atan2(end.y - start.y, end.x - start.x);
    if (!stream.applyComponent(record.bodyHatchComponent, kBodyHatch)) continue;
    stream.hatch(region, origin, pattern, angle);
    stream.restoreComponent();
  }
  return 0;
}

int PnDbDispRepPipeCSV::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (auto* record = Record::cast(&data)) {
    record->releaseStyle();
    // The record only borrows the pipe and the stream, so it must not point to them once the draw
    // is over.
    record->entity = nullptr;
    record->drawContext = nullptr;
  }
  return PnDbDispRep::finishDraw(stream, data);
}

PN_DEFINE_DISP_REP_FILING(PnDbDispRepPipeCSV)
