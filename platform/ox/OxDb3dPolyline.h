// OxDb3dPolyline.h — the host's 3D polyline: points of space joined by straight segments.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbEntity.h"
#include "ox/OxGePoint3d.h"

// Vertex i runs straight to vertex i + 1, and the last to the first when closed. Unlike
// the flat polyline its vertices need not share a plane: cut faces of solids in vertical
// planes are kept as these.
class OxDb3dPolyline : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDb3dPolyline)
public:
  static OxRxObject* create() { return new OxDb3dPolyline; }
  OxDb3dPolyline() = default;
  OxDb3dPolyline(std::vector<OxGePoint3d> vertices, bool closed) : m_vertices(std::move(vertices)), m_closed(closed) {}

  int numVerts() const { return static_cast<int>(m_vertices.size()); }
  const std::vector<OxGePoint3d>& vertices() const { return m_vertices; }
  bool isClosed() const { return m_closed; }
  // Need write access (an entity outside a database always has it).
  Oxad::ErrorStatus appendVertex(const OxGePoint3d& point);
  Oxad::ErrorStatus setClosed(bool closed);

  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  // eInvalidExtents without a vertex.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;
  // From record version 1 the linetype, its scale and the lineweight follow the vertices;
  // older records keep the defaults.
  static constexpr std::int16_t kStyleVersion = 1;
  std::int16_t objectVersion() const override { return kStyleVersion; }
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  std::vector<OxGePoint3d> m_vertices;
  bool m_closed = false;
};
