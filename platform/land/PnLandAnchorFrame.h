// PnLandAnchorFrame.h — the frame the label framework places a component in, and the request it asks for it with.
#pragma once
#include <cstdint>

#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// Where a component of a label stands and how it is turned: an origin, three axes and the
// size of the feature there, after a flag byte the framework keeps for itself.
struct PnLandAnchorFrame {
  std::uint8_t flags = 0;
  OxGePoint3d origin;
  OxGeVector3d xAxis = OxGeVector3d::kXAxis;
  OxGeVector3d yAxis = OxGeVector3d::kYAxis;
  OxGeVector3d zAxis = OxGeVector3d::kZAxis;
  double size = 0.0;
};

// The label framework's request for a frame: whether it is active, its kind and sub-kind
// (kind 0x138 asks for the frame of a component being placed, sub-kinds 1 and 10 for text
// and its leader), and the normal of the object it places on (none: the z axis).
struct PnLandAnchorRequest {
  static constexpr int kPlaceComponent = 0x138;
  bool active = false;
  int kind = 0;
  int subKind = 0;
  bool hasNormal = false;
  OxGeVector3d normal = OxGeVector3d::kZAxis;
};
