// PnMath.h — the family's math helpers that display code needs.
#pragma once
#include "ox/OxGePoint2d.h"

class PnMath {
public:
  // The bulge of the plan arc about the centre from start to end in the given sense: the
  // tangent of a quarter of the included angle, negative for a clockwise arc. The radius
  // only checks the points: 0 when either lies off the circle by more than the point
  // tolerance, or when the points coincide.
  static double getBulge(const OxGePoint2d& start, const OxGePoint2d& end, double radius, const OxGePoint2d& center,
                         bool clockwise);
};
