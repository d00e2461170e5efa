// EvStreamTransientSolid.cpp — drawing entities made for one draw: a transient solid as its edges.
#include <vector>

#include "ev/EvStreamOxad.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGiDisplayList.h"
#include "solid/GkiBodyEdges.h"

bool EvStreamOxad::drawEntity(const OxDbEntity& entity, bool transient) {
  const auto* solid = OxDb3dSolid::cast(&entity);
  if (!transient || solid == nullptr) return drawEntity(entity);
  if (solid->isNull()) return false;
  if (collectsCurves()) return collectBox(entity);
  if (m_list == nullptr) return false;
  std::vector<std::vector<GkiVector>> chains;
  if (gkiBodyEdgeChains(solid->body(), chains) != GkiStatus::kOk) return false;
  OxGiPrimitive primitive;
  primitive.kind = OxGiPrimitive::Kind::eSolid;
  primitive.transient = true;
  primitive.traits = m_traits;
  if (entity.colorIndex() != 256) primitive.traits.color.setColorIndex(entity.colorIndex());
  if (!entity.layerId().isNull()) primitive.traits.layerId = entity.layerId();
  primitive.material = solid->material();
  // A solid whose properties were given for its faces and edges draws with them: its
  // linetype, lineweight and linetype scale stand over the traits.
  if (solid->propertiesOnSubentities()) {
    if (!solid->linetypeId().isNull()) primitive.traits.linetypeId = solid->linetypeId();
    if (solid->lineWeight() != OxDb3dSolid::kLineWeightByLayer) primitive.traits.lineweight = solid->lineWeight();
    primitive.traits.linetypeScale = solid->linetypeScale();
  }
  primitive.materialId = solid->materialId();
  // The box is that of the edges' points: a body's own box search costs more than the
  // whole draw, and a drawn solid shows no more than its edges.
  OxGeExtents3d box;
  primitive.loops.reserve(chains.size());
  for (const std::vector<GkiVector>& chain : chains) {
    std::vector<OxGePoint3d> points;
    points.reserve(chain.size());
    for (const GkiVector& p : chain) {
      box.addPoint(OxGePoint3d(p.x, p.y, p.z));
      points.push_back(placed(OxGePoint3d(p.x, p.y, p.z)));
    }
    primitive.loops.push_back(std::move(points));
  }
  if (!box.isValid() && entity.getGeomExtents(box) != Oxad::eOk) box = OxGeExtents3d();
  if (box.isValid()) {
    primitive.minPoint = placed(box.minPoint());
    primitive.maxPoint = placed(box.maxPoint());
  }
  m_list->append(std::move(primitive));
  ++m_transientSolids;
  return true;
}
