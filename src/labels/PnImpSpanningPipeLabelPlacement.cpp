// PnImpSpanningPipeLabelPlacement.cpp — the curves, anchor frames and dragging of spanning pipe plan labels.
#include <optional>

#include "labels/PnImpSpanningPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnSpanLabelPlacement.h"
#include "land/PnLandAnchorFrame.h"
#include "land/PnLandAnchorRequest.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGePolyline3d.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAnchorPosition.h"
#include "pnv/PnvCurvePlacement.h"

namespace {

// A pipe of the run, open for read while the object lives.
class RunPipe {
public:
  // The pointer's null initialiser runs before this open because m_pipe is declared ahead of
  // m_status. With the two members swapped, the null would be written after the open, and the pipe
  // would never be closed.
  explicit RunPipe(const OxDbObjectId& id) : m_status(PnDbPipe::openPipe(m_pipe, id, OxDb::kForRead)) {}
  ~RunPipe() {
    if (m_pipe != nullptr) m_pipe->close();
  }
  // A copy would hold the same pointer, and both destructors would close the one pipe.
  RunPipe(const RunPipe&) = delete;
  RunPipe& operator=(const RunPipe&) = delete;
  explicit operator bool() const { return m_pipe != nullptr; }
  const PnDbPipe* operator->() const { return m_pipe; }
  Oxad::ErrorStatus status() const { return m_status; }

private:
  PnDbPipe* m_pipe = nullptr;
  Oxad::ErrorStatus m_status;
};

constexpr std::uint32_t kCurvedPipe = 258;

}  // namespace

// Walks the pipes in run order and carries each pipe's placed end point over to the next, so that
// a break between two pipes shows. The result is null when no pipe gives a curve.
std::unique_ptr<PnvCurvePlacement> PnImpSpanningPipeLabel::buildSpanCurves(const void* argument) const {
  const OxGeMatrix3d& xform = blockTransform();
  const bool transformed = !xform.isEqualTo(OxGeMatrix3d::kIdentity);
  // The point is taken by value, so transformBy changes the copy and not the caller's point.
  const auto place = [&](OxGePoint3d point) { return transformed ? point.transformBy(xform) : point; };
  std::vector<std::unique_ptr<OxGeCurve3d>> curves;
  bool first = true;
  OxGePoint3d end;
  for (const OxDbObjectId& id : getPipes()) {
    const RunPipe pipe(id);
    // A pipe that does not open leaves `first` and `end` as they were, so the next one is compared
    // with the last pipe that opened.
    if (!pipe) continue;
    OxGePoint3d start;
    pipe->getStartPoint(start);
    start = place(start);
    // Ends that do not meet get a curve of their own, put before the pipe's to keep run order. If
    // one pipe ends at (10,0,0) and the next starts at (12,0,0), a line from those two points is
    // added, so three straight pipes with one such break give four curves.
    if (!first && !start.isEqualTo(end)) curves.push_back(std::make_unique<OxGeLine3d>(end, start));
    first = false;
    OxGePoint3d pipeEnd;
    pipe->getEndPoint(pipeEnd);
    if (pipe->getEntityType() != kCurvedPipe) {
      end = place(pipeEnd);
      curves.push_back(std::make_unique<OxGeLineSeg3d>(start, end));
      continue;
    }
    OxGePolyline3d centreline;
    if (pipe->getSamplePoints(centreline, 1) == Oxad::eOk) {
      if (transformed) centreline.transformBy(xform);
      curves.push_back(std::make_unique<OxGePolyline3d>(centreline));
    }
    // Set even when the sample points could not be read: the pipe then adds no curve, but the next
    // start is still compared with this end.
    end = place(pipeEnd);
  }
  if (curves.empty()) return nullptr;
  // Pipes lie in plan: the reference pipe's coordinate system is the drawing's.
  const OxGeMatrix3d matrix = transformed ? xform : OxGeMatrix3d::kIdentity;
  return std::make_unique<PnvCurvePlacement>(argument, std::move(curves), matrix, 0, 0);
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::getAnchorFrame(std::uint32_t& code, const PnLandAnchorRequest& request,
                                                         PnLandAnchorFrame& frame) const {
  // Refused before the frame is touched, so a request of another kind leaves it unchanged.
  if (!PnSpanLabelPlacement::isPlacementRequest(code, request)) return Oxad::eInvalidInput;
  const OxGeVector3d up = request.viewDirection != nullptr ? request.viewDirection->normal() : OxGeVector3d::kZAxis;
  frame.flags = 0;
  int kind = 0;
  const PnFeatureLabelComponent* first = component(0);
  if (!PnDbPipe::getAnchorKind(code, kind) || first == nullptr || !first->hasAnchor) {
    // The label base's frame: the component's place, unturned.
    OxGePoint3d location;
    // Only the flags, the origin and the z axis are written on this path; the x and y axes keep
    // what the caller had in them.
    if (const Oxad::ErrorStatus es = componentLocation(0, location); es != Oxad::eOk) return es;
    frame.origin = location;
    frame.zAxis = up;
    return Oxad::eOk;
  }
  const RunPipe pipe(featureId());
  if (!pipe) return pipe.status();
  PnvAnchorPosition position;
  if (const Oxad::ErrorStatus es =
          pipe->getAnchorDefinition(PnvObjectPath::of(featureId()), up, code, position);
      es != Oxad::eOk)
    return es;
  const OxGeMatrix3d& xform = blockTransform();
  frame.origin = position.point;
  frame.origin.transformBy(xform);
  // A zero-length direction cannot be normalised, so the drawing's x axis stands in for it.
  frame.xAxis = position.direction.isZeroLength() ? OxGeVector3d::kXAxis : position.direction.normal();
  frame.xAxis.transformBy(xform);
  frame.zAxis = up;
  // Z cross X keeps the frame right-handed: (0,0,1) × (1,0,0) gives (0,1,0).
  frame.yAxis = frame.zAxis.crossProduct(frame.xAxis);
  // The move is worked out from the anchor's own place while frame.origin is overwritten, so that
  // place is kept in a separate copy.
  const OxGePoint3d undragged = frame.origin;
  PnSpanLabelPlacement::applyMove(*first, undragged, frame.origin);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::dragToPoint(const void*, const OxGePoint3d& point,
                                                      PnFeatureAnchorDefinition& anchor) {
  const OxGeMatrix3d& xform = blockTransform();
  // Pipes are measured in their own coordinates, so the point goes back through the block
  // transform instead of every pipe going forward through it.
  const OxGePoint3d local = xform.isEqualTo(OxGeMatrix3d::kIdentity) ? point : xform.inverse() * point;
  const OxDbObjectId nearest =
      PnSpanLabelPlacement::nearest(getPipes(), [&](const OxDbObjectId& id) -> std::optional<double> {
        const RunPipe pipe(id);
        OxGePoint3d closest;
        // A pipe that does not open or gives no closest point reports no distance.
        if (!pipe || pipe->getClosestPointTo(local, closest, false) != Oxad::eOk) return std::nullopt;
        return closest.distanceTo(local);
      });
  if (nearest.isNull()) return Oxad::eOk;
  PnSpanLabelPlacement::anchorOn(*this, nearest, anchor);
  const RunPipe pipe(nearest);
  if (!pipe) return pipe.status();
  // An error here returns before storeAnchor, so a half-set anchor is not stored on the label.
  if (const Oxad::ErrorStatus es = pipe->setAnchorFromPoint(local, anchor); es != Oxad::eOk) return es;
  return PnSpanLabelPlacement::storeAnchor(*this, anchor);
}

Oxad::ErrorStatus PnImpSpanningPipeLabel::anchorAtPoint(const OxGePoint3d& point, int index,
                                                        PnFeatureAnchorDefinition& anchor) {
  // Only component 0 can be anchored at a point.
  if (index != 0) return Oxad::eInvalidInput;
  return dragToPoint(nullptr, point, anchor);
}
