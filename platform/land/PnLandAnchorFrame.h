// PnLandAnchorFrame.h — the frame the label framework places a component in.
#pragma once
#include <cstdint>

#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// Where a component of a label stands and how it is turned: an origin, three axes and the
// size of the feature there, after a flag byte the framework keeps for itself. It answers a
// PnLandAnchorRequest.
struct PnLandAnchorFrame {
  std::uint8_t flags = 0;
  OxGePoint3d origin;
  OxGeVector3d xAxis = OxGeVector3d::kXAxis;
  OxGeVector3d yAxis = OxGeVector3d::kYAxis;
  OxGeVector3d zAxis = OxGeVector3d::kZAxis;
  double size = 0.0;
};
