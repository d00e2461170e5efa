// PnvAnchorPosition.h — the base module's record of where a label anchor lies on its object.
#pragma once
#include <cstdint>

#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// Filled by the object an anchor names when a label asks where it stands: the point, the
// direction of the object there, the centre of a curved object in plan and, for objects
// with a flow, where the flow enters and leaves.
struct PnvAnchorPosition {
  // Flag bits: the flow points are set; a point was found.
  static constexpr std::uint32_t kFlowPointsSet = 1;
  static constexpr std::uint32_t kPointFound = 2;

  bool valid = false;
  OxGePoint3d point;
  OxGeVector3d direction;
  bool hasCenter = false;
  OxGePoint2d center;
  std::uint32_t flags = 0;
  OxGePoint3d flowStart;
  OxGePoint3d flowEnd;
};
