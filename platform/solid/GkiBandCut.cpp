// GkiBandCut.cpp — the band cut of a body, on OpenCASCADE: a planar rectangle in common with the body.
#include "solid/GkiBandCut.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "solid/GkiBodyShape.h"
#include "solid/GkiGuard.h"

namespace {

// Finds where a vertical rectangle meets a body by building that rectangle as a planar face and
// taking its boolean common with the body's shape. The arguments and the body's status are tested
// first, then the body's bounding box, so that the costly boolean is left for bands that may
// really meet the body. The faces that result are turned by wirePoints into one closed chain of
// points per wire. An atomic flag shared by the whole process switches the box test off.
std::atomic<bool> gBoxTestOff{false};

// Two degrees. On a circle of radius r such a step leaves a gap of about 0.00015 r between chord
// and arc, so above a radius of roughly 0.66 the chord tolerance asks for the finer steps.
constexpr double kAngularStep = 2.0 * std::numbers::pi / 180.0;
constexpr double kChordTolerance = 1e-4;
constexpr double kPointTolerance = 1e-9;

// Whether the plan segment meets the plan rectangle (Liang–Barsky clipping).
bool segmentMeetsBox(double x0, double y0, double x1, double y1, double minX, double minY, double maxX, double maxY) {
  // The part of the segment still inside runs from t0 to t1. From (0,0) to (10,0) against x 4 to 6
  // and y -1 to 1, the x sides give t0 = 0.4 and t1 = 0.6, and the y sides change nothing.
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - minX, maxX - x0, y0 - minY, maxY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      // A segment parallel to this side and outside it cannot enter; dividing by zero is avoided
      // as well.
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

bool samePoint(const GkiVector& a, const GkiVector& b) {
  return std::fabs(a.x - b.x) <= kPointTolerance && std::fabs(a.y - b.y) <= kPointTolerance &&
         std::fabs(a.z - b.z) <= kPointTolerance;
}

void appendPoint(std::vector<GkiVector>& chain, const gp_Pnt& p) {
  const GkiVector point{p.X(), p.Y(), p.Z()};
  if (chain.empty() || !samePoint(chain.back(), point)) chain.push_back(point);
}

// The wire's edges in order, each followed within the angular step.
std::vector<GkiVector> wirePoints(const TopoDS_Wire& wire, const TopoDS_Face& face) {
  std::vector<GkiVector> chain;
  for (BRepTools_WireExplorer it(wire, face); it.More(); it.Next()) {
    const TopoDS_Edge& edge = it.Current();
    const BRepAdaptor_Curve curve(edge);
    const GCPnts_TangentialDeflection sampler(curve, kAngularStep, kChordTolerance);
    const int count = sampler.NbPoints();
    if (count < 2) continue;
    // The sampler follows the curve's own direction, so a reversed edge is read from its last
    // sample to keep the chain running on from the previous edge.
    if (edge.Orientation() == TopAbs_REVERSED) {
      for (int i = count; i >= 1; --i) appendPoint(chain, sampler.Value(i));
    } else {
      for (int i = 1; i <= count; ++i) appendPoint(chain, sampler.Value(i));
    }
  }
  // For a square, four edges of two samples leave five points after appendPoint merges the shared
  // corners, and four once the closing one is dropped.
  if (chain.size() > 1 && samePoint(chain.front(), chain.back())) chain.pop_back();
  return chain;
}

}  // namespace

void gkiSetBandBoxTestOff(bool off) { gBoxTestOff.store(off); }

GkiStatus gkiCutByBand(const GkiBody& body, const GkiVector& from, const GkiVector& to, double low, double high,
                       std::vector<GkiBandFace>& faces) {
  faces.clear();
  if (const GkiStatus status = body.status(); status != GkiStatus::kOk) return status;
  if (body.isEmpty()) return GkiStatus::kNullBody;
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  // Written as negated comparisons so that NaN lengths or elevations are refused too.
  if (!(length > kPointTolerance) || !(high > low)) return GkiStatus::kNullBody;
  const TopoDS_Shape& shape = body.shape()->shape;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    if (!gBoxTestOff.load()) {
      // A band that misses the body's box cannot meet the body: no boolean for it.
      Bnd_Box bounds;
      BRepBndLib::Add(shape, bounds, false);
      if (bounds.IsVoid()) return GkiStatus::kNullBody;
      double x0, y0, z0, x1, y1, z1;
      bounds.Get(x0, y0, z0, x1, y1, z1);
      if (high < z0 || low > z1 || !segmentMeetsBox(from.x, from.y, to.x, to.y, x0, y0, x1, y1))
        return GkiStatus::kNullBody;
    }
    // The corners run counterclockwise seen from the side that the normal below points to.
    BRepBuilderAPI_MakePolygon ring(gp_Pnt(from.x, from.y, low), gp_Pnt(to.x, to.y, low), gp_Pnt(to.x, to.y, high),
                                    gp_Pnt(from.x, from.y, high), true);
    if (!ring.IsDone()) return GkiStatus::kModelerFailure;
    BRepBuilderAPI_MakeFace band(ring.Wire(), true);
    if (!band.IsDone()) return GkiStatus::kModelerFailure;
    BRepAlgoAPI_Common common(shape, band.Face());
    if (!common.IsDone()) return GkiStatus::kModelerFailure;
    // A segment towards +X gives (0, -1, 0). The length was tested above, so the division is
    // sound.
    const GkiVector normal{dy / length, -dx / length, 0.0};
    for (TopExp_Explorer it(common.Shape(), TopAbs_FACE); it.More(); it.Next()) {
      const TopoDS_Face face = TopoDS::Face(it.Current());
      GkiBandFace cut;
      cut.normal = normal;
      const TopoDS_Wire outer = BRepTools::OuterWire(face);
      if (!outer.IsNull()) {
        std::vector<GkiVector> chain = wirePoints(outer, face);
        if (chain.size() >= 3) cut.wires.push_back(std::move(chain));
      }
      for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
        const TopoDS_Wire wire = TopoDS::Wire(w.Current());
        // The explorer meets the outer wire again; it is already in the list.
        if (wire.IsSame(outer)) continue;
        std::vector<GkiVector> chain = wirePoints(wire, face);
        if (chain.size() >= 3) cut.wires.push_back(std::move(chain));
      }
      if (!cut.wires.empty()) faces.push_back(std::move(cut));
    }
    // A band that merely touches the body along an edge or at a point yields no face and counts as
    // a miss.
    return faces.empty() ? GkiStatus::kNullBody : GkiStatus::kOk;
  });
}
