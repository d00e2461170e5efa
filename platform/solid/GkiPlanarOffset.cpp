// GkiPlanarOffset.cpp — planar loop offsets on the modeler's two-dimensional offset of a face.
#include "solid/GkiPlanarOffset.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Pnt.hxx>

#include <cmath>

#include "solid/GkiGuard.h"

namespace {

// Points closer than this are one point for the modeler's edges.
constexpr double kCoincident = 1e-9;

// Loops lie in the modeler's Z = 0 plane, and pieceOf drops Z again on the way back.
gp_Pnt start(const GkiPlanarPiece& piece) { return gp_Pnt(piece.startX, piece.startY, 0.0); }
gp_Pnt end(const GkiPlanarPiece& piece) { return gp_Pnt(piece.endX, piece.endY, 0.0); }

// False, with `edge` untouched, for a segment no longer than kCoincident, an arc without radius or
// a piece the modeler refuses.
bool makeEdge(const GkiPlanarPiece& piece, TopoDS_Edge& edge) {
  if (!piece.arc) {
    if (start(piece).Distance(end(piece)) <= kCoincident) return false;
    BRepBuilderAPI_MakeEdge made(start(piece), end(piece));
    if (!made.IsDone()) return false;
    edge = made.Edge();
    return true;
  }
  const gp_Pnt centre(piece.centerX, piece.centerY, 0.0);
  const double radius = centre.Distance(start(piece));
  if (radius <= kCoincident) return false;
  // A circle runs counter-clockwise about its axis, so the axis alone picks which way round the
  // arc goes. About (0, 0) from (1, 0) to (0, 1), +Z gives the quarter arc and -Z the other three
  // quarters.
  const gp_Dir normal(0.0, 0.0, piece.counterClockwise ? 1.0 : -1.0);
  const gp_Circ circle(gp_Ax2(centre, normal), radius);
  BRepBuilderAPI_MakeEdge made = start(piece).Distance(end(piece)) <= kCoincident
                                     ? BRepBuilderAPI_MakeEdge(circle)
                                     : BRepBuilderAPI_MakeEdge(circle, start(piece), end(piece));
  if (!made.IsDone()) return false;
  edge = made.Edge();
  return true;
}

// An empty loop fails too, since a wire builder that was given no edge is not done.
bool makeWire(const GkiPlanarLoop& loop, TopoDS_Wire& wire) {
  BRepBuilderAPI_MakeWire made;
  for (const GkiPlanarPiece& piece : loop) {
    TopoDS_Edge edge;
    if (!makeEdge(piece, edge)) return false;
    made.Add(edge);
    if (!made.IsDone()) return false;
  }
  if (!made.IsDone() || !made.Wire().Closed()) return false;
  wire = made.Wire();
  return true;
}

// The edge as a piece, in the sense the wire runs it.
bool pieceOf(const TopoDS_Edge& edge, GkiPlanarPiece& piece) {
  const BRepAdaptor_Curve curve(edge);
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  // The adaptor's parameters ignore the edge's orientation, so a reversed edge has its ends
  // swapped here.
  const gp_Pnt first = curve.Value(reversed ? curve.LastParameter() : curve.FirstParameter());
  const gp_Pnt last = curve.Value(reversed ? curve.FirstParameter() : curve.LastParameter());
  piece.startX = first.X();
  piece.startY = first.Y();
  piece.endX = last.X();
  piece.endY = last.Y();
  if (curve.GetType() == GeomAbs_Line) {
    piece.arc = false;
    return true;
  }
  if (curve.GetType() != GeomAbs_Circle) return false;
  const gp_Circ circle = curve.Circle();
  piece.arc = true;
  piece.centerX = circle.Location().X();
  piece.centerY = circle.Location().Y();
  // Reversal flips the sense: a circle about +Z on a reversed edge gives true != true, so
  // clockwise.
  piece.counterClockwise = (circle.Axis().Direction().Z() > 0.0) != reversed;
  return true;
}

bool offsetLoop(const GkiPlanarLoop& loop, double distance, GkiPlanarLoop& offset) {
  // Zero skips the modeler, so the loop comes back exactly as given, without the closed-wire
  // check.
  if (distance == 0.0) {
    offset = loop;
    return true;
  }
  TopoDS_Wire wire;
  if (!makeWire(loop, wire)) return false;
  BRepBuilderAPI_MakeFace face(wire, true);
  if (!face.IsDone()) return false;
  // Intersection joins extend neighbouring edges until they meet; arc joins would round the
  // corners.
  BRepOffsetAPI_MakeOffset maker(face.Face(), GeomAbs_Intersection);
  maker.Perform(distance);
  if (!maker.IsDone()) return false;
  TopExp_Explorer wires(maker.Shape(), TopAbs_WIRE);
  if (!wires.More()) return false;
  const TopoDS_Wire result = TopoDS::Wire(wires.Current());
  wires.Next();
  // The outward offset of one closed loop is one loop.
  if (wires.More()) return false;
  offset.clear();
  // This explorer follows edges by connection, which keeps each piece starting where the one
  // before ends. A failure midway leaves `offset` part filled; the caller then drops it.
  for (BRepTools_WireExplorer edges(result); edges.More(); edges.Next()) {
    GkiPlanarPiece piece;
    if (!pieceOf(edges.Current(), piece)) return false;
    offset.push_back(piece);
  }
  return !offset.empty();
}

}  // namespace

GkiStatus gkiOffsetPlanarLoops(const std::vector<GkiPlanarLoop>& loops, double distance,
                               std::vector<GkiPlanarLoop>& result) {
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(distance >= 0.0)) return GkiStatus::kModelerFailure;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    // Offsets collect here and move to `result` only after the last loop succeeds, so a failure on
    // the way leaves it untouched.
    std::vector<GkiPlanarLoop> offsets(loops.size());
    for (std::size_t i = 0; i < loops.size(); ++i)
      if (!offsetLoop(loops[i], distance, offsets[i])) return GkiStatus::kModelerFailure;
    result = std::move(offsets);
    return GkiStatus::kOk;
  });
}
