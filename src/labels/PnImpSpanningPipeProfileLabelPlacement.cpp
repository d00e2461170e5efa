// PnImpSpanningPipeProfileLabelPlacement.cpp — the view transform, curves, anchor frames and dragging of spanning profile labels.
#include <optional>

#include "ev/EvOpenScope.h"
#include "labels/PnImpSpanningPipeProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnSpanLabelPlacement.h"
#include "land/PnLandAnchorFrame.h"
#include "land/PnLandAnchorRequest.h"
#include "land/PnLandViewports.h"
#include "ox/OxDbEntity.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGiClipBoundary.h"
#include "parts/PnTypedOpen.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAnchorPosition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace {

using ViewPart = PnDbGraphProfileNetworkPart;
namespace Id = PnLabelId;

bool isIdentity(const OxGeMatrix3d& matrix) { return matrix.isEqualTo(OxGeMatrix3d::kIdentity); }

}  // namespace

bool PnImpSpanningPipeProfileLabel::computeViewTransform(OxGeMatrix3d& matrix, OxGiClipBoundary& clip) const {
  // Reset before the first return, so a label without a view hands back the identity together with
  // false.
  matrix = OxGeMatrix3d::kIdentity;
  if (m_viewReference.id().isNull()) return false;
  // B1 x B2 x ... along the path, when every block reference of it is there.
  const bool throughBlocks = m_viewReference.getBlockTransform(matrix);
  const auto* label = OxDbEntity::cast(ownerObject());
  // Without an owning entity there is no viewport to look through, so the blocks alone decide the
  // answer.
  if (label == nullptr) return throughBlocks;
  // applyViewport has to stand on the left of ||. With throughBlocks first, a true value would
  // skip the call, and the viewport's transform and clip would be lost. It is given the matrix
  // that already holds the block transforms.
  return PnLandViewports::applyViewport(*label, m_viewReference.id(), viewportId(), matrix, clip) || throughBlocks;
}

bool PnImpSpanningPipeProfileLabel::computeViewTransform(OxGeMatrix3d& matrix) const {
  OxGiClipBoundary clip;
  return computeViewTransform(matrix, clip);
}

// Gives one segment per readable pipe in run order. Unlike the plan label's version, it adds no
// curves between pipes whose ends do not meet.
std::unique_ptr<PnvCurvePlacement> PnImpSpanningPipeProfileLabel::buildSpanCurves(const void* argument) const {
  OxGeMatrix3d xform;
  // A true answer can still come with an identity matrix, as when the applied factors cancel out;
  // the points are then left alone.
  const bool transformed = computeViewTransform(xform) && !isIdentity(xform);
  std::vector<std::unique_ptr<OxGeCurve3d>> curves;
  const OxDbObjectId view = m_viewReference.id();
  for (const OxDbObjectId& id : getPipes()) {
    const EvReadScope<ViewPart> part(id);
    if (view.isNull() || !part.isOpen() || !part->isPipe()) continue;
    OxGePoint3d first;
    OxGePoint3d second;
    bool reversed = false;
    // A pipe that gives no end points in this view is passed over and the others are still drawn.
    if (part->getPipeEndPointsInView(view, first, second, reversed) != Oxad::eOk) continue;
    if (transformed) {
      first.transformBy(xform);
      second.transformBy(xform);
    }
    // With first (0,0,0) and second (10,0,0), a reversed pipe gives the segment from (10,0,0) to
    // (0,0,0).
    curves.push_back(reversed ? std::make_unique<OxGeLineSeg3d>(second, first)
                              : std::make_unique<OxGeLineSeg3d>(first, second));
  }
  if (curves.empty()) return nullptr;
  // View parts lie in the view's plane: the feature's coordinate system is the drawing's.
  return std::make_unique<PnvCurvePlacement>(argument, std::move(curves),
                                             transformed ? xform : OxGeMatrix3d::kIdentity, 0, 0);
}

// Fills `position` only once the view part has given a valid anchor; every earlier return leaves
// it as the caller passed it.
Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::evaluateAnchor(int index, PnvAnchorPosition& position) const {
  const PnFeatureLabelComponent* entry = component(index);
  if (entry == nullptr || !entry->hasAnchor) return Oxad::eInvalidIndex;
  // Preset with the label's own code, or the default when that is zero, because the result of
  // getInt is ignored: if the call writes nothing, a usable code must already be there.
  std::int32_t stored = static_cast<std::int32_t>(anchorCode() != 0 ? anchorCode() : Id::kDefaultAnchorCode);
  entry->anchor.getInt(Id::kAnchorCode, stored);
  const auto code = static_cast<std::uint32_t>(stored);
  // Turned down before the view part is opened. getAnchorFrame takes this, like any other failure,
  // as a sign to use the component's location.
  if (code == Id::kDimensionAnchorCode) return Oxad::eNotImplemented;
  ViewPart* part = nullptr;
  if (const Oxad::ErrorStatus es = PnTypedOpen<ViewPart>::open(part, featureId(), OxDb::kForRead); es != Oxad::eOk)
    return es;
  ViewPart::AnchorPosition evaluated;
  part->getPipeAnchorPosition(code, entry->anchor, evaluated);
  // Closed before the validity test, so both outcomes leave the view part closed.
  part->close();
  if (!evaluated.valid) return Oxad::eInvalidInput;
  position.valid = true;
  position.point = evaluated.point;
  position.direction = evaluated.direction;
  position.flags = PnvAnchorPosition::kPointFound;
  OxGeMatrix3d xform;
  if (computeViewTransform(xform)) {
    position.point.transformBy(xform);
    position.direction.transformBy(xform);
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::getAnchorFrame(std::uint32_t& code, const PnLandAnchorRequest& request,
                                                                PnLandAnchorFrame& frame) const {
  if (!PnSpanLabelPlacement::isPlacementRequest(code, request)) return Oxad::eInvalidInput;
  frame.flags = 0;
  const PnFeatureLabelComponent* first = component(0);
  int kind = 0;
  PnvAnchorPosition position;
  // The order matters: evaluateAnchor runs only when the code is a pipe anchor kind and component
  // 0 has an anchor. Its error is not passed on but leads to the fallback below.
  if (!PnDbPipe::getAnchorKind(code, kind) || first == nullptr || !first->hasAnchor ||
      evaluateAnchor(0, position) != Oxad::eOk) {
    OxGePoint3d location;
    if (const Oxad::ErrorStatus es = componentLocation(0, location); es != Oxad::eOk) return es;
    // Only the flags and the origin are written on this path; all three axes keep the caller's
    // values.
    frame.origin = location;
    return Oxad::eOk;
  }
  // evaluateAnchor has already applied the view transform, so applying it again here would move
  // the anchor twice.
  frame.origin = position.point;
  frame.xAxis = position.direction.isZeroLength() ? OxGeVector3d::kXAxis : position.direction.normal();
  frame.zAxis = request.viewDirection != nullptr ? request.viewDirection->normal() : OxGeVector3d::kZAxis;
  frame.yAxis = frame.zAxis.crossProduct(frame.xAxis);
  // position.point still holds the place before the move, while frame.origin receives the moved
  // one.
  PnSpanLabelPlacement::applyMove(*first, position.point, frame.origin);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::dragToPoint(const void*, const OxGePoint3d& point,
                                                             PnFeatureAnchorDefinition& anchor) {
  const OxDbObjectId view = m_viewReference.id();
  if (view.isNull()) return Oxad::eOk;
  OxGeMatrix3d xform;
  // The && makes sure the matrix is filled before isIdentity reads it. With a view transform that
  // shifts by (100,0,0), a point at (130,5,0) becomes (30,5,0), which is where the view parts are
  // measured.
  const OxGePoint3d local = computeViewTransform(xform) && !isIdentity(xform) ? xform.inverse() * point : point;
  const OxDbObjectId nearest =
      PnSpanLabelPlacement::nearest(getPipes(), [&](const OxDbObjectId& id) -> std::optional<double> {
        const EvReadScope<ViewPart> part(id);
        OxGePoint3d closest;
        // A view part that does not open, draws no pipe or has no closest point in this view
        // reports no distance.
        if (!part.isOpen() || !part->isPipe() || !part->getClosestPointOnPipeInView(view, local, closest))
          return std::nullopt;
        return closest.distanceTo(local);
      });
  if (nearest.isNull()) return Oxad::eOk;
  PnSpanLabelPlacement::anchorOn(*this, nearest, anchor);
  ViewPart* part = nullptr;
  // The scope used for measuring ended with each lambda call, so the chosen view part is opened
  // again here.
  if (const Oxad::ErrorStatus es = PnTypedOpen<ViewPart>::open(part, nearest, OxDb::kForRead); es != Oxad::eOk)
    return es;
  part->setAnchorFromPoint(local, anchor);
  // The view part is closed before the label stores the anchor, so it is not held open during the
  // store.
  part->close();
  return PnSpanLabelPlacement::storeAnchor(*this, anchor);
}

Oxad::ErrorStatus PnImpSpanningPipeProfileLabel::anchorAtPoint(const OxGePoint3d& point, int index,
                                                               PnFeatureAnchorDefinition& anchor) {
  // Only component 0 can be anchored at a point; another index is refused before anything changes.
  if (index != 0) return Oxad::eInvalidInput;
  return dragToPoint(nullptr, point, anchor);
}
