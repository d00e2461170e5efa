// GkiCurveGeometry.h — the modeler curve inside a GkiCurve, for the solid layer's own sources only.
#pragma once
#include <Geom_Curve.hxx>

#include "solid/GkiCurve.h"

// What a GkiCurve points at: a line, circle, ellipse or B-spline of the modeler, never
// a trimmed curve or a curve of another type.
struct GkiCurve::Geometry {
  Handle(Geom_Curve) curve;
};

// The curve of the three kinds for `curve` between `first` and `last`: a trimmed curve
// is taken by its basis (whose parameters it shares); a curve of another type becomes a
// B-spline over [first, last], and then `first` and `last` are changed to that
// B-spline's parameters of the same points. Null for a null curve or one the modeler
// cannot convert. Exceptions are the caller's to guard.
GkiCurve gkiCurveOf(const Handle(Geom_Curve)& curve, double& first, double& last);
