// PnSectionGeometry.h — a section's polyline and the entities its segment bands cut, for one true-section operation.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ox/OxDbEntity.h"
#include "ox/OxGePoint3d.h"

// Made for one refresh or drawing and dropped at its end. The entities of the segment
// cuts are new and in no drawing until stored; whatever is still held when the geometry
// is cleared or destroyed is deleted with it.
struct PnSectionGeometry {
  struct SegmentCut {
    std::vector<std::unique_ptr<OxDbEntity>> outlines;
    std::vector<std::unique_ptr<OxDbEntity>> hatches;
  };
  // Segment i runs from vertices[i] to vertices[i + 1].
  std::vector<OxGePoint3d> vertices;
  std::map<std::uint32_t, SegmentCut> segmentCuts;
};
