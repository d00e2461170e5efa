// The walk of body bytes: every kind of curve, surface, location and representation the
// modeler writes passes, and damaged counts, indexes, numbers and directions do not.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Hyperbola.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom2d_Parabola.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Elips.hxx>
#include <gp_Hypr.hxx>
#include <gp_Parab.hxx>
#include <gp_Trsf.hxx>

#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "solid/GkiBody.h"
#include "solid/GkiBodyCheck.h"
#include "solid/GkiBodyShape.h"

namespace {

// Modeler shapes are turned into body bytes here and put through GkiBodyCheck, first as written
// and then with damage. The first half builds shapes that between them use many kinds of curve,
// surface, location and vertex place; each must pass the check and survive a read and a second
// write byte for byte. The second half edits the bytes of a plain box, or builds an awkward shape,
// and expects a refusal with an exact reason. That reason comes either from checkBytes or from a
// body made by fromBytes, which also looks at the shape itself.
std::vector<std::uint8_t> bytesOf(const TopoDS_Shape& shape) {
  std::vector<std::uint8_t> bytes;
  // A failed write fails the test but does not stop it, so the caller goes on with whatever bytes
  // there are.
  EXPECT_TRUE(gkiBodyOf(shape).write(bytes));
  return bytes;
}

// Puts the shapes under one compound in the order given, so that a single write covers them
// together.
TopoDS_Compound compoundOf(std::initializer_list<TopoDS_Shape> shapes) {
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  for (const TopoDS_Shape& s : shapes) builder.Add(compound, s);
  return compound;
}

// A clamped cubic: the end knots have multiplicity 4, and 4 + 4 equals 4 poles + degree 3 + 1.
// Changing the number of poles means changing the knots too, or the constructor throws.
Handle(Geom_BSplineCurve) splineCurve() {
  TColgp_Array1OfPnt poles(1, 4);
  poles(1) = gp_Pnt(0, 0, 0);
  poles(2) = gp_Pnt(1, 2, 0);
  poles(3) = gp_Pnt(2, -1, 0);
  poles(4) = gp_Pnt(3, 0, 0);
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0;
  knots(2) = 1;
  TColStd_Array1OfInteger mults(1, 2);
  mults(1) = 4;
  mults(2) = 4;
  return new Geom_BSplineCurve(poles, knots, mults, 3);
}

// A closed quadratic with weights. For a periodic curve the poles number the sum of the
// multiplicities without the last knot: five simple knots give 4 poles.
Handle(Geom_BSplineCurve) rationalPeriodicSpline() {
  TColgp_Array1OfPnt poles(1, 4);
  poles(1) = gp_Pnt(1, 0, 0);
  poles(2) = gp_Pnt(0, 1, 0);
  poles(3) = gp_Pnt(-1, 0, 0);
  poles(4) = gp_Pnt(0, -1, 0);
  TColStd_Array1OfReal weights(1, 4);
  weights.Init(1.0);
  // One weight has to differ: the modeler treats a spline with equal weights as non-rational and
  // would write no weights.
  weights(2) = 2.0;
  TColStd_Array1OfReal knots(1, 5);
  TColStd_Array1OfInteger mults(1, 5);
  for (int i = 1; i <= 5; ++i) {
    knots(i) = i - 1;
    mults(i) = 1;
  }
  return new Geom_BSplineCurve(poles, weights, knots, mults, 2, true);
}

// Lines, parabolas and hyperbolas have no ends of their own, so they are given a parameter range;
// the closed and the bounded curves use their natural one.
TopoDS_Shape edgesOfEveryCurveKind() {
  const gp_Ax2 axis(gp_Pnt(1, 2, 3), gp::DZ());
  TColgp_Array1OfPnt bezierPoles(1, 3);
  bezierPoles(1) = gp_Pnt(0, 0, 0);
  bezierPoles(2) = gp_Pnt(1, 1, 0);
  bezierPoles(3) = gp_Pnt(2, 0, 1);
  TColStd_Array1OfReal bezierWeights(1, 3);
  bezierWeights.Init(1.5);
  // Held in a handle because the trimmed and the offset curve below are built on the same circle.
  Handle(Geom_Curve) circle = new Geom_Circle(axis, 2.0);
  return compoundOf({
      BRepBuilderAPI_MakeEdge(new Geom_Line(gp_Pnt(0, 0, 0), gp::DX()), 0.0, 5.0).Edge(),
      BRepBuilderAPI_MakeEdge(circle).Edge(),
      BRepBuilderAPI_MakeEdge(new Geom_Ellipse(axis, 3.0, 1.0)).Edge(),
      BRepBuilderAPI_MakeEdge(new Geom_Parabola(axis, 0.5), -1.0, 1.0).Edge(),
      BRepBuilderAPI_MakeEdge(new Geom_Hyperbola(axis, 2.0, 1.0), -1.0, 1.0).Edge(),
      BRepBuilderAPI_MakeEdge(new Geom_BezierCurve(bezierPoles)).Edge(),
      BRepBuilderAPI_MakeEdge(new Geom_BezierCurve(bezierPoles, bezierWeights)).Edge(),
      BRepBuilderAPI_MakeEdge(splineCurve()).Edge(),
      BRepBuilderAPI_MakeEdge(rationalPeriodicSpline()).Edge(),
      BRepBuilderAPI_MakeEdge(new Geom_TrimmedCurve(circle, 0.5, 2.0)).Edge(),
      BRepBuilderAPI_MakeEdge(new Geom_TrimmedCurve(new Geom_TrimmedCurve(splineCurve(), 0.1, 0.9), 0.2, 0.8)).Edge(),
      BRepBuilderAPI_MakeEdge(new Geom_OffsetCurve(circle, 0.5, gp::DZ())).Edge(),
  });
}

// The grid has 3 poles along u and 2 along v, which the spline surface uses with degrees 2 and 1.
// The multiplicities must agree: 3 + 3 = 3 + 2 + 1 along u, and 2 + 2 = 2 + 1 + 1 along v.
TopoDS_Shape facesOfEverySurfaceKind() {
  TColgp_Array2OfPnt poles(1, 3, 1, 2);
  // The heights alternate between 0 and 1, so the patch is not flat: pole (1, 1) lies at 0 and
  // pole (1, 2) at 1.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) poles(i, j) = gp_Pnt(i, j, (i + j) % 2);
  TColStd_Array1OfReal uKnots(1, 2);
  uKnots(1) = 0;
  uKnots(2) = 1;
  TColStd_Array1OfInteger uMults(1, 2);
  uMults.Init(3);
  TColStd_Array1OfReal vKnots(1, 2);
  vKnots(1) = 0;
  vKnots(2) = 2;
  TColStd_Array1OfInteger vMults(1, 2);
  vMults.Init(2);
  // A cylindrical surface has no end along its axis, so the faces below use it only through a
  // trimmed piece.
  Handle(Geom_Surface) cylinder = new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp::DZ()), 2.0);
  const double tol = 1e-7;
  return compoundOf({
      BRepBuilderAPI_MakeFace(new Geom_BezierSurface(poles), tol).Face(),
      BRepBuilderAPI_MakeFace(new Geom_BSplineSurface(poles, uKnots, vKnots, uMults, vMults, 2, 1), tol).Face(),
      BRepBuilderAPI_MakeFace(new Geom_RectangularTrimmedSurface(new Geom_Plane(gp_Pln()), -1.0, 1.0, -2.0, 2.0), tol).Face(),
      BRepBuilderAPI_MakeFace(new Geom_RectangularTrimmedSurface(cylinder, 0.0, 1.0, 0.0, 3.0), tol).Face(),
      BRepBuilderAPI_MakeFace(new Geom_OffsetSurface(new Geom_RectangularTrimmedSurface(cylinder, 0.0, 1.0, 0.0, 3.0), 0.5), tol)
          .Face(),
      BRepPrimAPI_MakeSphere(gp_Pnt(5, 5, 5), 1.5).Shape(),
      BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(0, 0, 0), gp::DZ()), 2.0, 1.0, 3.0).Shape(),
      BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, 0), gp::DZ()), 4.0, 1.0).Shape(),
  });
}

// Faces swept from spline and Bezier curves: extrusion and revolution surfaces.
TopoDS_Shape sweptFaces() {
  const TopoDS_Edge spline = BRepBuilderAPI_MakeEdge(splineCurve()).Edge();
  TColgp_Array1OfPnt bezierPoles(1, 3);
  // The profile lies in the XZ plane with x of at least 1, so it stays clear of the Z axis it is
  // revolved about.
  bezierPoles(1) = gp_Pnt(1, 0, 0);
  bezierPoles(2) = gp_Pnt(2, 0, 1);
  bezierPoles(3) = gp_Pnt(1, 0, 2);
  const TopoDS_Edge bezier = BRepBuilderAPI_MakeEdge(new Geom_BezierCurve(bezierPoles)).Edge();
  return compoundOf({
      BRepPrimAPI_MakePrism(spline, gp_Vec(0, 0, 2)).Shape(),
      BRepPrimAPI_MakeRevol(bezier, gp_Ax1(gp_Pnt(0, 0, 0), gp::DZ())).Shape(),
  });
}

// Curves on a plane's face of every 2D kind, added to the face's edges.
TopoDS_Shape curvesOnSurfaceOfEveryKind() {
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(), -10, 10, -10, 10).Face();
  const gp_Ax22d axis(gp_Pnt2d(0, 0), gp_Dir2d(1, 0), gp_Dir2d(0, 1));
  TColgp_Array1OfPnt2d poles(1, 3);
  poles(1) = gp_Pnt2d(0, 0);
  poles(2) = gp_Pnt2d(1, 1);
  poles(3) = gp_Pnt2d(2, 0);
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0;
  knots(2) = 1;
  TColStd_Array1OfInteger mults(1, 2);
  // Degree 2 with 3 poles and two knots needs 3 + 3 = 3 + 2 + 1.
  mults.Init(3);
  Handle(Geom2d_Curve) circle = new Geom2d_Circle(axis, 1.0);
  const Handle(Geom2d_Curve) curves[] = {
      new Geom2d_Line(gp_Pnt2d(0, 0), gp_Dir2d(1, 0)),
      circle,
      new Geom2d_Ellipse(axis, 2.0, 1.0),
      new Geom2d_Parabola(axis, 0.5),
      new Geom2d_Hyperbola(axis, 2.0, 1.0),
      new Geom2d_BezierCurve(poles),
      new Geom2d_BSplineCurve(poles, knots, mults, 2),
      new Geom2d_TrimmedCurve(circle, 0.2, 1.0),
      new Geom2d_OffsetCurve(circle, 0.25),
  };
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  for (const Handle(Geom2d_Curve)& c : curves) {
    // Each curve gets an edge of its own, since a second curve on the same face would replace the
    // first. The 3D segment need not match the 2D curve: this shape exercises the form of the
    // bytes, not the geometry.
    TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Edge();
    builder.UpdateEdge(edge, c, face, 1e-7);
    builder.Add(compound, edge);
  }
  // A closed curve pair (a seam) on a cylinder comes with a continuity.
  builder.Add(compound, face);
  return compound;
}

// Vertices that know where they lie on a curve, on a curve on a face, and on a face.
TopoDS_Shape verticesWithPlaces() {
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(), -1, 1, -1, 1).Face();
  // The explorer stands on its first edge as soon as it is built, and a bounded plane face has
  // four, so Current is valid without asking More.
  TopExp_Explorer explorer(face, TopAbs_EDGE);
  const TopoDS_Edge edge = TopoDS::Edge(explorer.Current());
  BRep_Builder builder;
  TopoDS_Vertex onCurve = BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Vertex();
  // The three UpdateVertex overloads store three different places: a parameter on an edge, a
  // parameter on an edge's curve on a face, and a pair u, v on a face.
  builder.UpdateVertex(onCurve, 0.5, edge, 1e-7);
  TopoDS_Vertex onCurveOnFace = BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Vertex();
  builder.UpdateVertex(onCurveOnFace, 0.5, edge, face, 1e-7);
  TopoDS_Vertex onFace = BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Vertex();
  builder.UpdateVertex(onFace, 0.1, 0.2, face, 1e-7);
  return compoundOf({face, onCurve, onCurveOnFace, onFace});
}

// Moved shapes: simple and composed locations, and a compound of located copies.
TopoDS_Shape locatedShapes() {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
  gp_Trsf turn;
  turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp::DZ()), 0.3);
  gp_Trsf shift;
  shift.SetTranslation(gp_Vec(5, 0, 1));
  const TopoDS_Shape turned = box.Moved(TopLoc_Location(turn));
  // All four entries share the box's underlying shape and differ only in location. The third one
  // carries a product of two, the shift applied after the turn, which a single move would not
  // produce.
  return compoundOf({box, turned, turned.Moved(TopLoc_Location(shift)), box.Moved(TopLoc_Location(shift))});
}

TopoDS_Shape filletedBox() {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(4, 4, 4).Shape();
  BRepFilletAPI_MakeFillet fillet(box);
  // The explorer reaches each of the 12 edges twice, once from each face beside it. A radius of
  // 0.5 on sides of 4 leaves flat faces between the rounded edges.
  for (TopExp_Explorer e(box, TopAbs_EDGE); e.More(); e.Next()) fillet.Add(0.5, TopoDS::Edge(e.Current()));
  return fillet.Shape();
}

// Holds a function and not a finished shape, so that each shape is built inside the loop, where a
// failure carries the case's name.
struct ShapeCase {
  const char* name;
  std::function<TopoDS_Shape()> make;
};

TEST(GkiBodyCheck, AcceptsEveryKindTheModelerWritesAndReadsItBackUnchanged) {
  const ShapeCase cases[] = {
      {"box", [] { return BRepPrimAPI_MakeBox(1, 2, 3).Shape(); }},
      {"cylinder", [] { return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 2, 3), gp::DZ()), 0.5, 4).Shape(); }},
      {"vertex", [] { return BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Shape(); }},
      {"curves", edgesOfEveryCurveKind},
      {"surfaces", facesOfEverySurfaceKind},
      {"swept", sweptFaces},
      {"curves on surface", curvesOnSurfaceOfEveryKind},
      {"vertex places", verticesWithPlaces},
      {"locations", locatedShapes},
      {"fillets", filletedBox},
      {"union", [] {
         GkiBody body = GkiBody::box(0, 0, 0, 2, 2, 2);
         EXPECT_EQ(body.unite(GkiBody::cylinder(2, 1, 0, 0.5, 3)), GkiStatus::kOk);
         return body.shape()->shape;
       }},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The bytes of this first write serve as the reference for the second write below.
    const std::vector<std::uint8_t> bytes = bytesOf(c.make());
    std::string why;
    EXPECT_TRUE(GkiBodyCheck::checkBytes(bytes.data(), bytes.size(), &why)) << why;
    GkiBody back;
    // A failed assertion leaves the whole test, so the cases after this one would not run.
    ASSERT_TRUE(back.read(bytes.data(), bytes.size()));
    std::vector<std::uint8_t> again;
    ASSERT_TRUE(back.write(again));
    // Comparing bytes is stricter than comparing geometry: the order of the tables, the sharing of
    // sub-shapes and each bit of the numbers must come back the same.
    EXPECT_EQ(again, bytes);
  }
}

}  // namespace

namespace {

// A box has 12 edges on 12 lines and 6 planes; the headers searched for below, such as "Curves
// 12", depend on those counts.
std::vector<std::uint8_t> boxBytes() { return bytesOf(BRepPrimAPI_MakeBox(1, 2, 3).Shape()); }

// Gives the position just past the first occurrence of the text, which is where the data after a
// section header begins. A missing text fails the test and gives 0, a value no match of a
// non-empty text can give.
std::size_t offsetAfter(const std::vector<std::uint8_t>& bytes, const std::string& text) {
  const std::string all(bytes.begin(), bytes.end());
  const std::size_t at = all.find(text);
  EXPECT_NE(at, std::string::npos) << text;
  return at == std::string::npos ? 0 : at + text.size();
}

void replaceText(std::vector<std::uint8_t>& bytes, const std::string& from, const std::string& to) {
  const std::size_t end = offsetAfter(bytes, from);
  // True only when the text was not found, because a match ends at its own length or later. The
  // bytes then stay as they are.
  if (end < from.size()) return;
  const auto at = bytes.begin() + static_cast<long>(end - from.size());
  bytes.erase(at, at + static_cast<long>(from.size()));
  // The position is worked out again because the erase has invalidated the iterator. The new text
  // may have another length: replacing "Curves 12" with "Curves 99999999" moves everything after
  // it by 6 bytes.
  bytes.insert(bytes.begin() + static_cast<long>(end - from.size()), to.begin(), to.end());
}

// Overwrites 8 bytes in place in the host's byte order, without changing the length. The caller
// must keep at + 8 within the vector, as there is no range check.
void putReal(std::vector<std::uint8_t>& bytes, std::size_t at, double value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// As putReal, but for the 4 bytes of an index or a location number.
void putInteger(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// One way to spoil the bytes, with the exact message it must lead to. Rewording a message in the
// checker means changing it here as well.
struct Damage {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
  const char* reason;
};

// Each case changes a box's bytes the way a damaged file does; the first curve is a line
// (kind byte, origin, direction), and the bytes end with the top shape's reference
// (orientation byte, index, location).
TEST(GkiBodyCheck, RefusesDamagedCountsIndexesNumbersAndDirections) {
  // Counted from the end of the curve header, the first line has its kind at 0, its origin at 1 to
  // 24 and its direction at 25 to 48. Counted back from the end of the bytes, the orientation is
  // at 9, the index at 8 and the location at 4. The value 1e300 is a valid double, yet it is
  // refused with the same reason as a NaN, so the check also limits the size of numbers.
  const Damage damages[] = {
      {"count beyond the bytes", [](auto& b) { replaceText(b, "Curves 12\n", "Curves 99999999\n"); },
       "a count larger than the bytes left"},
      {"mesh count", [](auto& b) { replaceText(b, "Triangulations 0\n\nTShapes", "Triangulations 5\n\nTShapes"); },
       "a mesh section that is not empty: Triangulations"},
      {"section name", [](auto& b) { replaceText(b, "Surfaces 6\n", "Surfacez 6\n"); },
       "a section header is missing: Surfaces"},
      {"format version", [](auto& b) { replaceText(b, "Topology V4", "Topology V3"); }, "not a body in the binary form"},
      {"cut short", [](auto& b) { b.resize(b.size() - 5); }, "the body ends early"},
      {"bytes after", [](auto& b) { b.push_back(0); }, "bytes after the body"},
      {"not a number", [](auto& b) { putReal(b, offsetAfter(b, "Curves 12\n") + 1, std::nan("")); },
       "a number is not finite"},
      {"huge number", [](auto& b) { putReal(b, offsetAfter(b, "Curves 12\n") + 1, 1e300); }, "a number is not finite"},
      {"zero direction", [](auto& b) {
         // Clears all three components, at 25, 33 and 41, so the direction has length 0.
         for (int i = 0; i < 3; ++i) putReal(b, offsetAfter(b, "Curves 12\n") + 25 + 8 * i, 0.0);
       },
       "a direction is not of unit length"},
      {"curve kind", [](auto& b) { b[offsetAfter(b, "Curves 12\n")] = 42; }, "an unknown curve kind"},
      {"top shape index", [](auto& b) { putInteger(b, b.size() - 8, 0); }, "an index out of range: sub-shape"},
      {"top shape location", [](auto& b) { putInteger(b, b.size() - 4, 7); },
       "an index out of range: location of a sub-shape"},
      {"orientation", [](auto& b) { b[b.size() - 9] = 9; }, "an unknown orientation"},
  };
  const std::vector<std::uint8_t> sound = boxBytes();
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // Each case starts from a fresh copy, so that damage does not add up from one case to the
    // next.
    std::vector<std::uint8_t> bytes = sound;
    d.apply(bytes);
    std::string why;
    EXPECT_FALSE(GkiBodyCheck::checkBytes(bytes.data(), bytes.size(), &why));
    EXPECT_EQ(why, d.reason);
    // Building a body from refused bytes still gives an object; it is marked as damaged and
    // carries the checker's reason.
    const GkiBody body = GkiBody::fromBytes(bytes.data(), bytes.size());
    EXPECT_TRUE(body.isDamaged());
    EXPECT_EQ(body.damage(), d.reason);
  }
}

// Shared sub-shapes that double at every level: 40 shapes whose full walk would visit
// about 2^40 of them.
TEST(GkiBodyCheck, RefusesSharingThatMakesTheWalkExplode) {
  BRep_Builder builder;
  TopoDS_Compound inner;
  builder.MakeCompound(inner);
  builder.Add(inner, BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Vertex());
  for (int level = 0; level < 40; ++level) {
    TopoDS_Compound outer;
    builder.MakeCompound(outer);
    builder.Add(outer, inner);
    // The second reference points to the same inner shape, so each level adds one shape to the
    // bytes but doubles the paths: 3 levels already give 8 ways down to the innermost compound.
    builder.Add(outer, inner.Reversed());
    inner = outer;
  }
  // Writing finishes quickly because a shared shape is stored once; only a walk that follows each
  // reference would explode.
  const std::vector<std::uint8_t> bytes = bytesOf(inner);
  std::string why;
  EXPECT_FALSE(GkiBodyCheck::checkBytes(bytes.data(), bytes.size(), &why));
  EXPECT_EQ(why, "a topology whose walk is unbounded");
}

// A face on a cylinder bounded by edges without their curves on it: sound bytes, but a
// shape the modeler's algorithms would trip over.
TEST(GkiBodyCheck, RefusesAShapeWhoseEdgesLackTheirCurvesOnAFace) {
  Handle(Geom_Surface) cylinder = new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp::DZ()), 1.0);
  // All three points lie at distance 1 from the axis, thus on the cylinder. The straight edges
  // from a to b and from c to a are chords that leave it; only the edge from b to c runs along the
  // surface.
  const gp_Pnt a(1, 0, 0);
  const gp_Pnt b(0, 1, 0);
  const gp_Pnt c(0, 1, 1);
  // The edges are made separately, and the wire joins them where their end points coincide.
  BRepBuilderAPI_MakeWire wire(BRepBuilderAPI_MakeEdge(a, b).Edge(), BRepBuilderAPI_MakeEdge(b, c).Edge(),
                               BRepBuilderAPI_MakeEdge(c, a).Edge());
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(cylinder, wire.Wire()).Face();
  const std::vector<std::uint8_t> bytes = bytesOf(face);
  // The walk of the bytes passes, which shows that the refusal below comes from the later look at
  // the shape and not from the form of the bytes.
  ASSERT_TRUE(GkiBodyCheck::checkBytes(bytes.data(), bytes.size()));
  const GkiBody body = GkiBody::fromBytes(bytes.data(), bytes.size());
  EXPECT_TRUE(body.isDamaged());
  EXPECT_EQ(body.damage(), "an edge without its curve on a face");
}

}  // namespace
