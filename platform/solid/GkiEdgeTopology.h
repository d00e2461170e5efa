// GkiEdgeTopology.h — the modeler edge inside a GkiEdge, for the solid layer's own sources only.
#pragma once
#include <TopoDS_Edge.hxx>

#include "solid/GkiEdge.h"

// The edge with its curve already taken into the three kinds of modeler curves, and
// the range on that curve (a curve converted to a B-spline has parameters of its own).
struct GkiEdge::Topology {
  TopoDS_Edge edge;
  GkiCurve curve;
  double start = 0.0;
  double end = 0.0;
};

// The edge of a modeler edge that has a 3D curve (built from its curve on a surface
// when it has none); null otherwise. Exceptions are the caller's to guard.
GkiEdge gkiEdgeOf(const TopoDS_Edge& edge);
