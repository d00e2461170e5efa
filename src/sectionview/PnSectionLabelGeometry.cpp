// PnSectionLabelGeometry.cpp — where a label on a cut part stands: the ratio and direction of a dragged label, the anchor point of a stored one.
#include <algorithm>
#include <vector>

#include "ev/EvDisplayComponent.h"
#include "land/PnDbStyle.h"
#include "land/PnLandOutlineRays.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "style/PnDbPipeStyle.h"

namespace {

// The section view components of a pipe style that a label measures to.
constexpr int kInnerWallComponent = 6;
constexpr int kOuterWallComponent = 7;

double tolerance() { return OxGeContext::gTol.equalPoint(); }

bool shown(const EvDisplayComponent* component) { return component != nullptr && component->isVisible(); }

// The outline a label measures to: a pipe's inner wall when its style draws the inner wall
// in section views but not the outer one, else the outer outline. Null when not valid.
const EvPlanOutline* labelOutline(const OxDbObjectId& partId, const PnImpSectionPipeNetwork::CutOutline& cut) {
  bool inner = false;
  if (cut.kind == PnSectionPartCut::kPipe) {
    const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{});
    if (pipe) {
      const PnOpenedObject<PnDbPipeStyle> style(pipe->getStyleId(), OxDb::kForRead,
                                                PnOpenedObject<PnDbPipeStyle>::Typed{});
      if (style)
        inner = !shown(style->getDisplayComponent(kOuterWallComponent, PnDbStyle::kSectionView)) &&
                shown(style->getDisplayComponent(kInnerWallComponent, PnDbStyle::kSectionView));
    }
  }
  if (inner) return cut.innerValid ? &cut.inner : nullptr;
  return cut.outerValid ? &cut.outer : nullptr;
}

}  // namespace

Oxad::ErrorStatus PnImpSectionPipeNetwork::getPartLabelGeometry(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                                                const OxDbObjectId& sectionViewId,
                                                                const OxGePoint2d& labelPoint,
                                                                LabelGeometry& result) const {
  CutOutline cut;
  const Oxad::ErrorStatus es = getCutOutline(cutIndex, partId, sectionViewId, cut);
  result.centre = cut.middle;
  if (es != Oxad::eOk || !cut.placed) return Oxad::eInvalidInput;
  result.inside = false;
  if (const EvPlanOutline* outline = labelOutline(partId, cut); outline != nullptr) {
    const OxGePoint2d centre(result.centre.x, result.centre.y);
    result.labelDistance = centre.distanceTo(labelPoint);
    if (result.labelDistance == 0.0) {
      result.inside = true;
      return Oxad::eOk;
    }
    const OxGeVector2d toLabel = labelPoint - centre;
    OxGePoint2d hit;
    result.direction = OxGeVector3d(toLabel.x, toLabel.y, 0.0);
    if (pnLandFarthestRayHit(centre, toLabel, *outline, hit, result.outlineDistance))
      result.inside = result.outlineDistance > result.labelDistance;
  }
  if (!result.direction.isZeroLength()) result.direction.normalize();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpSectionPipeNetwork::getPartAnchorPoint(const OxDbObjectId& partId, std::uint32_t cutIndex,
                                                              const OxDbObjectId& sectionViewId,
                                                              const OxGeVector2d& direction, double ratio,
                                                              OxGePoint3d& point) const {
  ratio = std::clamp(ratio, 0.0, 1.0);
  CutOutline cut;
  if (getCutOutline(cutIndex, partId, sectionViewId, cut) != Oxad::eOk || !cut.placed) return Oxad::eInvalidInput;
  point = cut.middle;
  if (cut.kind == PnSectionPartCut::kStructure) {
    // The structure drawing keeps where it put the label and the outline it drew.
    if (const auto cached = m_structureOutlineCache.find({sectionViewId, partId});
        cached != m_structureOutlineCache.end() && cached->second != nullptr) {
      point = cached->second->labelPoint;
      cut.outer.assign(cached->second->outline);
    }
  }
  if (ratio == 0.0) return Oxad::eOk;
  const EvPlanOutline* outline = labelOutline(partId, cut);
  if (outline == nullptr) return Oxad::eOk;
  double reach = 0.0;
  OxGePoint2d hit;
  if (pnLandFarthestRayHit(OxGePoint2d(point.x, point.y), direction, *outline, hit, reach)) {
    const double length = direction.length();
    const OxGeVector2d unit = length > tolerance() ? direction / length : direction;
    point.x += unit.x * reach * ratio;
    point.y += unit.y * reach * ratio;
  }
  return Oxad::eOk;
}
