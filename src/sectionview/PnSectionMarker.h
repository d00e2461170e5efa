// PnSectionMarker.h — what a graphics marker of a section pipe network's drawing stands for.
#pragma once
#include <cstdint>

#include "ox/OxDbObjectId.h"

// Handed out while drawing so that a selected cut part can be found again.
struct PnSectionMarker {
  OxDbObjectId partId;         // the pipe or structure drawn under the marker
  std::uint32_t cutIndex = 0;  // into that part's cut points
  OxDbObjectId sectionViewId;  // the view it was drawn in
};
