// OxGeArbitraryAxis.h — the host's rule for the x direction of a plane given only its normal.
#pragma once
#include "ox/OxGeVector3d.h"

// Planar entities store only a normal; their angles are measured from the direction
// this rule gives, so every reader finds the same reference for the same normal.
class OxGeArbitraryAxis {
public:
  // For a normal within 1/64 of the world Z axis in both x and y, Wy × N = (nz, 0, -nx),
  // otherwise Wz × N = (-ny, nx, 0); normalised. The zero vector for a zero normal.
  static OxGeVector3d xAxisOf(const OxGeVector3d& normal);
  static constexpr double kLimit = 1.0 / 64.0;
};
