// PnLandTin.h — a triangulated terrain: elevations at plan points and the crossings of plan segments.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "ox/OxGePoint3d.h"

// Triangles over 3D vertices, indexed by their plan boxes in an R-tree, so that an
// elevation query or the sampling of a plan segment visits only the triangles whose
// boxes it meets (O(log T) plus what it finds), whatever the size of the terrain.
class PnLandTin {
public:
  using Triangle = std::array<int, 3>;

  PnLandTin(std::vector<OxGePoint3d> vertices, const std::vector<Triangle>& triangles);
  ~PnLandTin();
  PnLandTin(const PnLandTin&) = delete;
  PnLandTin& operator=(const PnLandTin&) = delete;

  std::size_t triangleCount() const { return m_triangles.size(); }
  // What the terrain was made of (triangles naming missing vertices left out), for filing.
  const std::vector<OxGePoint3d>& vertices() const { return m_vertices; }
  const std::vector<Triangle>& triangles() const { return m_triangles; }
  // The elevation of the triangle under the plan point; false outside every triangle.
  bool elevationAt(double x, double y, double& z) const;
  // Appends the surface points along the plan segment from a to b, in order from a: the
  // segment's ends where they lie on the terrain, and every crossing with a triangle
  // edge between them (a shared edge once).
  void sampleSegment(double ax, double ay, double bx, double by, std::vector<OxGePoint3d>& points) const;

private:
  struct Index;
  std::vector<OxGePoint3d> m_vertices;
  std::vector<Triangle> m_triangles;
  std::unique_ptr<Index> m_index;
};
