// GkiBodyEdges.cpp — the edges of a body followed at small steps, on OpenCASCADE.
#include "solid/GkiBodyEdges.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <numbers>

#include "solid/GkiBodyShape.h"
#include "solid/GkiGuard.h"

namespace {

// In radians. Five degrees cuts a full circle into at least 72 chords.
constexpr double kAngularStep = 5.0 * std::numbers::pi / 180.0;
// Largest gap between chord and curve, in model units. On a circle of radius 1 the angular step
// already keeps the gap near 0.00095, so this limit takes over just above that radius.
constexpr double kChordTolerance = 1e-3;

}  // namespace

GkiStatus gkiBodyEdgeChains(const GkiBody& body, std::vector<std::vector<GkiVector>>& chains) {
  chains.clear();
  // Tested before isEmpty, so a body both damaged and empty reports its damage.
  if (const GkiStatus status = body.status(); status != GkiStatus::kOk) return status;
  if (body.isEmpty()) return GkiStatus::kNullBody;
  const TopoDS_Shape& shape = body.shape()->shape;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    // The map holds each edge once, whatever the number of faces it bounds.
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
      // A degenerated edge, such as a sphere's pole, collapses to a point and has no 3D curve to
      // sample.
      if (BRep_Tool::Degenerated(edge)) continue;
      // The adaptor applies the edge's location, so points come out where the body was placed.
      const BRepAdaptor_Curve curve(edge);
      const GCPnts_TangentialDeflection sampler(curve, kAngularStep, kChordTolerance);
      if (sampler.NbPoints() < 2) continue;
      std::vector<GkiVector> chain;
      chain.reserve(static_cast<std::size_t>(sampler.NbPoints()));
      for (int k = 1; k <= sampler.NbPoints(); ++k) {
        const gp_Pnt p = sampler.Value(k);
        chain.push_back({p.X(), p.Y(), p.Z()});
      }
      chains.push_back(std::move(chain));
    }
    return GkiStatus::kOk;
  });
}
