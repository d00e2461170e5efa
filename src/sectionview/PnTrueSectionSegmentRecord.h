// PnTrueSectionSegmentRecord.h — the entities a true section made for one part in one section segment.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"

// The ids of the outline and hatch entities generated in the block when the band over
// one segment of the section's polyline cut the part.
struct PnTrueSectionSegmentRecord {
  OxDbObjectId blockId;
  std::vector<OxDbObjectId> outlineIds;
  std::vector<OxDbObjectId> hatchIds;
};
