// GkiModeler.h — the modeler's operations on bodies beyond primitives and union: shells, offsets, faces, cuts.
#pragma once
#include <memory>
#include <vector>

#include "solid/GkiBody.h"
#include "solid/GkiEdge.h"
#include "solid/GkiStatus.h"
#include "solid/GkiVector.h"

// One face of a body, held by reference like bodies; its geometry already placed where
// the body's placement puts it.
class GkiFace {
public:
  struct Topology;

  GkiFace() = default;
  explicit GkiFace(std::shared_ptr<const Topology> topology) : m_topology(std::move(topology)) {}

  bool isNull() const { return m_topology == nullptr; }
  // The box around the face; false for the null face.
  bool box(GkiVector& low, GkiVector& high) const;

  const std::shared_ptr<const Topology>& topology() const { return m_topology; }

private:
  std::shared_ptr<const Topology> m_topology;
};

// Where a point lies against a face.
enum class GkiContainment { kInside, kOnBoundary, kOutside, kUnknown };

// A crossing of a curve with a face's surface: the point and its surface parameters.
struct GkiSurfaceCrossing {
  GkiVector point;
  double u = 0.0;
  double v = 0.0;
};

// --- Bodies. -------------------------------------------------------------------------
// The body made hollow: a wall of `thickness` (> 0) inside its faces, the inside left
// empty. kModelerFailure, the body untouched, when the modeler cannot shell it.
GkiStatus gkiShellInward(GkiBody& body, double thickness);
// Every face moved along its normal by `distance` (negative: inward). kModelerFailure,
// the body untouched, when the modeler cannot offset it.
GkiStatus gkiOffsetFaces(GkiBody& body, double distance);
// The body's placement taken into its geometry, so that the shape has none of its own.
GkiStatus gkiBakePlacement(GkiBody& body);
// The body moved by a vector.
GkiStatus gkiTranslateBody(GkiBody& body, const GkiVector& offset);
// The body scaled about `centre` by a factor per axis (all positive).
GkiStatus gkiScaleBody(GkiBody& body, const GkiVector& centre, double sx, double sy, double sz);
// The part of the body on the side of the plane its normal points to. kNullBody for an
// empty body or when nothing of it lies on that side.
GkiStatus gkiSliceBody(GkiBody& body, const GkiVector& planePoint, const GkiVector& planeNormal);
// The region where the plane cuts the body, as a body of planar faces: kNullBody when
// the plane misses it (or the body is empty).
GkiStatus gkiSectionBody(const GkiBody& body, const GkiVector& planePoint, const GkiVector& planeNormal,
                         GkiBody& region);
// The body cleaned up: faces and edges that lie on one surface (or curve) merged, so that
// booleans leave no seams. kNullBody for an empty body, kModelerFailure (the body
// untouched) when the modeler cannot unify it.
GkiStatus gkiCleanBody(GkiBody& body);
// The separate solids of the body, in the modeler's order; empty for an empty body.
std::vector<GkiBody> gkiSeparateBody(const GkiBody& body);
// The faces of the body in the modeler's order; the same order for the same body.
std::vector<GkiFace> gkiBodyFaces(const GkiBody& body);

// --- Edges. --------------------------------------------------------------------------
// The straight edge between two points; null for points that meet.
GkiEdge gkiStraightEdge(const GkiVector& from, const GkiVector& to);
// The circular edge from `from` through `through` to `to`; null for points on one line.
GkiEdge gkiArcEdge(const GkiVector& from, const GkiVector& through, const GkiVector& to);

// --- Faces. --------------------------------------------------------------------------
// The crossings of the edge's curve (within the edge) with the face's surface, in the
// modeler's order; only those within `low`..`high` when a box is given. False when the
// modeler cannot intersect them.
bool gkiIntersectEdgeWithSurface(const GkiEdge& edge, const GkiFace& face, const GkiVector* low,
                                 const GkiVector* high, std::vector<GkiSurfaceCrossing>& crossings);
// Where the point of the surface parameters lies against the face.
GkiContainment gkiFaceContains(const GkiFace& face, double u, double v);
// The unit normal of the face at the surface parameters, pointing out of the body;
// false where the surface has none.
bool gkiFaceNormal(const GkiFace& face, double u, double v, GkiVector& normal);

// Test hooks: while set, gkiOffsetFaces (every union of two bodies) answers kModelerFailure.
void gkiSetFaceOffsetFailure(bool fail);
void gkiSetUnionFailure(bool fail);
bool gkiUnionFailureHook();
