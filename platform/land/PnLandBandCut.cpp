// PnLandBandCut.cpp — band cuts of solids into outline polylines and hatches.
#include "land/PnLandBandCut.h"

#include "ox/OxDb3dPolyline.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbHatch.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"
#include "solid/GkiBandCut.h"

namespace {

// Cuts a solid by a vertical band and turns the resulting faces into drawing entities. The
// modeler's cut fills a list of faces, each made of wires. A wire becomes one closed 3D polyline,
// and a face with all its wires becomes one hatch. Polylines keep world points, while hatch edges
// are turned into the hatch's own plane first.
OxGePoint3d pointOf(const GkiVector& v) { return {v.x, v.y, v.z}; }

// The hatch of one face: its wires as loops of straight edges in the band's plane.
std::unique_ptr<OxDbHatch> hatchOf(const GkiBandFace& face) {
  auto hatch = std::make_unique<OxDbHatch>();
  // The normal is set first because planeToWorld is asked for right after it, and the elevation
  // and the edges below depend on that matrix.
  hatch->setNormal(OxGeVector3d(face.normal.x, face.normal.y, face.normal.z));
  const OxGeMatrix3d toPlane = hatch->planeToWorld().inverse();
  // The face must have at least one wire, and that wire at least one point; neither is tested
  // here.
  OxGePoint3d first = pointOf(face.wires.front().front());
  hatch->setElevation(first.transformBy(toPlane).z);
  for (std::size_t w = 0; w < face.wires.size(); ++w) {
    const std::vector<GkiVector>& wire = face.wires[w];
    std::vector<std::unique_ptr<OxGeCurve2d>> edges;
    std::vector<int> types;
    for (std::size_t i = 0; i < wire.size(); ++i) {
      OxGePoint3d a = pointOf(wire[i]);
      // The modulo joins the last point to the first: a wire of 4 points gives the edges 0-1, 1-2,
      // 2-3 and 3-0.
      OxGePoint3d b = pointOf(wire[(i + 1) % wire.size()]);
      a.transformBy(toPlane);
      b.transformBy(toPlane);
      edges.push_back(std::make_unique<OxGeLineSeg2d>(a.convert2d(), b.convert2d()));
      types.push_back(OxDbHatch::kLine);
    }
    hatch->appendLoop(w == 0 ? OxDbHatch::kExternal : OxDbHatch::kDefault, std::move(edges), types);
  }
  // Evaluated last, once the loops are all in place.
  hatch->evaluateHatch();
  return hatch;
}

}  // namespace

Oxad::ErrorStatus PnLandBandCut::cutSolid(const OxGePoint3d& from, const OxGePoint3d& to, double low, double high,
                                          const OxDb3dSolid& solid, std::vector<std::unique_ptr<OxDbEntity>>& outlines,
                                          std::vector<std::unique_ptr<OxDbEntity>>& hatches) {
  std::vector<GkiBandFace> faces;
  const GkiStatus status =
      gkiCutByBand(solid.body(), {from.x, from.y, from.z}, {to.x, to.y, to.z}, low, high, faces);
  // Tested ahead of the general mapping so that a null body comes back as eNothingToCut. Both
  // early returns leave the caller's lists untouched.
  if (status == GkiStatus::kNullBody) return Oxad::eNothingToCut;
  if (status != GkiStatus::kOk) return OxDbModelerEntity::statusOf(status);
  for (const GkiBandFace& face : faces) {
    for (const std::vector<GkiVector>& wire : face.wires) {
      std::vector<OxGePoint3d> points;
      points.reserve(wire.size());
      for (const GkiVector& v : wire) points.push_back(pointOf(v));
      // A face with one hole adds two outlines but a single hatch, so the two lists do not match
      // index by index.
      outlines.push_back(std::make_unique<OxDb3dPolyline>(std::move(points), true));
    }
    hatches.push_back(hatchOf(face));
  }
  return Oxad::eOk;
}
