// GkiModeler.cpp — shells, offsets, placements, slices, sections, faces and curve crossings, on OpenCASCADE.
#include "solid/GkiModeler.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Pln.hxx>

#include <atomic>
#include <cmath>

#include "solid/GkiBodyCheck.h"
#include "solid/GkiBodyShape.h"
#include "solid/GkiEdgeTopology.h"
#include "solid/GkiGuard.h"

// Defined here and not in the header, so that sources including the header need no OpenCASCADE
// types.
struct GkiFace::Topology {
  TopoDS_Face face;
};

namespace {

std::atomic<bool> gFailFaceOffset{false};
std::atomic<bool> gFailUnion{false};

gp_Pnt pointOf(const GkiVector& v) { return gp_Pnt(v.x, v.y, v.z); }
GkiVector vectorOf(const gp_XYZ& p) { return GkiVector{p.X(), p.Y(), p.Z()}; }


// A result is kept only when it checks and holds a face.
GkiStatus keep(const TopoDS_Shape& shape, GkiBody& body) {
  // The tests go from cheap to dear and `body` is assigned last, so every refusal leaves the
  // caller's body as it was. One face is enough to pass; a solid is not asked for.
  if (shape.IsNull()) return GkiStatus::kModelerFailure;
  if (!TopExp_Explorer(shape, TopAbs_FACE).More()) return GkiStatus::kNullBody;
  if (!GkiBodyCheck::checkShape(shape)) return GkiStatus::kInvalidResult;
  body = gkiBodyOf(shape);
  return GkiStatus::kOk;
}

// With the modeler's default density of 1 the mass is the volume. It is signed: a solid turned
// inside out gives a negative value.
double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

}  // namespace

bool GkiFace::box(GkiVector& low, GkiVector& high) const {
  if (isNull()) return false;
  return gkiGuarded(false, [&] {
    Bnd_Box bounds;
    // The last argument keeps any stored triangulation out of it, so the box comes from the exact
    // geometry. Get() then adds the box's gap for tolerances, which makes it slightly larger than
    // the face.
    BRepBndLib::Add(m_topology->face, bounds, false);
    if (bounds.IsVoid()) return false;
    bounds.Get(low.x, low.y, low.z, high.x, high.y, high.z);
    return true;
  });
}

GkiStatus gkiShellInward(GkiBody& body, double thickness) {
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return status;
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(thickness > 0.0)) return GkiStatus::kModelerFailure;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    // With no face to open, the shell is the body less its inward offset: the modeler's
    // thick-solid builder gives that case with shells it does not orient.
    BRepOffsetAPI_MakeOffsetShape inner;
    // The minus sign moves the faces inward. A cube of side 10 with thickness 1 gives an inner
    // cube of side 8, and the cut below leaves a wall of 1000 - 512 = 488.
    inner.PerformByJoin(*shape, -thickness, 1e-6);
    if (!inner.IsDone()) return GkiStatus::kModelerFailure;
    BRepAlgoAPI_Cut cut(*shape, inner.Shape());
    if (!cut.IsDone()) return GkiStatus::kModelerFailure;
    return keep(cut.Shape(), body);
  });
}

GkiStatus gkiOffsetFaces(GkiBody& body, double distance) {
  // The test hook is read before the body, so while it is set even an empty body answers
  // kModelerFailure.
  if (gFailFaceOffset.load()) return GkiStatus::kModelerFailure;
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return status;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    BRepOffsetAPI_MakeOffsetShape offset;
    // The join is left at the modeler's default, arcs: moving faces outward parts them at convex
    // edges, and the gap is filled with a rounded face and not a sharp corner.
    offset.PerformByJoin(*shape, distance, 1e-6);
    if (!offset.IsDone()) return GkiStatus::kModelerFailure;
    return keep(offset.Shape(), body);
  });
}

GkiStatus gkiBakePlacement(GkiBody& body) {
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return status;
  // Nothing to bake: the body keeps the shape it has, without a copy.
  if (shape->Location().IsIdentity()) return GkiStatus::kOk;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    // The placement is taken off first and then applied as a transformation; applied to the shape
    // as it stands it would count twice. The final `true` asks for copied geometry: without it the
    // modeler would answer a rigid move with just another placement.
    BRepBuilderAPI_Transform baked(shape->Located(TopLoc_Location()), shape->Location().Transformation(), true);
    if (!baked.IsDone()) return GkiStatus::kModelerFailure;
    // A rigid copy of a checked shape: no new geometry to check.
    body = gkiBodyOf(baked.Shape());
    return GkiStatus::kOk;
  });
}

GkiStatus gkiTranslateBody(GkiBody& body, const GkiVector& offset) {
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return status;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    gp_Trsf move;
    move.SetTranslation(gp_Vec(offset.x, offset.y, offset.z));
    // Only the placement changes: the move is put on top of the one already there, so `offset` is
    // along world axes and the geometry stays shared. That is why no check follows, and why
    // gkiBakePlacement is needed when the coordinates themselves must move.
    body = gkiBodyOf(shape->Moved(TopLoc_Location(move)));
    return GkiStatus::kOk;
  });
}

GkiStatus gkiScaleBody(GkiBody& body, const GkiVector& centre, double sx, double sy, double sz) {
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return status;
  // A factor of 0 would flatten the body and a negative one mirror it; NaN fails the comparison
  // too.
  if (!(sx > 0.0 && sy > 0.0 && sz > 0.0)) return GkiStatus::kModelerFailure;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    // p' = c + S (p - c): the vectorial part S, the translation c - S c.
    gp_GTrsf scale;
    scale.SetValue(1, 1, sx);
    scale.SetValue(2, 2, sy);
    scale.SetValue(3, 3, sz);
    // With centre.x = 10 and sx = 2 the translation is -10: x = 10 stays at 20 - 10 = 10, and x =
    // 12 goes to 24 - 10 = 14.
    scale.SetTranslationPart(gp_XYZ(centre.x * (1 - sx), centre.y * (1 - sy), centre.z * (1 - sz)));
    // A general transformation is needed because gp_Trsf scales by one factor for all axes. It
    // rebuilds the geometry, so the result goes through keep(), unlike a translated body.
    BRepBuilderAPI_GTransform scaled(*shape, scale, true);
    if (!scaled.IsDone()) return GkiStatus::kModelerFailure;
    return keep(scaled.Shape(), body);
  });
}

GkiStatus gkiSliceBody(GkiBody& body, const GkiVector& planePoint, const GkiVector& planeNormal) {
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return status;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    // The normal may have any length but zero: gp_Dir scales it to 1 and throws on a zero vector,
    // which the guard turns into kModelerFailure.
    const gp_Dir normal(planeNormal.x, planeNormal.y, planeNormal.z);
    const gp_Pnt origin = pointOf(planePoint);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(origin, normal)).Face();
    // The reference point tells the modeler which side of the plane is filled. One unit along the
    // normal from the plane point lies on the side to keep; a point on the other side would keep
    // the opposite part.
    const TopoDS_Shape half = BRepPrimAPI_MakeHalfSpace(face, origin.Translated(gp_Vec(normal))).Solid();
    BRepAlgoAPI_Common common(*shape, half);
    if (!common.IsDone()) return GkiStatus::kModelerFailure;
    // A plane that misses the body or only touches it leaves no volume. The answer is then
    // kNullBody with `body` still whole, not emptied, so a caller has to read the status.
    if (!(volumeOf(common.Shape()) > 0.0)) return GkiStatus::kNullBody;
    return keep(common.Shape(), body);
  });
}

GkiStatus gkiSectionBody(const GkiBody& body, const GkiVector& planePoint, const GkiVector& planeNormal,
                         GkiBody& region) {
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return status;
  return gkiGuarded(GkiStatus::kModelerFailure, [&] {
    Bnd_Box bounds;
    BRepBndLib::Add(*shape, bounds, false);
    if (bounds.IsVoid()) return GkiStatus::kNullBody;
    // A piece of the plane larger than the body, so the common part is the whole section.
    const double reach = std::sqrt(bounds.SquareExtent()) + 1.0;
    const gp_Pnt origin = pointOf(planePoint);
    const gp_Pln plane(origin, gp_Dir(planeNormal.x, planeNormal.y, planeNormal.z));
    double u = 0.0;
    double v = 0.0;
    gp_Pnt centre((bounds.CornerMin().XYZ() + bounds.CornerMax().XYZ()) / 2.0);
    // The sheet is centred on the foot of the box's centre in the plane, since `planePoint` may
    // lie far from the body. For the plane z = 3 and a centre at z = 5 the dot product is 2, and
    // the centre moves back by 2 to z = 3.
    const gp_Vec toCentre(origin, centre);
    const gp_Vec normal(plane.Axis().Direction());
    centre.Translate(-normal * toCentre.Dot(normal));
    ElSLib::Parameters(plane, centre, u, v);
    // A body of 3 by 4 by 12 has a diagonal of 13, so the sheet reaches about 14 each way from the
    // foot, while no point of the section is further from it than half the diagonal, 6.5.
    const TopoDS_Face sheet = BRepBuilderAPI_MakeFace(plane, u - reach, u + reach, v - reach, v + reach).Face();
    BRepAlgoAPI_Common common(*shape, sheet);
    if (!common.IsDone()) return GkiStatus::kModelerFailure;
    // A plane that only touches an edge or a corner leaves no face. `region` is written after this
    // test, so it keeps its old value whenever the section fails.
    if (!TopExp_Explorer(common.Shape(), TopAbs_FACE).More()) return GkiStatus::kNullBody;
    region = gkiBodyOf(common.Shape());
    return GkiStatus::kOk;
  });
}

std::vector<GkiBody> gkiSeparateBody(const GkiBody& body) {
  std::vector<GkiBody> bodies;
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return bodies;
  // The explorer passes the body's placement on to each solid, so the pieces stay where they were.
  // Faces outside solids are not visited: a section's region gives an empty list.
  for (TopExp_Explorer it(*shape, TopAbs_SOLID); it.More(); it.Next()) bodies.push_back(gkiBodyOf(it.Current()));
  return bodies;
}

std::vector<GkiFace> gkiBodyFaces(const GkiBody& body) {
  std::vector<GkiFace> faces;
  GkiStatus status;
  const TopoDS_Shape* shape = gkiLiveShape(body, status);
  if (shape == nullptr) return faces;
  // Each face comes with the placement and orientation gathered on the way down; gkiFaceNormal
  // depends on that orientation. A face shared by two solids is listed twice, once for each.
  for (TopExp_Explorer it(*shape, TopAbs_FACE); it.More(); it.Next())
    faces.emplace_back(std::make_shared<const GkiFace::Topology>(GkiFace::Topology{TopoDS::Face(it.Current())}));
  return faces;
}

GkiEdge gkiStraightEdge(const GkiVector& from, const GkiVector& to) {
  return gkiGuarded(GkiEdge(), [&] {
    const gp_Pnt a = pointOf(from);
    const gp_Pnt b = pointOf(to);
    // Points this close give the line no usable direction, so the null edge is answered before the
    // modeler is asked.
    if (a.Distance(b) <= 1e-12) return GkiEdge();
    BRepBuilderAPI_MakeEdge maker(a, b);
    return maker.IsDone() ? gkiEdgeOf(maker.Edge()) : GkiEdge();
  });
}

GkiEdge gkiArcEdge(const GkiVector& from, const GkiVector& through, const GkiVector& to) {
  return gkiGuarded(GkiEdge(), [&] {
    // `through` picks which of the circle's two arcs is meant: from (1,0,0) to (-1,0,0), the point
    // (0,1,0) gives the upper half. Points such as (0,0,0), (1,0,0), (2,0,0) fix no circle, and
    // the builder is not done.
    GC_MakeArcOfCircle arc(pointOf(from), pointOf(through), pointOf(to));
    if (!arc.IsDone()) return GkiEdge();
    BRepBuilderAPI_MakeEdge maker(arc.Value());
    return maker.IsDone() ? gkiEdgeOf(maker.Edge()) : GkiEdge();
  });
}

bool gkiIntersectEdgeWithSurface(const GkiEdge& edge, const GkiFace& face, const GkiVector* low,
                                 const GkiVector* high, std::vector<GkiSurfaceCrossing>& crossings) {
  if (edge.isNull() || face.isNull()) return false;
  return gkiGuarded(false, [&] {
    double first = 0.0;
    double last = 0.0;
    // Curve and surface both come back with their placements applied, so the crossing points are
    // in world coordinates. The curve handle is null for an edge without a 3D curve.
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge.topology()->edge, first, last);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face.topology()->face);
    if (curve.IsNull() || surface.IsNull()) return false;
    // Trimming holds the crossings to the edge; a bare line would run on without end. The surface
    // is not trimmed to the face, so a crossing may lie outside it: gkiFaceContains with the
    // crossing's u and v tells.
    GeomAPI_IntCS intersection(new Geom_TrimmedCurve(curve, first, last), surface);
    if (!intersection.IsDone()) return false;
    constexpr double kSlack = 1e-7;
    for (int i = 1; i <= intersection.NbPoints(); ++i) {
      const gp_Pnt p = intersection.Point(i);
      // The box counts only when both corners are given. The slack keeps crossings that rounding
      // puts just past a side: with high->x = 10, a point at x = 10.00000005 stays and one at
      // 10.000001 goes.
      if (low != nullptr && high != nullptr &&
          (p.X() < low->x - kSlack || p.Y() < low->y - kSlack || p.Z() < low->z - kSlack ||
           p.X() > high->x + kSlack || p.Y() > high->y + kSlack || p.Z() > high->z + kSlack))
        continue;
      double u = 0.0;
      double v = 0.0;
      double w = 0.0;
      intersection.Parameters(i, u, v, w);
      // Crossings are added to what the vector already holds; a caller wanting this edge's alone
      // passes an empty one. The parameter on the curve, w, is not handed out.
      crossings.push_back(GkiSurfaceCrossing{vectorOf(p.XYZ()), u, v});
    }
    return true;
  });
}

GkiContainment gkiFaceContains(const GkiFace& face, double u, double v) {
  if (face.isNull()) return GkiContainment::kUnknown;
  return gkiGuarded(GkiContainment::kUnknown, [&] {
    // u and v are parameters of the face's surface, as in a GkiSurfaceCrossing. The face's
    // boundary decides, so a point in a hole is outside; a point within the tolerance of a
    // boundary edge counts as on it.
    BRepClass_FaceClassifier classifier(face.topology()->face, gp_Pnt2d(u, v), 1e-7);
    switch (classifier.State()) {
      case TopAbs_IN: return GkiContainment::kInside;
      case TopAbs_ON: return GkiContainment::kOnBoundary;
      case TopAbs_OUT: return GkiContainment::kOutside;
      default: return GkiContainment::kUnknown;
    }
  });
}

bool gkiFaceNormal(const GkiFace& face, double u, double v, GkiVector& normal) {
  if (face.isNull()) return false;
  return gkiGuarded(false, [&] {
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face.topology()->face);
    if (surface.IsNull()) return false;
    // First derivatives are enough for a normal. Where they vanish or are parallel, as at the tip
    // of a cone, no normal is defined and `normal` stays unwritten.
    GeomLProp_SLProps props(surface, u, v, 1, 1e-9);
    if (!props.IsNormalDefined()) return false;
    gp_Dir n = props.Normal();
    // The surface's normal knows nothing of the material side; the face's orientation does. If a
    // box's bottom lies on a plane with normal +Z, that face is reversed, and the flip gives -Z,
    // out of the body.
    if (face.topology()->face.Orientation() == TopAbs_REVERSED) n.Reverse();
    normal = GkiVector{n.X(), n.Y(), n.Z()};
    return true;
  });
}

// The flag is process-wide and stays set until it is cleared, so a test that sets it has to reset
// it.
void gkiSetFaceOffsetFailure(bool fail) { gFailFaceOffset.store(fail); }

void gkiSetUnionFailure(bool fail) { gFailUnion.store(fail); }

// Setting the union flag fails nothing by itself: code that builds unions has to ask here and
// answer the failure.
bool gkiUnionFailureHook() { return gFailUnion.load(); }
