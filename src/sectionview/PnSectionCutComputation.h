// PnSectionCutComputation.h — where a sample line's section meets a pipe's or a structure's box.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxGePlane.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class PnDbPipe;
class PnDbSampleLine;
class PnDbStructure;

// What the first segment of the sample line whose vertical plane the part's box diagonal
// meets tells: that plane, the hit, the segment's ends and whether the segment starts on
// the right of the centre (1) or on the left (0). The outputs are written for each
// segment tried, so after a miss they hold the last segment's ends.
struct PnSectionSampleLineHit {
  OxGePlane plane;
  OxGePoint3d hitPoint;
  OxGePoint3d segmentStart;
  OxGePoint3d segmentEnd;
  std::uint32_t rightSide = 0;
};

// True when the structure's body box (its part's body block at its location, turned by
// its rotation) meets some segment of the sample line.
bool intersectStructureWithSampleLine(const PnDbSampleLine& sampleLine, const PnDbStructure& structure,
                                      PnSectionSampleLineHit& hit);
// The same for the pipe entity's own box.
bool intersectPipeWithSampleLine(const PnDbSampleLine& sampleLine, const PnDbPipe& pipe, PnSectionSampleLineHit& hit);
// The pipe's section intersection with the sample line: the crossings of its plan path
// with the pipe, appended to `points` (each on the pipe's 3D centreline, or its middle
// when the line runs along it), and their crossing kind (PnSectionCutPoint's kinds; 1 for
// none). The status of the host intersection.
Oxad::ErrorStatus pnSectionPipeCrossings(const PnDbSampleLine& sampleLine, const PnDbPipe& pipe,
                                         std::vector<OxGePoint3d>& points, std::uint32_t& crossingKind);
