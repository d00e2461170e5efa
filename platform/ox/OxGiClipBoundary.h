// OxGiClipBoundary.h — the host graphics' clip boundary record: the region drawing is cut to.
#pragma once
#include <vector>

#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// What a drawing is clipped to: a boundary of 2D points in the plane of the normal
// through the point (two points: the lower-left and upper-right corners of a rectangle),
// the transform into the boundary's space and the inverse of the block transform it is
// seen through, optional front and back clipping planes at their distances, and whether
// the boundary itself is drawn. An empty boundary clips nothing.
struct OxGiClipBoundary {
  OxGeVector3d normal{0.0, 0.0, 1.0};
  OxGePoint3d point;
  std::vector<OxGePoint2d> points;
  OxGeMatrix3d toClipSpace;
  OxGeMatrix3d inverseBlockTransform;
  bool frontClip = false;
  bool backClip = false;
  double frontDistance = 0.0;
  double backDistance = 0.0;
  bool drawBoundary = false;

  bool isEmpty() const { return points.empty(); }
};
