// PnDbDispRepStructureCSV.cpp — structures in section views: placement, outline, symbol, solid, hatch and connected pipes.
#include "display/PnDbDispRepStructureCSV.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "display/PnDispRepFiling.h"
#include "display/PnDisplayGate.h"
#include "display/PnDispRepTDataStructureCSV.h"
#include "display/PnSectionProfiles.h"
#include "ev/EvCurveSet.h"
#include "ev/EvProfile.h"
#include "ev/EvStreamOxad.h"
#include "land/PnLandBlockOutline.h"
#include "land/PnLandSectionServices.h"
#include "land/PnLandViewServices.h"
#include "ox/OxCmColor.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartModelSlots.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvStyleScale.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

// Draws a structure into a section view, at the point where the section segment cuts the diagonal
// of its body block's extents. prepareDraw fills the record with the structure and the section
// frame and decides whether to draw; draw opens the style, finds the placement, builds the outline
// and emits picture, hatch and connected pipes under one section transform; finishDraw clears the
// record. The record carries all per-draw state between these steps, so the order matters: the
// insertion point needs the placement, and the hatch needs the outline. Measured block extents,
// symbol sizes and solid outlines live in member caches that last only while the database and its
// generations stay the same.
PN_DEFINE_DB_CLASS(PnDbDispRepStructureCSV, PnDbDispRep, L"PN_DISP_REP_STRUCTURE_CSV", PnProxy::kObject, 25, 2054, -1)

namespace {

namespace Opt = PnStructureStyleOption;

// The section rectangle stands on the section segment between these elevations.
constexpr double kSectionDepth = 100000.0;
// The colour index of the hidden-line outline of a section solid.
constexpr std::int16_t kSolidOutlineColor = 100;

// Read from the global tolerance at each call, so a change of that tolerance takes effect at once.
double tol() { return OxGeContext::gTol.equalPoint(); }

// The by-value fallback doubles as the result: the read writes into this local copy, and whatever
// it holds afterwards is returned.
std::int32_t intOption(const PnDbStructureStyle& style, std::uint32_t id, std::int32_t fallback) {
  PnStyleOptionTable::readInt(style, id, fallback);
  return fallback;
}

double realOption(const PnDbStructureStyle& style, std::uint32_t id, double fallback) {
  PnStyleOptionTable::readReal(style, id, fallback);
  return fallback;
}

// The two-vertex section polyline of the record's plan segment.
void sectionPolyline(const OxGePoint2d& start, const OxGePoint2d& end, OxDbPolyline& polyline) {
  polyline.addVertexAt(0, start);
  polyline.addVertexAt(1, end);
}

// The z rotation that turns the plan so that the section direction runs along +x.
double sectionTurn(const OxGeVector3d& sectionDirection) {
  // The perpendicular is turned onto +y, which carries the direction itself onto the x axis. A
  // zero direction gives no turn.
  const OxGeVector3d p = sectionDirection.perpVector();
  if (p.isZeroLength()) return 0.0;
  double a = p.angleTo(OxGeVector3d::kYAxis);
  // angleTo has no sign, so the cross product supplies it: a perpendicular at (1,0) has z = 1 and
  // turns by +90 degrees, one at (-1,0) has z = -1 and turns by -90 degrees.
  if (p.crossProduct(OxGeVector3d::kYAxis).z < 0.0) a = -a;
  return a;
}

}  // namespace

PnDbDispRepStructureCSV::PnDbDispRepStructureCSV() = default;
PnDbDispRepStructureCSV::~PnDbDispRepStructureCSV() = default;

// The record type that prepareDraw, draw and finishDraw cast to; with any other data they do no
// structure work.
std::unique_ptr<EvDispRepTData> PnDbDispRepStructureCSV::createData() const {
  return std::make_unique<PnDispRepTDataStructureCSV>();
}

// Without an entity there is nothing to look up, so the answer is visible; otherwise the section
// view's own list decides by object id.
bool PnDbDispRepStructureCSV::isVisibleInView(const EvStreamOxad& stream, const OxDbEntity* entity) {
  if (entity == nullptr) return true;
  return !PnLandSectionServices::viewHidesObject(stream, entity->objectId());
}

// --- Caches. ---------------------------------------------------------------------------

void PnDbDispRepStructureCSV::checkCaches(const OxDbDatabase* db) {
  const std::uint64_t generation = db != nullptr ? db->changeGeneration() : 0;
  const std::uint64_t content = db != nullptr ? db->contentGeneration() : 0;
  if (db == m_cacheDb && generation == m_cacheGeneration && content == m_cacheContent) return;
  m_blockExtents.clear();
  m_symbolSizes.clear();
  m_solidOutlines.clear();
  m_cacheDb = db;
  m_cacheGeneration = generation;
  m_cacheContent = content;
}

bool PnDbDispRepStructureCSV::bodyBlockExtents(const OxDbObjectId& blockId, double rotation, OxGeExtents3d& extents) {
  checkCaches(blockId.database());
  // The rotation is compared exactly: two structures share an entry only when their angles are the
  // same double.
  const auto key = std::make_pair(blockId, rotation);
  if (const auto it = m_blockExtents.find(key); it != m_blockExtents.end()) {
    extents = it->second;
    return extents.isValid();
  }
  // A reference at the origin: the extents at the structure are these moved.
  OxDbBlockReference reference(OxGePoint3d::kOrigin, blockId);
  reference.setRotation(rotation);
  OxGeExtents3d box;
  // A failed measurement is stored as an invalid box, so later calls answer false from the cache
  // instead of measuring the block again.
  if (reference.getGeomExtents(box) != Oxad::eOk) box = OxGeExtents3d();
  m_blockExtents[key] = box;
  extents = box;
  return box.isValid();
}

// Gives the divisors for the symbol scale, so neither result may be zero. A null block, a failed
// measurement and a flat direction all yield 1, which makes the requested size act directly as the
// scale.
void PnDbDispRepStructureCSV::symbolBlockSize(const OxDbObjectId& blockId, double& width, double& height) {
  width = height = 1.0;
  if (blockId.isNull()) return;
  checkCaches(blockId.database());
  if (const auto it = m_symbolSizes.find(blockId); it != m_symbolSizes.end()) {
    width = it->second.first;
    height = it->second.second;
    return;
  }
  OxDbBlockReference reference(OxGePoint3d::kOrigin, blockId);
  OxGeExtents3d box;
  if (reference.getGeomExtentsBestFit(box, OxGeMatrix3d::kIdentity) == Oxad::eOk && box.isValid()) {
    const double w = std::fabs(box.maxPoint().x - box.minPoint().x);
    const double h = std::fabs(box.maxPoint().y - box.minPoint().y);
    // A flat or thin block counts as one unit in that direction.
    width = w <= tol() ? 1.0 : w;
    height = h <= tol() ? 1.0 : h;
  }
  // The 1 by 1 result of a failed measurement is stored too, and stays until checkCaches empties
  // the map.
  m_symbolSizes[blockId] = {width, height};
}

// --- Section geometry. -----------------------------------------------------------------

bool PnDbDispRepStructureCSV::getSectionPlacement(const PnDispRepTDataStructureCSV& record, OxGePoint3d& point,
                                                  double& sectionX) {
  // Works from the structure, the section segment and the stream alone, so both draw and the
  // temporary record of buildSectionOutline can use it. On false, the two outputs are left
  // untouched.
  const PnDbStructure* structure = record.entity;
  if (structure == nullptr || record.drawContext == nullptr) return false;
  const OxGePoint3d location = structure->getLocation();
  const OxDbObjectId block = structure->getPartBodyBlockId();
  if (!block.isValid()) return false;
  OxGeExtents3d box;
  if (!bodyBlockExtents(block, structure->getRotation(), box)) return false;
  // The cached box belongs to a reference at the origin and already includes the rotation, so only
  // the move to the location remains.
  const OxGeVector3d move = location - OxGePoint3d::kOrigin;
  const OxGePoint3d low = box.minPoint() + move;
  const OxGePoint3d high = box.maxPoint() + move;

  OxGePoint3d a(record.sectionStartPlan.x, record.sectionStartPlan.y, 0.0);
  OxGePoint3d c(record.sectionEndPlan.x, record.sectionEndPlan.y, 0.0);
  const OxGeVector3d along = a - c;
  if (along.length() <= tol()) return false;
  // Orders the ends by y: the cross product's z is minus the y part of a - c, so they swap when a
  // lies lower than c. The rectangle then gets the same origin, edge and normal whichever way the
  // section was drawn.
  if (along.normal().crossProduct(OxGeVector3d::kXAxis).z > 0.0) std::swap(a, c);
  // The vertical rectangle on the segment: origin below c, one edge to below a, one up.
  const OxGePoint3d origin(c.x, c.y, -kSectionDepth);
  const OxGeVector3d edge(a.x - c.x, a.y - c.y, 0.0);
  const OxGeVector3d normal = edge.crossProduct(OxGeVector3d::kZAxis).normal();
  // Signed distances of the two box corners from the section plane; opposite signs mean the
  // diagonal passes through it.
  const double s0 = normal.dotProduct(low - origin);
  const double s1 = normal.dotProduct(high - origin);
  // A diagonal in the plane or parallel to it does not cross it.
  if (std::fabs(s0 - s1) <= tol()) return false;
  // With distances 2 and -6, t = 2 / 8 = 0.25, so the hit lies a quarter of the way from low to
  // high. Values outside 0 to 1 mean both corners are on the same side of the plane.
  const double t = s0 / (s0 - s1);
  const double tTol = tol() / (high - low).length();
  if (t < -tTol || t > 1.0 + tTol) return false;
  const OxGePoint3d hit = low + (high - low) * t;
  // Position of the hit along the segment as a fraction of its length; outside 0 to 1 the plane is
  // met beyond the ends of the section line. The tolerance is divided by the length to match this
  // unit.
  const double u = (hit - origin).dotProduct(edge) / edge.lengthSqrd();
  const double uTol = tol() / edge.length();
  if (u < -uTol || u > 1.0 + uTol) return false;
  if (hit.z < -kSectionDepth - tol() || hit.z > kSectionDepth + tol()) return false;
  OxGePoint2d section;
  if (PnLandSectionServices::getSectionPoint(*record.drawContext, hit, 0.0, section) != Oxad::eOk) return false;
  point = hit;
  sectionX = section.x;
  return true;
}

// Sets symbolBlock, symbolScale and, for insertion at the sump, insertionPoint on the record. It
// must therefore run before drawSectionSymbol, and after sectionX has been set, because the sump
// insertion point takes its x from there. Returns 3 when style, stream or structure is missing,
// else 0.
int PnDbDispRepStructureCSV::computeSymbolScale(PnDispRepTDataStructureCSV& record) {
  if (record.style == nullptr || record.drawContext == nullptr || record.entity == nullptr) return 3;
  const PnDbStructureStyle& style = *record.style;
  OxDbObjectId block;
  PnStyleOptionTable::readId(style, Opt::kSectionSymbolBlockId, block);
  record.symbolBlock = block;
  double bw = 1.0, bh = 1.0;
  symbolBlockSize(block, bw, bh);
  const double sx = realOption(style, Opt::kSectionSizeX, 1.0);
  const double sy = realOption(style, Opt::kSectionSizeY, 1.0);
  const double xScale = realOption(style, Opt::kSectionSymbolBlockXScale, 1.0);
  const double yScale = realOption(style, Opt::kSectionSymbolBlockYScale, 1.0);
  const double zScale = realOption(style, Opt::kSectionSymbolBlockZScale, 1.0);
  switch (intOption(style, Opt::kSectionSizeOptions, 0)) {
    case 0: {
      // Sized in paper units: the structure's drawing-scale factor (drawing scale times the
      // unit factor) turns them into drawing units.
      const double s = PnvStyleScale::getEntityDrawingScale(record.entity, 0);
      // With a drawing scale of 50, a size of 0.2 and a block 2 wide, the x scale is 50 * 0.2 / 2
      // = 5.
      record.symbolScale = OxGeVector3d(s * sx / bw, s * sy / bh, 1.0);
      break;
    }
    // The stored factors apply as they are; the measured block size plays no part.
    case 1: record.symbolScale = OxGeVector3d(xScale, yScale, zScale); break;
    case 2: record.symbolScale = OxGeVector3d(sx / bw, sy / bh, 1.0); break;
    case 3: {
      const double v = PnLandViewServices::getViewSize(record.drawContext);
      // The stored value acts as a fraction of the view size: 0.05 in a view of 200 with a block 2
      // wide gives 0.05 * 200 / 2 = 5.
      record.symbolScale = OxGeVector3d(realOption(style, Opt::kSectionSizeXPercent, 0.0) * v / bw,
                                        realOption(style, Opt::kSectionSizeYPercent, 0.0) * v / bh, 1.0);
      break;
    }
    case 4: {
      double w = 0.0, l = 0.0, h = 0.0;
      record.entity->getDimensions(w, l, h);
      // Scales the symbol to the part's width and height, then by the style's factors; the length
      // has no place in the flat section picture. A part 4 wide with a block 2 wide and a factor
      // of 1.5 gives 1.5 * 4 / 2 = 3.
      record.symbolScale = OxGeVector3d(xScale * w / bw, yScale * h / bh, zScale);
      break;
    }
    // An unknown size option keeps the scale the record already has.
    default: break;
  }
  // Replaces the insertion point at the location elevation with one at the sump. If the sump
  // elevation cannot be converted, the earlier point stays.
  if (intOption(style, Opt::kSectionBlockInsertLocation, 0) == 1) {
    double y = 0.0;
    if (PnLandSectionServices::getSectionElevation(*record.drawContext, record.entity->getSumpElevation(), y) ==
        Oxad::eOk)
      record.insertionPoint = OxGePoint3d(record.sectionX, y, 0.0);
  }
  return 0;
}

void PnDbDispRepStructureCSV::buildSectionSolid(int& status, const PnDispRepTDataStructureCSV& record,
                                                OxDb3dSolid& solid) {
  // Set to 0 on every path, including a missing structure or a solid without extents; in those
  // cases the solid is returned without being placed.
  status = 0;
  if (record.entity == nullptr) return;
  Oxad::ErrorStatus filled = Oxad::eOk;
  record.entity->getBodySolid(filled, solid);  // an empty body stays empty
  const double r = record.entity->getRotation();
  const double a = sectionTurn(record.sectionDirection);
  // Both turns are about z and must come before the tilt below, while z still is the vertical axis
  // of the part.
  if (std::fabs(r) > tol()) solid.transformBy(OxGeMatrix3d::rotation(r, OxGeVector3d::kZAxis));
  if (std::fabs(a) > tol()) solid.transformBy(OxGeMatrix3d::rotation(a, OxGeVector3d::kZAxis));
  // Tilts the part into the section plane: a point (x, y, z) becomes (x, z, -y), so height runs
  // along the drawing's y axis.
  solid.transformBy(OxGeMatrix3d::rotation(-std::numbers::pi / 2, OxGeVector3d::kXAxis));
  OxGeExtents3d box;
  if (solid.getGeomExtents(box) != Oxad::eOk || !box.isValid()) return;
  // The top centre of the tilted solid goes to the insertion point, so the body hangs down from
  // the location elevation.
  const OxGePoint3d reference((box.minPoint().x + box.maxPoint().x) / 2, box.maxPoint().y,
                              (box.minPoint().z + box.maxPoint().z) / 2);
  solid.transformBy(OxGeMatrix3d::translation(record.insertionPoint - reference));
}

// Needs a record with a structure, and returns an outline the caller owns, or null when none could
// be made. Hidden-line extraction runs once per key; later calls copy the cached outline.
std::unique_ptr<EvPlanOutline> PnDbDispRepStructureCSV::solidOutline(const PnDispRepTDataStructureCSV& record) {
  const PnDbStructure& structure = *record.entity;
  checkCaches(structure.database());
  // The two z turns of buildSectionSolid add up, so structures of one part definition with the
  // same sum share an outline: a rotation of 30 degrees with a turn of 60 matches 90 with 0.
  const auto key = std::make_pair(structure.getPartDefId(),
                                  structure.getRotation() + sectionTurn(record.sectionDirection));
  const auto it = m_solidOutlines.find(key);
  if (it == m_solidOutlines.end()) {
    // The outline of the solid hung from the origin; each structure moves a copy.
    PnDispRepTDataStructureCSV atOrigin;
    atOrigin.entity = record.entity;
    atOrigin.sectionDirection = record.sectionDirection;
    OxDb3dSolid solid;
    int status = 0;
    buildSectionSolid(status, atOrigin, solid);
    std::unique_ptr<EvPlanOutline> outline;
    const auto edges = pnPartModelSlots().getSolidHiddenLineEdges;
    EvCurveSet curves;
    // The body must be lockable for the edge extraction, and each successful lock is paired with
    // the unlock right after it. The extraction slot may be unset, which leaves the outline null.
    if (status == 0 && edges != nullptr && solid.lockBody() != nullptr) {
      const Oxad::ErrorStatus es = edges(solid, curves, kSolidOutlineColor, -OxGeVector3d::kZAxis);
      solid.unlockBody();
      ++m_hiddenLineOutlines;
      if (es == Oxad::eOk) outline = PnSectionProfiles::outlineOfEdges(curves, 0, 1);
    }
    // A null outline is stored as well, so a part that yields no edges is not extracted again. The
    // repeated call then finds the key and takes the copying path.
    m_solidOutlines[key] = std::move(outline);
    return solidOutline(record);
  }
  if (it->second == nullptr) return nullptr;
  // The cached outline must stay at the origin for the next structure, so only the copy is moved.
  std::unique_ptr<EvPlanOutline> placed = it->second->copy();
  PnSectionProfiles::move(*placed, record.insertionPoint.x, record.insertionPoint.y);
  return placed;
}

// Builds the outline in one switch and places it in a second. The result is 0 for a placed outline
// and 3 for missing arguments, no crossing with the section, or a step that failed. The caller
// owns the outline.
int PnDbDispRepStructureCSV::buildSectionOutline(const PnDispRepTDataStructureCSV& record,
                                                 const PnDbStructure* structure, PnDbStructureStyle* style,
                                                 EvStreamOxad* stream, std::unique_ptr<EvPlanOutline>& outline) {
  outline.reset();
  if (structure == nullptr || style == nullptr || stream == nullptr) return 3;
  const OxGePoint3d location = structure->getLocation();
  // A separate record keeps the caller's insertion point, symbol block and scale unchanged. It
  // borrows the style without setting ownsStyle, so the caller remains responsible for closing it.
  PnDispRepTDataStructureCSV temporary;
  temporary.drawContext = stream;
  temporary.entity = structure;
  temporary.style = style;
  temporary.sectionStartPlan = record.sectionStartPlan;
  temporary.sectionEndPlan = record.sectionEndPlan;
  // The outline's solid turns as the drawn solid does.
  temporary.sectionDirection = record.sectionDirection;
  OxGePoint3d hit;
  double d = 0.0;
  if (!getSectionPlacement(temporary, hit, d)) return 3;
  double y = 0.0;
  if (PnLandSectionServices::getSectionElevation(*stream, location.z, y) != Oxad::eOk) return 3;
  temporary.insertionPoint = OxGePoint3d(d, y, 0.0);

  const std::int32_t option = intOption(*style, Opt::kSectionViewOptionsEx, 0);
  switch (option) {
    case kSymbol: {
      // Only the block and scale are used from this call; the symbol's position is worked out in
      // the second switch.
      computeSymbolScale(temporary);
      auto symbol = std::make_unique<EvPlanOutline>();
      if (PnLandBlockOutline::getBlockOutline(temporary.symbolBlock, OxGeVector3d::kZAxis, temporary.symbolScale.x,
                                              temporary.symbolScale.y, temporary.symbolScale.z,
                                              *symbol) == Oxad::eOk &&
          !symbol->isEmpty())
        outline = std::move(symbol);
      break;
    }
    case kSolid: outline = solidOutline(temporary); break;
    default: outline = PnSectionProfiles::structureSectionOutline(*structure); break;
  }
  if (outline == nullptr) return 3;

  switch (option) {
    case kSymbol: {
      // Follows the same insertion option as computeSymbolScale, so the outline that bounds the
      // hatch lands where the symbol is drawn.
      const double z = intOption(*style, Opt::kSectionBlockInsertLocation, 0) == 1 ? structure->getSumpElevation()
                                                                                   : location.z;
      double yz = 0.0;
      if (PnLandSectionServices::getSectionElevation(*stream, z, yz) != Oxad::eOk) return 3;
      PnSectionProfiles::move(*outline, d, yz);
      return 0;
    }
    case kPartOutline:
    case kPartOutlineDefault: {
      const OxGeExtents2d box = PnSectionProfiles::extentsOf(*outline);
      if (!box.isValid()) return 3;
      // Puts the top centre of the outline at (d, y). For a box from x = 1 to 5 with its top at 8,
      // d = 20 and y = 30, the move is (17, 22) and the new top centre is (20, 30).
      PnSectionProfiles::move(*outline, d - (box.minPoint().x + box.maxPoint().x) / 2, y - box.maxPoint().y);
      return 0;
    }
    // solidOutline has already moved its copy to the insertion point; a second move would shift it
    // twice.
    case kSolid: return 0;
    default: return 3;
  }
}

// --- Prepare, draw, finish. ------------------------------------------------------------

int PnDbDispRepStructureCSV::prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  // Any base result other than kPrepareDraw is final and is passed on before the record is
  // touched.
  if (const int base = PnDbDispRep::prepareDraw(stream, data); base != kPrepareDraw) return base;
  auto* record = PnDispRepTDataStructureCSV::cast(&data);
  if (record == nullptr) return kPrepareNothing;
  const PnDbStructure* structure = PnDbStructure::cast(stream.entity());
  record->entity = structure;
  if (structure == nullptr) return kPrepareNothing;
  // Each prepare decides again: a null structure shows once its pipes' styles let it.
  record->suppressed = false;
  if (structure->isNullStructure()) {
    const int slots = structure->getConnectionCount();
    // Connection slots count from 1. The first pipe whose style hides null structures settles it;
    // empty slots, and pipes or styles that do not open, have no say.
    for (int slot = 1; slot <= slots; ++slot) {
      const OxDbObjectId pipeId = structure->getConnectedPartAt(slot);
      if (!pipeId.isValid()) continue;
      const PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
      if (!pipe) continue;
      PnDbPipeStyle* style = nullptr;
      if (PnDbPipeStyle::open(style, pipe->getStyleId(), OxDb::kForRead) != Oxad::eOk) continue;
      PnAttribute hide(kHideNullStructureOption);
      const bool hides = style->getAttribute(hide, nullptr) != 0 && hide.kind() == PnAttribute::eBoolean &&
                         hide.intValue() != 0;
      // Closed before the answer is used, so the early return below cannot leave the style open.
      style->close();
      if (hides) {
        record->suppressed = true;
        return kPrepareHidden;
      }
    }
  }
  // Fails when the view has no usable section frame, in which case the structure is hidden rather
  // than reported as an error.
  if (!PnSectionProfiles::readSectionFrame(stream, *record)) return kPrepareHidden;
  if (!PnDisplayGate::admits(stream, *structure, structure->getNetworkId(), PnDisplayGate::NetworkId::kOpenOnly))
    return kPrepareHidden;
  return kPrepareDraw;
}

bool PnDbDispRepStructureCSV::draw(EvStreamOxad& stream, EvDispRepTData& data) {
  auto* record = PnDispRepTDataStructureCSV::cast(&data);
  if (record == nullptr || record->entity == nullptr) return false;
  // Suppression counts as a completed draw and returns true; false is kept for a missing record or
  // structure and for a style that does not open.
  if (record->suppressed) return true;
  // Drops any style still held from an earlier draw before the pointer is overwritten by the open
  // below.
  record->releaseStyle();
  if (PnDbStructureStyle::open(record->style, record->entity->getStyleId(), OxDb::kForRead) != Oxad::eOk) {
    record->style = nullptr;
    return false;
  }
  // Set only after the open has succeeded; the failure path clears the pointer instead, so
  // releaseStyle has nothing to close.
  record->ownsStyle = true;
  record->drawContext = &stream;
  const PnDbStructureStyle& style = *record->style;
  const std::int32_t option = intOption(style, Opt::kSectionViewOptionsEx, 0);
  // Shared exit for every path once the style is open: it frees the outline, releases the style
  // and reports success. A structure that the section misses thus counts as drawn.
  const auto done = [record] {
    record->sectionOutline.reset();
    record->releaseStyle();
    return true;
  };
  OxGePoint3d hit;
  double d = 0.0;
  if (!getSectionPlacement(*record, hit, d)) return done();
  record->sectionX = d;
  double y = 0.0;
  if (PnLandSectionServices::getSectionElevation(stream, record->entity->getLocation().z, y) != Oxad::eOk)
    return done();
  record->insertionPoint = OxGePoint3d(d, y, 0.0);
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  // Acts as a gate: without section extents the draw ends here. This and the other early exits
  // come before pushTransform, so the transform stack stays balanced.
  if (PnLandSectionServices::getSectionExtents(stream, x0, y0, x1, y1) != Oxad::eOk) return done();
  buildSectionOutline(*record, record->entity, record->style, &stream, record->sectionOutline);
  // An empty outline is treated like none, which lets the picture and hatch steps test for null
  // alone.
  if (record->sectionOutline != nullptr && record->sectionOutline->isEmpty()) record->sectionOutline.reset();

  stream.pushTransform(record->sectionTransform);
  const EvDisplayComponent* picture = style.getDisplayComponent(kPicture, PnDbStyle::kSectionView);
  switch (option) {
    case kPartOutline:
    case kPartOutlineDefault:
      if (record->sectionOutline != nullptr && stream.applyComponent(picture, kPicture)) {
        PnSectionProfiles::draw(stream, *record->sectionOutline);
        stream.restoreComponent();
      }
      break;
    case kSymbol:
      // Must come first: it supplies the block and scale that drawSectionSymbol reads, and may
      // move the insertion point to the sump.
      computeSymbolScale(*record);
      drawSectionSymbol(*record);
      break;
    case kSolid: {
      OxDb3dSolid solid;
      int status = 0;
      buildSectionSolid(status, *record, solid);
      if (status == 0 && stream.applyComponent(picture, kPicture)) {
        stream.hostEntity(solid);
        stream.restoreComponent();
      }
      break;
    }
    default: break;
  }
  drawSectionHatch(*record);
  drawConnectedPipes(*record);
  stream.popTransform();
  return done();
}

// Returns 3 without a stream, style or symbol block. A picture component that does not apply still
// gives 0, with nothing drawn.
int PnDbDispRepStructureCSV::drawSectionSymbol(PnDispRepTDataStructureCSV& record) {
  if (record.drawContext == nullptr || record.style == nullptr || record.symbolBlock.isNull()) return 3;
  OxDbBlockReference reference(OxGePoint3d::kOrigin, record.symbolBlock);
  reference.setPosition(record.insertionPoint);
  reference.setScaleFactors(record.symbolScale);
  EvStreamOxad& stream = *record.drawContext;
  if (stream.applyComponent(record.style->getDisplayComponent(kPicture, PnDbStyle::kSectionView), kPicture)) {
    stream.hostEntity(reference);
    stream.restoreComponent();
  }
  return 0;
}

// Fills the outline that draw left in the record. A missing outline, a missing hatch component or
// one that does not apply is a normal case and returns 0.
int PnDbDispRepStructureCSV::drawSectionHatch(PnDispRepTDataStructureCSV& record) {
  if (record.style == nullptr || record.drawContext == nullptr) return 3;
  if (record.sectionOutline == nullptr) return 0;
  EvStreamOxad& stream = *record.drawContext;
  if (record.style->getHatchComponent(0, PnDbStyle::kSectionView) == nullptr) return 0;
  if (!stream.applyComponent(record.style->getDisplayComponent(kHatch, PnDbStyle::kSectionView), kHatch)) return 0;
  // The outline is already in place, so this centre is in section coordinates.
  const OxGeExtents2d box = PnSectionProfiles::extentsOf(*record.sectionOutline);
  stream.hatch(*record.sectionOutline, box.center(), PnSectionProfiles::kHatchPattern);
  stream.restoreComponent();
  return 0;
}

// Draws the inner profiles of connected pipes that cross the section line in plan. Each is centred
// on the structure's own section x rather than on the pipe's crossing point, with its top at the
// crown elevation of the connected end.
void PnDbDispRepStructureCSV::drawConnectedPipes(PnDispRepTDataStructureCSV& record) {
  if (record.entity == nullptr || record.style == nullptr || record.drawContext == nullptr) return;
  EvStreamOxad& stream = *record.drawContext;
  OxDbPolyline section;
  sectionPolyline(record.sectionStartPlan, record.sectionEndPlan, section);
  std::vector<OxDbObjectId> ids;
  if (record.entity->getConnectedPartIds(ids) != Oxad::eOk) return;
  if (!stream.applyComponent(record.style->getDisplayComponent(kConnectedPipes, PnDbStyle::kSectionView),
                             kConnectedPipes))
    return;
  OxGePoint3d hit;
  double d = 0.0;
  double yLocation = 0.0;
  if (!getSectionPlacement(record, hit, d) ||
      PnLandSectionServices::getSectionElevation(stream, record.entity->getLocation().z, yLocation) != Oxad::eOk) {
    // The component was applied above, so this exit has to restore it; the earlier returns come
    // before that and need not.
    stream.restoreComponent();
    return;
  }
  const OxDbObjectId self = record.entity->objectId();
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbPipe> holder(id, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{});
    if (!holder) continue;
    std::vector<OxGePoint3d> points;
    int kind = 1;
    // Serves as the crossing test: a pipe that does not meet the section line in plan is skipped.
    if (holder->getCrossingPoints(section, points, kind) != Oxad::eOk) continue;
    {
      PnDbPipeStyle* pipeStyle = nullptr;
      if (PnDbPipeStyle::open(pipeStyle, holder->getStyleId(), OxDb::kForRead) == Oxad::eOk) {
        // A pipe whose style shows its inner wall cut draws the cut itself.
        const EvDisplayComponent* cut = pipeStyle->getDisplayComponent(6, PnDbStyle::kSectionView);
        const bool drawsOwnCut = cut != nullptr && cut->isVisible();
        pipeStyle->close();
        if (drawsOwnCut) continue;
      }
    }
    const std::unique_ptr<EvPlanOutline> inner = PnSectionProfiles::outlineOf(holder->getCrossSectionProfile().get());
    if (inner == nullptr) continue;
    // Slot 1 is the pipe's start. If this structure is there, the start crown applies, otherwise
    // the end crown.
    const bool atStart = holder->getConnectedPartAt(1) == self;
    PnAttribute crown(atStart ? PnPipeAttributeId::kStartCrownElevation : PnPipeAttributeId::kEndCrownElevation);
    double c = 0.0;
    if (holder->getAttribute(crown, nullptr) != 0) {
      // A crown not held as a real must first be computed into the attribute's cache before
      // realValue is read.
      if (crown.kind() == PnAttribute::eReal || crown.computeRealIntoCache()) c = crown.realValue();
    }
    double yc = 0.0;
    if (PnLandSectionServices::getSectionElevation(stream, c, yc) != Oxad::eOk) continue;
    const OxGeExtents2d box = PnSectionProfiles::extentsOf(*inner);
    // With d = 50, a profile from x = 0 to 2 with its top at 1 and a crown at y = 20, the move is
    // (49, 19): the profile then spans 49 to 51 with its top at 20.
    PnSectionProfiles::move(*inner, d - (box.minPoint().x + box.maxPoint().x) / 2, yc - box.maxPoint().y);
    PnSectionProfiles::draw(stream, *inner);
  }
  stream.restoreComponent();
}

// Also cleans up when draw did not reach its own exit. The structure and stream pointers are only
// borrowed for one draw and are cleared so that the record cannot keep them beyond it. The base
// class finishes in every case, whatever the type of the data.
int PnDbDispRepStructureCSV::finishDraw(EvStreamOxad& stream, EvDispRepTData& data) {
  if (auto* record = PnDispRepTDataStructureCSV::cast(&data)) {
    record->sectionOutline.reset();
    record->releaseStyle();
    record->entity = nullptr;
    record->drawContext = nullptr;
  }
  return PnDbDispRep::finishDraw(stream, data);
}

PN_DEFINE_DISP_REP_FILING(PnDbDispRepStructureCSV)
