// PnImpStructureOutline.cpp — a structure's plan outline for ray tests, points on it, anchors and its station on an alignment.
#include <algorithm>
#include <cmath>

#include "land/PnDbAlignment.h"
#include "land/PnLandOutlineRays.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnFeatureAnchor.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnGeUtils.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvPipeSettings.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureSlots.h"

namespace {

// The largest distance from the origin to a crossing of the ray with the outline; false
// when the ray meets nothing.
bool farthestHit(const OxGePoint2d& origin, const OxGeVector2d& direction, const EvPlanOutline& outline,
                 double& farthest) {
  OxGePoint2d point;
  // The crossing point itself is dropped; callers need just the distance along the ray.
  return pnLandFarthestRayHit(origin, direction, outline, point, farthest);
}

// A relative position clamped to 0 … 1 (not-a-number gives 0).
double clampFraction(double t) {
  if (!(t >= 0.0)) return 0.0;
  return std::min(t, 1.0);
}

}  // namespace

// The result is never null: a missing style lookup, or a style that shows nothing, gives an empty
// outline.
std::unique_ptr<EvPlanOutline> PnImpStructure::getPlanOutline() const {
  auto result = std::make_unique<EvPlanOutline>();
  const auto planStyle = pnStructureSlots().getPlanStyle;
  bool outlineVisible = false;
  bool symbolVisible = false;
  bool hasSymbol = false;
  int option = 0;
  if (planStyle == nullptr || !planStyle(getStyleId(), outlineVisible, symbolVisible, hasSymbol, option)) return result;
  // Without a second outline, or with outlineVisible off, the first outline stands alone and needs
  // symbolVisible; option 0 below takes it without asking symbolVisible.
  if (!(outlineVisible && m_secondOutline)) {
    if (symbolVisible && m_firstOutline) result->appendRings(*m_firstOutline);
  } else if (option == 0) {
    if (m_firstOutline) result->appendRings(*m_firstOutline);
  } else if (symbolVisible) {
    // Working on a copy keeps m_firstOutline unchanged, whatever unite does to its left side.
    EvPlanOutline fresh;
    if (m_firstOutline) fresh.assign(*m_firstOutline);
    if (hasSymbol) result->appendRings(fresh.unite(*m_secondOutline, OxGeContext::gTol.equalPoint()));
  } else if (hasSymbol) {
    result->assign(*m_secondOutline);
  }
  return result;
}

bool PnImpStructure::getOutlineIntersection(const OxGePoint3d& point, OxGeVector3d& direction, double& distance,
                                            double& farthest) const {
  const std::unique_ptr<EvPlanOutline> outline = getPlanOutline();
  if (outline == nullptr || outline->isEmpty()) return false;
  const OxGePoint2d center = m_location.convert2d();
  distance = center.distanceTo(point.convert2d());
  // At the very centre there is no direction to cast a ray in: the point counts as inside, and
  // direction and farthest keep the caller's values.
  if (distance == 0.0) return true;
  direction = OxGeVector3d(point.x - center.x, point.y - center.y, 0.0);
  if (!outline->isUsable()) return false;
  const bool hit = farthestHit(center, {direction.x, direction.y}, *outline, farthest);
  // Done whether or not the point is inside, since setAnchorFromPoint also uses the direction of a
  // point beyond the outline.
  direction.normalize();
  // A point exactly at the farthest crossing counts as outside.
  return hit && distance < farthest;
}

OxGePoint3d PnImpStructure::getPointOnOutline(const OxGeVector3d& direction, double t) const {
  OxGePoint3d result = m_location;
  t = clampFraction(t);
  const OxGeVector2d plan(direction.x, direction.y);
  if (t == 0.0 || plan.isZeroLength()) return result;
  const std::unique_ptr<EvPlanOutline> outline = getPlanOutline();
  double farthest = 0.0;
  if (outline == nullptr || !farthestHit(m_location.convert2d(), plan, *outline, farthest)) return result;
  // The farthest crossing is t = 1 and the location t = 0. With direction (3, 4), farthest 10 and
  // t 0.5 the step is (3, 4); the elevation stays the location's.
  const OxGeVector2d step = plan.normal() * (farthest * t);
  result.x += step.x;
  result.y += step.y;
  return result;
}

int PnImpStructure::isPointInFirstOutline(const OxGePoint3d& point) const {
  if (!m_firstOutline || m_firstOutline->isEmpty()) return 0;
  bool inside = false;
  for (const EvPlanRing& ring : m_firstOutline->rings()) {
    // One containing ring is enough; how the rings lie within each other is not considered.
    inside = PnGeUtils::isPointInPolygon(point.convert2d(), ring.polygon(), OxGeContext::gTol.equalPoint());
    if (inside) return 1;
  }
  return inside ? 1 : 0;
}

OxGePoint3d PnImpStructure::getAnchorPoint(std::uint32_t anchorId) const {
  // Corners and side middles of the body's extents, by the anchor point id.
  static constexpr struct {
    std::uint32_t id;
    int mx;
    int my;
  } kAnchors[] = {{0x0800B104, 1, -1}, {0x0800B105, 0, -1}, {0x0800B106, -1, -1},
                  {0x0800B107, 1, 0},  {0x0800B108, 0, 0},  {0x0800B109, -1, 0},
                  {0x0800B10A, 1, 1},  {0x0800B10B, 0, 1},  {0x0800B10C, -1, 1}};
  // An id outside the table keeps 1, 1, the same corner as 0x0800B10A.
  int mx = 1;
  int my = 1;
  for (const auto& anchor : kAnchors)
    if (anchor.id == anchorId) {
      mx = anchor.mx;
      my = anchor.my;
    }
  OxGeExtents3d body;
  OxGePoint3d result = m_location;
  if (getPartBodyExtents(body) != Oxad::eOk || !body.isValid()) return result;
  // Half the extents are added to the location, not to the centre of the extents. With a body 4 by
  // 2 and the location at (10, 20), 0x0800B104 gives (12, 19).
  result.x += (body.maxPoint().x - body.minPoint().x) * mx * 0.5;
  result.y += (body.maxPoint().y - body.minPoint().y) * my * 0.5;
  return result;
}

void PnImpStructure::getFeatureAnchor(double t, OxGeVector3d& direction, PnFeatureAnchorDefinition& anchor) const {
  t = clampFraction(t);
  // The caller's vector is normalized in place; a zero vector is passed on as it is, and
  // getPointOnOutline answers such a direction with the location.
  if (!direction.isZeroLength()) direction.normalize();
  anchor.setKind(kStructureAnchorKind);
  anchor.setOwner(structureId());
  anchor.newAttributeList();
  anchor.setReal(kAnchorFractionParam, t);
  anchor.setVector(kAnchorDirectionParam, direction);
}

void PnImpStructure::getFeatureAnchor(double t, OxGeVector3d& direction, PnFeatureAnchor& anchor) const {
  PnFeatureAnchorDefinition definition;
  getFeatureAnchor(t, direction, definition);
  anchor = PnFeatureAnchor::fromDefinition(definition);
}

Oxad::ErrorStatus PnImpStructure::setAnchorFromPoint(const OxGePoint3d& point, PnFeatureAnchor& anchor) const {
  if (anchor.kind() != kStructureAnchorKind) return Oxad::eInvalidInput;
  OxGeVector3d direction = OxGeVector3d::kXAxis;
  double distance = 0.0;
  double farthest = 0.0;
  // This start value serves points outside the outline: they end up at t = 1, on the outline in
  // their own direction. With an empty outline the direction stays the X axis.
  double t = 1.0;
  // A point 5 from the centre, where the outline lies at 10, gives 0.5. At the centre farthest is
  // still 0, and the test avoids dividing by it.
  if (getOutlineIntersection({point.x, point.y, m_location.z}, direction, distance, farthest))
    t = !direction.isZeroLength() && farthest != 0.0 ? distance / farthest : 0.0;
  getFeatureAnchor(t, direction, anchor);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::getPointAtAnchor(const PnFeatureAnchor& anchor, OxGePoint3d& point) const {
  if (anchor.kind() != kStructureAnchorKind) return Oxad::eInvalidInput;
  // Below 0, so an anchor without a real-valued fraction is clamped to 0 in getPointOnOutline and
  // yields the location.
  double t = -1e20;
  OxGeVector3d direction(0, 0, 0);
  if (!anchor.isEmpty()) {
    if (const PnAttribute* fraction = anchor.findParameter(kAnchorFractionParam))
      t = fraction->kind() == PnAttribute::eReal ? fraction->realValue() : t;
    if (const PnAttribute* along = anchor.findParameter(kAnchorDirectionParam)) direction = along->vectorValue();
  }
  point = getPointOnOutline(direction, t);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::getStationOffsetAt(const OxDbObjectId& alignmentId, double& station,
                                                     double& offset) const {
  // On a null id or a failed open the station and offset are left as the caller passed them.
  if (alignmentId.isNull()) return Oxad::eNullObjectId;
  const PnOpenedObject<PnDbAlignment> alignment(alignmentId, OxDb::kForRead);
  if (!alignment) return alignment.status();
  return alignment->getStationOffset(m_location.x, m_location.y, station, offset, 1e-6);
}

EvRmCString PnImpStructure::getDefaultName() const {
  const OxDbObject* owner = ownerObject();
  OxDbDatabase* db = owner ? owner->database() : nullptr;
  EvRmCString templateText;
  // An empty name stands for each failure: no database, no template setting, or a template that
  // does not expand.
  if (db == nullptr ||
      !PnvDrawingSettings::getString(db, PnvPipeSettings::kNodeName, kStructureNameTemplateSetting, templateText))
    return {};
  std::wstring expanded;
  if (!PnvNameTemplates::expand(db, templateText.c_str(), PnvNameTemplates::kStructureKind, IPnAttributeBin::of(owner),
                                expanded))
    return {};
  return EvRmCString(expanded);
}
