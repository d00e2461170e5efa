// PnGeArc2d.h — the family's plan arc: a host plane arc that also answers its bulge.
#pragma once
#include "ox/OxGeCircArc2d.h"

// Built by the family's arc constructions (PnGeUtils) and from its ends and centre. The
// bulge is the tangent of a quarter of the included angle, negative for a clockwise arc.
class PnGeArc2d : public OxGeCircArc2d {
public:
  PnGeArc2d() = default;
  explicit PnGeArc2d(const OxGeCircArc2d& arc) : OxGeCircArc2d(arc) {}
  // The arc about `center` from `start` to `end`, clockwise when `clockwise`, else
  // counter-clockwise. Invalid (isValid false) when either end lies on the centre, when
  // the ends coincide (no arc between them is defined) or when they are not at one
  // distance from the centre within the point tolerance.
  PnGeArc2d(const OxGePoint2d& start, const OxGePoint2d& end, const OxGePoint2d& center, bool clockwise);

  double bulge() const { return getBulge(); }
};
