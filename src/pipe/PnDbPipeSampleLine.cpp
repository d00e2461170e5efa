// PnDbPipeSampleLine.cpp — where a pipe's ends lie along a sample line.
#include "land/PnDbSampleLine.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"

// The start and end handed back are the pipe's own end points, not their feet on the sample line.
// The outputs are written only after both projections succeed, so on an error the caller's
// variables keep their earlier values.
Oxad::ErrorStatus PnDbPipe::getSampleLineEndPositions(const OxDbObjectId& sampleLineId, OxGePoint3d& start,
                                                      OxGePoint3d& end, double& startOffset, double& endOffset,
                                                      double& startDistance, double& endDistance, bool* startBeyond,
                                                      bool* endBeyond) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const PnOpenedObject<PnDbSampleLine> line(sampleLineId, OxDb::kForRead);
  if (!line) return Oxad::eInvalidInput;
  OxGePoint3d first;
  OxGePoint3d second;
  getStartPoint(first);
  getEndPoint(second);
  // Holds one end's projection until the other end has succeeded too.
  struct Placed {
    OxGePoint3d foot;
    double offset = 0.0;
    OxGeVector3d direction;
    bool beyond = false;
  };
  Placed a;
  Placed b;
  if (line->projectPoint(first, a.foot, a.offset, a.direction, &a.beyond) != Oxad::eOk ||
      line->projectPoint(second, b.foot, b.offset, b.direction, &b.beyond) != Oxad::eOk)
    return Oxad::eInvalidInput;
  start = first;
  end = second;
  startOffset = a.offset;
  endOffset = b.offset;
  // Measured in plan, with z dropped from both points: an end at (0, 0, 5) with its foot at (3, 4,
  // 0) gives 5, whatever the height difference.
  startDistance = OxGePoint2d(first.x, first.y).distanceTo(OxGePoint2d(a.foot.x, a.foot.y));
  endDistance = OxGePoint2d(second.x, second.y).distanceTo(OxGePoint2d(b.foot.x, b.foot.y));
  // Both flags are optional; a null pointer skips that answer.
  if (startBeyond != nullptr) *startBeyond = a.beyond;
  if (endBeyond != nullptr) *endBeyond = b.beyond;
  return Oxad::eOk;
}
