// EvStreamOxad.cpp — drawing into the host's display list: traits, components, masks, transforms.
#include "ev/EvStreamOxad.h"

#include "ev/EvDisplayComponent.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxDbObject.h"

EvStreamOxad::~EvStreamOxad() = default;

int EvStreamOxad::viewClass(const OxGeVector3d& direction) {
  const OxGeVector3d unit = direction.normal();
  if (unit.isCodirectionalTo(OxGeVector3d::kZAxis)) return 0;
  if (unit.isCodirectionalTo(-OxGeVector3d::kZAxis)) return 1;
  return 2;
}

bool EvStreamOxad::applyComponent(const EvDisplayComponent* component, int index) {
  if (component == nullptr || !component->isVisible()) return false;
  if (!component->layerId().isNull()) {
    OxDbLayerTableRecord* layer = nullptr;
    if (oxdbOpenObject(layer, component->layerId(), OxDb::kForRead) == Oxad::eOk) {
      const bool hidden = layer->isOff() || layer->isFrozen();
      layer->close();
      if (hidden) return false;
    }
  }
  m_savedTraits.push_back(m_traits);
  m_traits.color = component->color();
  if (!component->layerId().isNull()) m_traits.layerId = component->layerId();
  m_traits.linetypeId = component->linetypeId();
  m_traits.linetypeScale = component->linetypeScale();
  m_traits.lineweight = component->lineweight();
  m_traits.component = index;
  return true;
}

void EvStreamOxad::restoreComponent() {
  if (m_savedTraits.empty()) return;
  // The draw flags belong to the draw, not to the component.
  const std::uint32_t flags = m_traits.drawFlags;
  m_traits = m_savedTraits.back();
  m_traits.drawFlags = flags;
  m_savedTraits.pop_back();
}

OxGePoint3d EvStreamOxad::placed(const OxGePoint3d& point) const {
  OxGePoint3d result = point;
  for (auto it = m_transforms.rbegin(); it != m_transforms.rend(); ++it) result.transformBy(*it);
  return result;
}

bool EvStreamOxad::polyline(const std::vector<OxGePoint3d>& points, bool closed, double width) {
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
std::vector<std::vector<OxGePoint3d>> loopsOf(const EvPlanOutline& outline, double elevation) {
  std::vector<std::vector<OxGePoint3d>> loops;
  for (const EvPlanRing& ring : outline.rings()) {
    std::vector<OxGePoint3d> loop;
    for (const OxGePoint2d& p : ring.polygon()) loop.emplace_back(p.x, p.y, elevation);
    if (loop.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}
}  // namespace

bool EvStreamOxad::fill(const EvPlanOutline& region, double elevation) {
  if (m_list == nullptr) return false;
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::eFill;
  primitive.loops = loopsOf(region, elevation);
  for (auto& loop : primitive.loops)
    for (OxGePoint3d& point : loop) point = placed(point);
  primitive.traits = m_traits;
  m_list->append(std::move(primitive));
  return true;
}

void EvStreamOxad::pushClipMask(std::unique_ptr<EvPlanOutline> mask) {
  if (mask == nullptr) return;
  if (m_list != nullptr) {
    OxGiPrimitive primitive;
    primitive.kind = OxGiPrimitive::Kind::ePushMask;
    primitive.loops = loopsOf(*mask, 0.0);
    for (auto& loop : primitive.loops)
      for (OxGePoint3d& point : loop) point = placed(point);
    m_list->append(std::move(primitive));
  }
  m_masks.push_back(std::move(mask));
}

bool EvStreamOxad::popClipMask() {
  if (m_masks.empty()) return false;
  m_masks.pop_back();
  if (m_list != nullptr) {
    OxGiPrimitive primitive;
    primitive.kind = OxGiPrimitive::Kind::ePopMask;
    m_list->append(std::move(primitive));
  }
  return true;
}

void EvStreamOxad::pushTransform(const OxGeMatrix3d& xform) { m_transforms.push_back(xform); }

bool EvStreamOxad::popTransform() {
  if (m_transforms.empty()) return false;
  m_transforms.pop_back();
  return true;
}

void EvStreamOxad::pushClipMask(std::unique_ptr<EvPlanOutline> mask, int mode) {
  if (mask == nullptr) return;
  if (m_list != nullptr) {
    OxGiPrimitive primitive;
    primitive.kind = OxGiPrimitive::Kind::ePushMask;
    primitive.loops = loopsOf(*mask, 0.0);
    for (auto& loop : primitive.loops)
      for (OxGePoint3d& point : loop) point = placed(point);
    primitive.keepInside = mode == 1;
    m_list->append(std::move(primitive));
  }
  m_masks.push_back(std::move(mask));
}

void EvStreamOxad::pushViewClip(std::unique_ptr<EvPlanOutline> boundary) {
  if (boundary == nullptr) return;
  if (m_list != nullptr) {
    OxGiPrimitive primitive;
    primitive.kind = OxGiPrimitive::Kind::ePushMask;
    primitive.loops = loopsOf(*boundary, 0.0);
    primitive.keepInside = true;
    m_list->append(std::move(primitive));
  }
  m_viewClips.push_back(std::move(boundary));
}

bool EvStreamOxad::popViewClip() {
  if (m_viewClips.empty()) return false;
  m_viewClips.pop_back();
  if (m_list != nullptr) {
    OxGiPrimitive primitive;
    primitive.kind = OxGiPrimitive::Kind::ePopMask;
    m_list->append(std::move(primitive));
  }
  return true;
}

bool EvStreamOxad::fillHatch(const EvPlanOutline& region, const std::wstring& patternName, double patternAngle) {
  if (m_list == nullptr) return false;
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::eFill;
  primitive.loops = loopsOf(region, 0.0);
  for (auto& loop : primitive.loops)
    for (OxGePoint3d& point : loop) point = placed(point);
  primitive.traits = m_traits;
  primitive.patternName = patternName;
  primitive.patternAngle = patternAngle;
  m_list->append(std::move(primitive));
  return true;
}

bool EvStreamOxad::hostEntity(const OxDbEntity& entity) {
  OxGeExtents3d box;
  if (m_list == nullptr || entity.getGeomExtents(box) != Oxad::eOk || !box.isValid()) return false;
  const OxGePoint3d low = box.minPoint();
  const OxGePoint3d high = box.maxPoint();
  return polyline({{low.x, low.y, 0.0}, {high.x, low.y, 0.0}, {high.x, high.y, 0.0}, {low.x, high.y, 0.0}}, true);
}

bool EvStreamOxad::hatch(const EvPlanOutline& region, const OxGePoint2d& origin, const std::wstring& patternName,
                         double patternAngle) {
  if (!fillHatch(region, patternName, patternAngle)) return false;
  m_list->last().hatchOrigin = placed(OxGePoint3d(origin.x, origin.y, 0.0));
  return true;
}
