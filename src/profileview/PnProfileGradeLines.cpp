// PnProfileGradeLines.cpp — hydraulic and energy grade lines: along each pipe between the bodies at its ends, and across each structure.
#include <cmath>
#include <vector>

#include "land/PnDbAlignment.h"
#include "land/PnLandProfileViewServices.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeCircArc2d.h"
#include "parts/PnNetworkPartBodySolid.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pipe/PnPipeBodyOperations.h"
#include "profileview/PnProfileDrawingSupport.h"
#include "profileview/PnProfilePartDrawing.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyle.h"

using namespace pnprofile;

namespace {

// The stored grade-line values of a pipe, upstream and downstream.
struct GradeValues {
  // Each value starts as the missing mark, which is also what a caller gets when the pipe has no
  // implementation to read, so an unread value is not mistaken for a real elevation.
  double hglUp = kMissingReal, hglDown = kMissingReal, eglUp = kMissingReal, eglDown = kMissingReal;
};

GradeValues gradeValuesOf(const PnDbPipe& pipe) {
  GradeValues values;
  auto* imp = PnImpPipe::cast(pipe.implementation());
  if (imp == nullptr) return values;
  values.hglUp = imp->getHglUp();
  values.hglDown = imp->getHglDown();
  values.eglUp = imp->getEglUp();
  values.eglDown = imp->getEglDown();
  return values;
}

// Wholly outside the rectangle A, B on one side (A is the left edge unless mirrored).
bool whollyOutside(const OxGePoint2d& p, const OxGePoint2d& q, const OxGePoint2d& a, const OxGePoint2d& b,
                   bool rightToLeft) {
  // In a mirrored view A is the right edge, so the two x limits swap: A.x = 100 and B.x = 0 give
  // left 0 and right 100. The y limits need no swap, as A is the top in both cases.
  const double left = rightToLeft ? b.x : a.x;
  const double right = rightToLeft ? a.x : b.x;
  // Both ends must lie beyond the same edge. The comparisons are strict, so a segment lying
  // exactly on an edge counts as inside and is drawn.
  return (p.x < left && q.x < left) || (p.x > right && q.x > right) || (p.y > a.y && q.y > a.y) ||
         (p.y < b.y && q.y < b.y);
}

// The segment clipped to the rectangle, false when it lies wholly outside.
bool clipped(OxGePoint2d& p, OxGePoint2d& q, const OxGePoint2d& a, const OxGePoint2d& b, bool rightToLeft) {
  // The caller's own points are handed over to be clipped, and the outside test then runs on the
  // result. Callers must not reuse the points as the unclipped ones.
  clipSegmentToRectangle(a, b, p, q);
  return !whollyOutside(p, q, a, b, rightToLeft);
}

}  // namespace

// The answer starts as the pipe's own end point, and each early return hands that back: nothing
// connected, or no body to be had. An `end` other than 1 is taken as the finish.
OxGePoint3d PnProfilePartDrawing::pipeEndAtPart(const PnDbPipe& pipe, int end) {
  OxGePoint3d start, finish;
  pipe.getStartPoint(start);
  pipe.getEndPoint(finish);
  OxGePoint3d result = end == 1 ? start : finish;
  const OxDbObjectId partId = pipe.hasConnectionAt(end) ? pipe.getConnectedPartAt(end) : OxDbObjectId();
  if (!partId.isValid()) return result;
  OxDb3dSolid body;
  if (getNetworkPartBodySolid(partId, body) != Oxad::eOk) return result;
  const bool isArc = pipe.getEntityType() == PnPipeBaseHelper::kCurvedPipe;
  // The middle point gives the sweep its path. For a straight pipe it is the plain average: (0, 0,
  // 10) and (10, 0, 8) give (5, 0, 9).
  OxGePoint3d middle((start.x + finish.x) / 2.0, (start.y + finish.y) / 2.0, (start.z + finish.z) / 2.0);
  if (isArc) {
    // The average of the ends of a curved pipe lies on the chord, away from the pipe, so the plan
    // position comes from the arc. The elevation is still the average of the two ends.
    OxGeCircArc2d arc;
    pipe.getCircArc2d(arc);
    const OxGePoint2d mid = arc.midPoint();
    middle = OxGePoint3d(mid.x, mid.y, (start.z + finish.z) / 2.0);
  }
  bool found = false;
  // `result` goes in holding the pipe's own end and is returned whatever `found` says, so a sweep
  // that misses the body has to leave it untouched.
  sweepPipeCrossSection(body.body(), start, middle, finish, isArc, result, found);
  return result;
}

Oxad::ErrorStatus PnProfilePartDrawing::gradePointsAtPipeEnd(const PnDbPipe* pipe, const PnDbAlignment* alignment,
                                                             const PnLandGraphItem* item, double elevation1,
                                                             double elevation2, bool atStart, OxGePoint2d& point1,
                                                             OxGePoint2d& point2) {
  if (pipe == nullptr || alignment == nullptr || item == nullptr) return Oxad::eInvalidInput;
  // Both elevations share this one plan position, so the body sweep runs once per pipe end, not
  // once per grade line.
  const OxGePoint3d p = pipeEndAtPart(*pipe, atStart ? 1 : 2);
  // Projects the plan position onto the alignment for the station, then places station and
  // elevation in the graph. When the projection fails, the point keeps the value the caller passed
  // in and the method still returns eOk.
  const auto at = [&](double elevation, OxGePoint2d& point) {
    OxGePoint3d onLine(p.x, p.y, elevation);
    double station = 0.0, offset = 0.0;
    if (pipe->getStationOffsetOnAlignment(alignment->objectId(), onLine, station, offset) == Oxad::eOk)
      point = item->graph.toDrawingPoint(station, elevation);
  };
  at(elevation1, point1);
  // Elevations within the tolerance share one point, which saves the second projection and makes
  // the two lines coincide exactly at this end.
  if (std::fabs(elevation1 - elevation2) > tolerance())
    at(elevation2, point2);
  else
    point2 = point1;
  return Oxad::eOk;
}

void PnProfilePartDrawing::drawPipeGradeLines(const PnPipeProfileDrawRecord& record) const {
  if (record.drawContext == nullptr || record.style == nullptr || record.alignment == nullptr ||
      record.graphItem == nullptr || record.pipe == nullptr)
    return;
  const EvDisplayComponent* hgl = record.style->getDisplayComponent(kHydraulicGrade, PnDbStyle::kProfileView);
  const EvDisplayComponent* egl = record.style->getDisplayComponent(kEnergyGrade, PnDbStyle::kProfileView);
  const bool hglOn = componentShown(hgl), eglOn = componentShown(egl);
  // Leaves before the end points are worked out, since each of those may need the solid of a
  // connected part.
  if (!hglOn && !eglOn) return;
  // Only an explicit end-to-start flow puts the upstream side at the pipe's end; with any other
  // direction the start counts as upstream.
  const bool upstreamAtStart = record.pipe->getFlowDirection() != PnDbPipe::kFlowEndToStart;
  const GradeValues values = gradeValuesOf(*record.pipe);
  OxGePoint2d upHgl, upEgl, downHgl, downEgl;
  // The upstream values go to the upstream end and the downstream values to the opposite one. With
  // end-to-start flow, hglUp is placed at end 2 and hglDown at end 1.
  if (gradePointsAtPipeEnd(record.pipe, record.alignment, record.graphItem, values.hglUp, values.eglUp,
                           upstreamAtStart, upHgl, upEgl) != Oxad::eOk ||
      gradePointsAtPipeEnd(record.pipe, record.alignment, record.graphItem, values.hglDown, values.eglDown,
                           !upstreamAtStart, downHgl, downEgl) != Oxad::eOk)
    return;
  OxGePoint2d a, b;
  PnLandProfileViewServices::itemCorners(*record.graphItem, a, b);
  EvStreamOxad& stream = *record.drawContext;
  // Each line is clipped and drawn on its own, so one falling outside the item does not hold back
  // the other. The scope lives just long enough to draw its one segment.
  if (hglOn && clipped(upHgl, downHgl, a, b, record.rightToLeft))
    if (const ComponentScope scope(stream, hgl, kHydraulicGrade); scope) drawSegment(stream, upHgl, downHgl);
  if (eglOn && clipped(upEgl, downEgl, a, b, record.rightToLeft))
    if (const ComponentScope scope(stream, egl, kEnergyGrade); scope) drawSegment(stream, upEgl, downEgl);
}

bool PnProfilePartDrawing::structureGradeSegment(double xmin, double xmax, const OxGePoint2d* in,
                                                 const OxGePoint2d* out, OxGePoint2d& from, OxGePoint2d& to) {
  // An outflow alone draws nothing: the line across a structure always starts from an inflow
  // elevation.
  if (in == nullptr) return false;
  const double tol = tolerance();
  // Side 1 lies nearer xmin, side 2 nearer xmax.
  const auto side = [&](const OxGePoint2d& p) { return std::fabs(p.x - xmax) > std::fabs(p.x - xmin) + tol ? 1 : 2; };
  // Side 1 needs a clear lead, so a tie goes to side 2. Between 0 and 10, x = 2 is side 1 (8
  // against 2), while x = 5 is side 2.
  const int inSide = side(*in);
  if (out != nullptr) {
    const int outSide = side(*out);
    // Points on opposite sides are joined as they stand, so the line meets the grade lines of the
    // pipes on both sides.
    if (inSide != outSide) {
      from = *in, to = *out;
    } else {
      // With both points on one side, joining them would not cross the structure, so the line is
      // stretched over the full width. Between 0 and 10, an inflow (1, 5) and an outflow (2, 4)
      // give (0, 5) to (10, 4).
      from = OxGePoint2d(xmin, in->y), to = OxGePoint2d(xmax, out->y);
    }
    return true;
  }
  // Without an outflow the line runs level from the inflow point to the far side: between 0 and
  // 10, an inflow at (2, 7) gives (2, 7) to (10, 7).
  from = *in;
  to = OxGePoint2d(inSide == 1 ? xmax : xmin, in->y);
  return true;
}

// Works in two passes: the first picks the best inflow and outflow point for each grade line over
// all connected pipes, the second draws at most one segment per line.
void PnProfilePartDrawing::drawStructureGradeLines(const PnPartDrawRecord& record) const {
  if (record.structure == nullptr || record.style == nullptr || record.drawContext == nullptr ||
      record.outline == nullptr || record.alignment == nullptr || record.graphItem == nullptr)
    return;
  const PnDbStructure& structure = *record.structure;
  std::vector<OxDbObjectId> connected;
  if (structure.getConnectedPartIds(connected) != Oxad::eOk) return;
  struct Best {
    bool haveIn = false, haveOut = false;
    OxGePoint2d in, out;
    OxDbObjectId drawingPipe;
  } lines[2];  // 0 the hydraulic, 1 the energy grade line
  const double tol = tolerance();
  for (const OxDbObjectId& id : connected) {
    const PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    if (!pipe) continue;
    const PnOpenedObject<PnDbPipeStyle> style(pipe->getStyleId(), OxDb::kForRead);
    if (!style) continue;
    const bool on[2] = {componentShown(style->getDisplayComponent(kHydraulicGrade, PnDbStyle::kProfileView)),
                        componentShown(style->getDisplayComponent(kEnergyGrade, PnDbStyle::kProfileView))};
    // A pipe showing neither line is left out altogether. One that shows a single line still
    // offers its elevations to both.
    if (!on[0] && !on[1]) continue;
    const int slot = structure.findSlotConnectedTo(id);
    if (slot <= 0 || !structure.hasConnectionAt(slot)) continue;
    // Tells which end of the pipe touches this structure, and so where its grade points are taken.
    // If both ends do, the start is used.
    const bool isFirst = pipe->getConnectedPartAt(1) == structure.objectId();
    const bool isSecond = pipe->getConnectedPartAt(2) == structure.objectId();
    if (!isFirst && !isSecond) continue;
    const GradeValues values = gradeValuesOf(*pipe);
    const bool inflow = structure.isPipeInflow(slot);
    if (!inflow && !structure.isPipeOutflow(slot)) continue;
    // An inflowing pipe meets the structure with its downstream end, an outflowing one with its
    // upstream end.
    const double hgl = inflow ? values.hglDown : values.hglUp;
    const double egl = inflow ? values.eglDown : values.eglUp;
    OxGePoint2d points[2];
    if (gradePointsAtPipeEnd(pipe.get(), record.alignment, record.graphItem, hgl, egl, isFirst, points[0], points[1]) !=
        Oxad::eOk)
      continue;
    const double stored[2] = {hgl, egl};
    for (int k = 0; k < 2; ++k) {
      Best& best = lines[k];
      if (inflow) {
        // The highest inflow wins, but it must beat the current one by more than the tolerance, so
        // among near-equal pipes the first connected stays.
        if (!best.haveIn || points[k].y > best.in.y + tol) {
          best.haveIn = true, best.in = points[k];
          // The pipe whose style draws the line can differ from the one that sets its height. If a
          // pipe at 12.0 shows the line and a later one at 12.5 hides it, the line lies at 12.5 in
          // the first pipe's style.
          if (on[k]) best.drawingPipe = id;
        }
      } else if (std::fabs(stored[k]) > tol && (!best.haveOut || points[k].y > best.out.y + tol)) {
        best.haveOut = true, best.out = points[k];
      }
    }
  }
  // The extents over all rings give the left and right limits that the segment has to span.
  OxGeExtents2d extents;
  for (const EvPlanRing& ring : record.outline->rings()) extents.addExt(ring.extents());
  for (int k = 0; k < 2; ++k) {
    const Best& best = lines[k];
    // Needs both an inflow and a pipe that shows this line, since the component to draw with comes
    // from that pipe's style.
    if (!best.haveIn || best.drawingPipe.isNull()) continue;
    OxGePoint2d from, to;
    if (!structureGradeSegment(extents.minPoint().x, extents.maxPoint().x, &best.in, best.haveOut ? &best.out : nullptr,
                               from, to))
      continue;
    if (!clipped(from, to, record.itemCornerA, record.itemCornerB, record.rightToLeft)) continue;
    // The objects opened in the first pass are closed by now, so only the id was kept. The style
    // must stay open while its component is in use.
    const PnOpenedObject<PnDbPipe> pipe(best.drawingPipe, OxDb::kForRead);
    if (!pipe) continue;
    const PnOpenedObject<PnDbPipeStyle> style(pipe->getStyleId(), OxDb::kForRead);
    if (!style) continue;
    const int index = k == 0 ? kHydraulicGrade : kEnergyGrade;
    const EvDisplayComponent* component = style->getDisplayComponent(index, PnDbStyle::kProfileView);
    if (!componentShown(component)) continue;
    if (const ComponentScope scope(*record.drawContext, component, index); scope)
      drawSegment(*record.drawContext, from, to);
  }
}
