// GkiBodyPlacement.cpp — placement (rigid or uniformly scaled) of bodies and their vertex points, on OpenCASCADE.
#include "solid/GkiBodyPlacement.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Tool.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

#include "solid/GkiBodyShape.h"

namespace {

// The left 3x3 a rotation times one positive scale factor: rows orthogonal and of one
// length, determinant positive. The tolerance accepts matrices built from sines and
// cosines.
bool isSimilarity(const GkiPlacement& m) {
  constexpr double kTolerance = 1e-9;
  const double square = m[0][0] * m[0][0] + m[0][1] * m[0][1] + m[0][2] * m[0][2];
  if (!(square > kTolerance) || !std::isfinite(square)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double dot = 0.0;
      for (int k = 0; k < 3; ++k) dot += m[i][k] * m[j][k];
      if (std::fabs(dot / square - (i == j ? 1.0 : 0.0)) > kTolerance) return false;
    }
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  return det > 0.0;
}

}  // namespace

GkiStatus gkiPlaceBody(GkiBody& body, const GkiPlacement& placement) {
  if (body.isDamaged()) return GkiStatus::kDamagedBody;
  if (!isSimilarity(placement)) return GkiStatus::kModelerFailure;
  if (body.isNull()) return GkiStatus::kOk;
  try {
    gp_Trsf transform;
    transform.SetValues(placement[0][0], placement[0][1], placement[0][2], placement[0][3],  //
                        placement[1][0], placement[1][1], placement[1][2], placement[1][3],  //
                        placement[2][0], placement[2][1], placement[2][2], placement[2][3]);
    // A rigid move only relocates the shape: its geometry is shared, not copied. A
    // scaling rebuilds the geometry.
    BRepBuilderAPI_Transform moved(body.shape()->shape, transform, false);
    if (!moved.IsDone()) return GkiStatus::kModelerFailure;
    GkiBody result = gkiBodyOf(moved.Shape());
    if (result.isNull()) return GkiStatus::kModelerFailure;
    body = std::move(result);
    return GkiStatus::kOk;
  } catch (const Standard_Failure&) {
    return GkiStatus::kModelerFailure;
  }
}

std::vector<std::array<double, 3>> gkiBodyVertices(const GkiBody& body) {
  std::vector<std::array<double, 3>> points;
  if (body.isNull() || body.isDamaged()) return points;
  TopTools_IndexedMapOfShape vertices;
  TopExp::MapShapes(body.shape()->shape, TopAbs_VERTEX, vertices);
  points.reserve(static_cast<std::size_t>(vertices.Extent()));
  for (int i = 1; i <= vertices.Extent(); ++i) {
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)));
    points.push_back({p.X(), p.Y(), p.Z()});
  }
  return points;
}
