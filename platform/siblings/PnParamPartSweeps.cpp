// PnParamPartSweeps.cpp — the parametric-part sweeps on the solid layer's sweeps.
#include "siblings/PnParamPartSweeps.h"

#include <cmath>

#include "ev/EvProfile.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGePolyline3d.h"
#include "solid/GkiSweep.h"

namespace {

// Turns OxGe curves and EvProfile sections into calls of the gki sweep layer and wraps the body
// that comes back. Both public sweeps work alike: they check the input, put the curve into the
// layer's own form, sweep the profile's planar loops, and pass status and body to handOut. Nothing
// is kept between calls, so their order is free.
GkiVector vectorOf(const OxGePoint3d& p) { return GkiVector{p.x, p.y, p.z}; }

Oxad::ErrorStatus handOut(GkiStatus status, GkiBody made, std::unique_ptr<PnParamPartBody>& body) {
  // A body counts as made only when the status is kOk and the body is not null. On failure the
  // caller's pointer is left as it was, so an earlier body in it survives.
  if (status != GkiStatus::kOk || made.isNull()) return Oxad::eModelerFailure;
  body = std::make_unique<PnParamPartBody>(std::move(made));
  return Oxad::eOk;
}

}  // namespace

Oxad::ErrorStatus PnParamPartSweeps::sweepAlongCurve(const EvProfile& startProfile, const EvProfile& endProfile,
                                                     const OxGeCurve3d& path, bool /*keepProfileNormal*/,
                                                     std::unique_ptr<PnParamPartBody>& body) {
  if (&startProfile != &endProfile && startProfile.ringCount() != endProfile.ringCount()) return Oxad::eInvalidInput;
  // The path's real class is found by dynamic_cast, and kind and points must be set together,
  // since the number of points depends on the kind.
  GkiSweepPath sweepPath;
  if (const auto* line = dynamic_cast<const OxGeLineSeg3d*>(&path)) {
    sweepPath.kind = GkiSweepPath::Kind::kLine;
    sweepPath.points = {vectorOf(line->startPoint()), vectorOf(line->endPoint())};
  } else if (const auto* arc = dynamic_cast<const OxGeCircArc3d*>(&path)) {
    sweepPath.kind = GkiSweepPath::Kind::kArc;
    // The middle point tells which way round the arc runs; its two ends alone would fit more than
    // one arc.
    sweepPath.points = {vectorOf(arc->startPoint()), vectorOf(arc->midPoint()), vectorOf(arc->endPoint())};
  } else if (const auto* polyline = dynamic_cast<const OxGePolyline3d*>(&path)) {
    sweepPath.kind = GkiSweepPath::Kind::kPolyline;
    for (const OxGePoint3d& p : polyline->points()) sweepPath.points.push_back(vectorOf(p));
  } else {
    return Oxad::eInvalidInput;
  }
  GkiBody made;
  const GkiStatus status = gkiSweepAlongPath(startProfile.toPlanarLoops(), sweepPath, made);
  return handOut(status, std::move(made), body);
}

Oxad::ErrorStatus PnParamPartSweeps::sweepAlongGradedArc(const OxGeCircArc2d& planArc, double startZ, double endZ,
                                                         const EvProfile& profile,
                                                         std::unique_ptr<PnParamPartBody>& body) {
  if (!planArc.isValid()) return Oxad::eInvalidInput;
  const OxGePoint2d start = planArc.startPoint();
  // Angle of the start point seen from the centre, counter-clockwise from the x axis: centre (10,
  // 0) and start (10, 5) give pi/2.
  const double startAngle = std::atan2(start.y - planArc.center().y, start.x - planArc.center().x);
  // The sign carries the direction: angles 0 to pi/2 give +pi/2, or -pi/2 when the arc is
  // clockwise.
  const double sweep = (planArc.endAng() - planArc.startAng()) * (planArc.isClockWise() ? -1.0 : 1.0);
  GkiBody made;
  const GkiStatus status = gkiSweepAlongGradedArc(profile.toPlanarLoops(), planArc.center().x, planArc.center().y,
                                                  planArc.radius(), startAngle, sweep, startZ, endZ, made);
  return handOut(status, std::move(made), body);
}
