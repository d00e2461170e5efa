// GkiInterference.cpp — body distances, common parts and differences, on OpenCASCADE.
#include "solid/GkiInterference.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <TopExp_Explorer.hxx>

#include <atomic>

#include "solid/GkiBodyCheck.h"
#include "solid/GkiBodyShape.h"
#include "solid/GkiGuard.h"

namespace {

// Each counter goes up once the operands have passed and before the modeler runs, so a call that
// then fails still counts while one refused for its operands does not. They are atomic so that
// calls on several threads lose no increment.
std::atomic<std::uint64_t> g_distances{0};
std::atomic<std::uint64_t> g_commons{0};
std::atomic<std::uint64_t> g_subtractions{0};


// A boolean result is kept only when it checks; one without a solid is no region.
GkiStatus keepSolid(const TopoDS_Shape& shape, GkiBody& body) {
  if (shape.IsNull()) return GkiStatus::kModelerFailure;
  // Two cubes that only share a side have a common part without volume: no solid, so the answer is
  // the null body with kOk. This comes before the check, which is left for results that hold a
  // solid.
  if (!TopExp_Explorer(shape, TopAbs_SOLID).More()) {
    body = GkiBody();
    return GkiStatus::kOk;
  }
  if (!GkiBodyCheck::checkShape(shape)) return GkiStatus::kInvalidResult;
  body = gkiBodyOf(shape);
  return GkiStatus::kOk;
}

}  // namespace

// `distance` is written on kOk alone; on any other status it keeps the caller's value.
GkiStatus gkiBodyDistance(const GkiBody& a, const GkiBody& b, double& distance) {
  GkiStatus status;
  const TopoDS_Shape* first = gkiLiveShape(a, status);
  if (first == nullptr) return status;
  const TopoDS_Shape* second = gkiLiveShape(b, status);
  if (second == nullptr) return status;
  ++g_distances;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    // The modeler measures between the boundaries and reports a body inside a solid as
    // an inner solution: that is a distance of 0.
    BRepExtrema_DistShapeShape measure(*first, *second);
    if (!measure.IsDone()) return GkiStatus::kModelerFailure;
    distance = measure.InnerSolution() ? 0.0 : measure.Value();
    return GkiStatus::kOk;
  });
}

GkiStatus gkiCommonBody(const GkiBody& a, const GkiBody& b, GkiBody& common) {
  GkiStatus status;
  const TopoDS_Shape* first = gkiLiveShape(a, status);
  if (first == nullptr) return status;
  const TopoDS_Shape* second = gkiLiveShape(b, status);
  if (second == nullptr) return status;
  ++g_commons;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    BRepAlgoAPI_Common both(*first, *second);
    if (!both.IsDone() || both.HasErrors()) return GkiStatus::kModelerFailure;
    return keepSolid(both.Shape(), common);
  });
}

GkiStatus gkiSubtractBody(GkiBody& body, const GkiBody& other) {
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return status;
  // Damage is asked first, so that a damaged `other` is reported and not passed over as nothing to
  // subtract.
  if (other.isDamaged()) return GkiStatus::kDamagedBody;
  if (other.isEmpty()) return GkiStatus::kOk;
  ++g_subtractions;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    BRepAlgoAPI_Cut cut(*shape, other.shape()->shape);
    if (!cut.IsDone() || cut.HasErrors()) return GkiStatus::kModelerFailure;
    // The result goes into a local body first, so a refused one leaves `body` as it was. A cube of
    // side 2 less a cube of side 4 around it leaves no solid: `body` then becomes the null body,
    // with kOk.
    GkiBody rest;
    if (const GkiStatus kept = keepSolid(cut.Shape(), rest); kept != GkiStatus::kOk) return kept;
    body = rest;
    return GkiStatus::kOk;
  });
}

// The three loads are separate: a call on another thread between them can show in one count and
// not yet in another.
GkiInterferenceCounts gkiInterferenceCounts() { return {g_distances.load(), g_commons.load(), g_subtractions.load()}; }

void gkiResetInterferenceCounts() {
  g_distances = 0;
  g_commons = 0;
  g_subtractions = 0;
}
