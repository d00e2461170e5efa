// OxDbPolyline.h — a lightweight polyline: plane vertices joined by straight or arc segments.
#pragma once
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxDbEntity.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGePoint2d.h"

// The host's flat polyline at one elevation: vertex i runs to vertex i + 1 (and the last to
// the first when closed) straight for a bulge of 0, else along the arc of that bulge (the
// tangent of a quarter of its included angle, positive counter-clockwise).
class OxDbPolyline : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDbPolyline)
public:
  enum SegType { kLine, kArc, kPoint, kEmpty };

  static OxRxObject* create() { return new OxDbPolyline; }
  OxDbPolyline() = default;

  int numVerts() const { return static_cast<int>(m_vertices.size()); }
  int numSegments() const;
  bool isClosed() const { return m_closed; }
  double elevation() const { return m_elevation; }
  // Need write access (a polyline outside a database always has it). eInvalidIndex for an
  // index past the end (addVertexAt appends at numVerts()).
  Oxad::ErrorStatus addVertexAt(int index, const OxGePoint2d& point, double bulge = 0.0);
  Oxad::ErrorStatus setClosed(bool closed);
  Oxad::ErrorStatus setElevation(double elevation);
  Oxad::ErrorStatus reset();

  // eInvalidIndex for an index outside the vertices.
  Oxad::ErrorStatus getPointAt(int index, OxGePoint2d& point) const;
  Oxad::ErrorStatus getBulgeAt(int index, double& bulge) const;
  // The vertex at the polyline's elevation.
  Oxad::ErrorStatus getPointAt(int index, OxGePoint3d& point) const;
  // kEmpty for an index without a segment, kPoint for one whose ends coincide.
  SegType segType(int index) const;
  // eWrongObjectType when the segment is of the other kind; eInvalidIndex without one.
  Oxad::ErrorStatus getLineSegAt(int index, OxGeLineSeg2d& segment) const;
  Oxad::ErrorStatus getArcSegAt(int index, OxGeCircArc2d& arc) const;

  // As OxDbCurve::intersectWith; a polyline is never extended.
  Oxad::ErrorStatus intersectWith(const OxDbEntity* other, OxDb::Intersect type, std::vector<OxGePoint3d>& points) const;

  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  // The box of its vertices and arcs at its elevation; eInvalidExtents without a vertex.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

  // The constant width of every segment (0: thin), and whether the linetype runs on
  // through the vertices. Kept in memory with the entity (drawing uses them).
  double getConstantWidth() const { return m_constantWidth; }
  Oxad::ErrorStatus setConstantWidth(double width);
  bool hasPlinegen() const { return m_plinegen; }
  void setPlinegen(bool on) { m_plinegen = on; }

private:
  double m_constantWidth = 0.0;
  bool m_plinegen = false;

  struct Vertex {
    OxGePoint2d point;
    double bulge = 0.0;
  };
  std::vector<Vertex> m_vertices;
  double m_elevation = 0.0;
  bool m_closed = false;
};
