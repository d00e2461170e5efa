// GkiBandCut.h — the faces where the vertical band over a plan segment cuts a body.
#pragma once
#include <vector>

#include "solid/GkiBody.h"
#include "solid/GkiStatus.h"
#include "solid/GkiVector.h"

// One face of the cut: its wires as closed chains of points (the last point does not
// repeat the first), the outer wire first, and the unit normal of the band's plane.
struct GkiBandFace {
  std::vector<std::vector<GkiVector>> wires;
  GkiVector normal;
};

// The common of the body with the vertical rectangle over the plan segment from `from` to
// `to` (their z ignored), between the elevations `low` and `high`: one entry per face of
// the result, curved edges followed within a small angle. The band's normal is the
// segment direction turned a quarter clockwise in plan. kNullBody when the band misses
// the body (without a boolean when the segment misses the body's box), the body is empty,
// the segment has no plan length or `high` is not above `low`.
GkiStatus gkiCutByBand(const GkiBody& body, const GkiVector& from, const GkiVector& to, double low, double high,
                       std::vector<GkiBandFace>& faces);

// Test and benchmark hook: while set, the box test before the boolean is left out.
void gkiSetBandBoxTestOff(bool off);
