// EvPlanRing.h — one closed ring of a plan outline: vertices joined by straight or arc segments.
#pragma once
#include <vector>

#include "ox/OxGePoint2d.h"

class OxGeMatrix2d;

// The segment from a vertex to the next (the last one back to the first) is straight for
// bulge 0, else a circular arc whose bulge is the tangent of a quarter of its included
// angle, positive counter-clockwise. A ring is closed by construction: the first vertex
// is not repeated at the end.
class EvPlanRing {
public:
  struct Vertex {
    OxGePoint2d point;
    double bulge = 0.0;
    bool operator==(const Vertex&) const = default;
  };

  EvPlanRing() = default;
  explicit EvPlanRing(std::vector<Vertex> vertices) : m_vertices(std::move(vertices)) {}
  // The rectangle with the two corners given, counter-clockwise.
  static EvPlanRing rectangle(const OxGePoint2d& lower, const OxGePoint2d& upper);

  const std::vector<Vertex>& vertices() const { return m_vertices; }
  void appendVertex(const OxGePoint2d& point, double bulge = 0.0) { m_vertices.push_back({point, bulge}); }
  std::size_t size() const { return m_vertices.size(); }
  // A ring encloses something from three vertices, or two joined by an arc.
  bool isUsable() const;
  // Moves every vertex; a mirroring transform reverses the sense of the arcs.
  void transformBy(const OxGeMatrix2d& xform);

  bool operator==(const EvPlanRing&) const = default;

private:
  std::vector<Vertex> m_vertices;
};
