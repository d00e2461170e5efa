// GkiEdge.cpp — model edges on OpenCASCADE edges.
#include "solid/GkiEdge.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>

#include "solid/GkiCurveGeometry.h"
#include "solid/GkiEdgeTopology.h"
#include "solid/GkiGuard.h"

// Turns modeler edges into model edges that keep the edge, its converted curve and the parameter
// range together. GkiEdge::make builds a modeler edge and sends it through gkiEdgeOf too, so both
// routes store the same data. Direction stays in the edge's orientation and is applied when
// curve() is asked for.
GkiEdge gkiEdgeOf(const TopoDS_Edge& given) {
  if (given.IsNull()) return GkiEdge();
  TopoDS_Edge edge = given;
  double first = 0.0;
  double last = 0.0;
  Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  // An edge may carry only curves on its faces; a 3D curve is then built from them. The local copy
  // shares its geometry with the given edge, which gains the curve too.
  if (curve.IsNull()) {
    BRepLib::BuildCurve3d(edge);
    curve = BRep_Tool::Curve(edge, first, last);
  }
  // This form of the query gives the curve already placed by the edge's location.
  if (curve.IsNull()) return GkiEdge();
  GkiCurve converted = gkiCurveOf(curve, first, last);
  if (converted.isNull()) return GkiEdge();
  return GkiEdge(std::make_shared<const GkiEdge::Topology>(GkiEdge::Topology{edge, converted, first, last}));
}

GkiEdge GkiEdge::make(const GkiCurve& curve, double start, double end, bool reversed) {
  if (curve.isNull()) return GkiEdge();
  return gkiGuarded(GkiEdge(), [&] {
    BRepBuilderAPI_MakeEdge maker(curve.geometry()->curve, start, end);
    if (!maker.IsDone()) return GkiEdge();
    TopoDS_Edge edge = maker.Edge();
    // Only the orientation flips; curve and range stay.
    if (reversed) edge = TopoDS::Edge(edge.Reversed());
    return gkiEdgeOf(edge);
  });
}

bool GkiEdge::isReversed() const { return !isNull() && m_topology->edge.Orientation() == TopAbs_REVERSED; }

GkiCurve GkiEdge::curve() const {
  if (isNull()) return GkiCurve();
  return isReversed() ? m_topology->curve.negated() : m_topology->curve;
}

bool GkiEdge::range(double& start, double& end) const {
  if (isNull()) return false;
  start = m_topology->start;
  end = m_topology->end;
  return true;
}
