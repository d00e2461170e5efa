// OxGiClipBoundary.h — the graphics layer's record of a clip boundary.
#pragma once
#include <vector>

#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// What an entity's drawing is cut to: a boundary in the plane through `point` with
// `normal` (two points stand for the rectangle they span), the transforms into clip space
// and back out of a block, and the front and back clipping planes.
struct OxGiClipBoundary {
  OxGeVector3d normal = OxGeVector3d::kZAxis;
  OxGePoint3d point;
  std::vector<OxGePoint2d> points;
  OxGeMatrix3d xToClipSpace;
  OxGeMatrix3d inverseBlockRefXForm;
  bool clippingFront = false;
  bool clippingBack = false;
  double frontClipZ = 0.0;
  double backClipZ = 0.0;
  bool drawBoundary = false;
};
