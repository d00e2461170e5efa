// PnProfileDrawingSupport.h — what the profile drawing steps share: option reads, components, lines and outlines on the stream.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "display/PnHatchLoops.h"
#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvPlanOutline.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbHatch.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGeTol.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "style/PnStyleOptionTable.h"

namespace pnprofile {

// A real option that is missing or cannot be converted reads as this.
inline constexpr double kMissingReal = -1e20;

inline double tolerance() { return OxGeContext::gTol.equalPoint(); }

inline double realOption(const IPnAttributeBin& bin, std::uint32_t id) {
  double value = kMissingReal;
  if (!PnStyleOptionTable::readReal(bin, id, value)) value = kMissingReal;
  return value;
}
// The integer-like kinds only; otherwise `fallback`.
inline std::int32_t intOption(const IPnAttributeBin& bin, std::uint32_t id, std::int32_t fallback) {
  PnStyleOptionTable::readInt(bin, id, fallback);
  return fallback;
}
// The boolean kind only: false, `value` untouched, for any other kind.
inline bool boolOption(const IPnAttributeBin& bin, std::uint32_t id, bool& value) {
  PnAttribute attribute(id);
  if (bin.getAttribute(attribute, nullptr) == 0 || attribute.kind() != PnAttribute::eBoolean) return false;
  value = attribute.intValue() != 0;
  return true;
}

// The draw context's component test: a component that exists and is visible.
inline bool componentShown(const EvDisplayComponent* component) {
  return component != nullptr && component->isVisible();
}

// A component applied for the scope's length (nothing applied when it is hidden).
class ComponentScope {
public:
  ComponentScope(EvStreamOxad& stream, const EvDisplayComponent* component, int index)
      : m_stream(stream), m_applied(stream.applyComponent(component, index)) {}
  ~ComponentScope() {
    if (m_applied) m_stream.restoreComponent();
  }
  ComponentScope(const ComponentScope&) = delete;
  ComponentScope& operator=(const ComponentScope&) = delete;
  explicit operator bool() const { return m_applied; }

private:
  EvStreamOxad& m_stream;
  bool m_applied;
};

// A segment, drawn only when longer than the tolerance.
inline void drawSegment(EvStreamOxad& stream, const OxGePoint2d& a, const OxGePoint2d& b) {
  if (a.distanceTo(b) > tolerance()) stream.line(OxGePoint3d(a.x, a.y, 0.0), OxGePoint3d(b.x, b.y, 0.0));
}
// Every ring of the outline as a closed polyline.
inline void drawOutline(EvStreamOxad& stream, const EvPlanOutline& outline) {
  for (const EvPlanRing& ring : outline.rings()) {
    std::vector<OxGePoint3d> points;
    for (const OxGePoint2d& p : ring.polygon()) points.emplace_back(p.x, p.y, 0.0);
    stream.polyline(points, true);
  }
}

// The outline scaled about the origin by (sx, sy); unevenly scaled, arcs are no arcs, so
// their rings are taken as polygons first.
inline EvPlanOutline stretchedOutline(const EvPlanOutline& outline, double sx, double sy) {
  EvPlanOutline result;
  const bool even = std::fabs(sx - sy) <= tolerance();
  for (const EvPlanRing& ring : outline.rings()) {
    if (even) {
      result.appendRing(ring);
      continue;
    }
    EvPlanRing polygon;
    for (const OxGePoint2d& p : ring.polygon()) polygon.appendVertex(p);
    result.appendRing(std::move(polygon));
  }
  result.transformBy(OxGeMatrix2d::scaling(sx, sy));
  return result;
}

// The hatch object of hatch properties, as fills of outlines take it: their pattern,
// angle and scale in the component's colour, the pattern laid from `origin`.
inline std::unique_ptr<OxDbHatch> propertiesHatch(const EvHatchComponent& properties, const EvDisplayComponent& component,
                                                  const OxGePoint2d& origin = OxGePoint2d()) {
  auto hatch = std::make_unique<OxDbHatch>();
  hatch->setPatternScale(properties.scale());
  hatch->setPatternAngle(properties.angle());
  hatch->setColorIndex(component.color().colorIndex());
  hatch->setOrigin(origin);
  setHatchPattern(*hatch, properties);
  return hatch;
}

}  // namespace pnprofile
