// EvPlanRing.h — one closed ring of a plan outline or planar profile: vertices joined by straight or arc segments.
#pragma once
#include <variant>
#include <vector>

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGePoint2d.h"

class OxGeMatrix2d;

// The segment from a vertex to the next (the last one back to the first) is straight for
// bulge 0, else a circular arc whose bulge is the tangent of a quarter of its included
// angle, positive counter-clockwise. A ring is closed by construction: the first vertex
// is not repeated at the end. The vertices are what outlines file; the same ring is also
// seen as its pieces (segments and arcs end to end), the form profiles are built and
// offset in. A whole circle is two half-circle segments. A plain value.
class EvPlanRing {
public:
  struct Vertex {
    OxGePoint2d point;
    double bulge = 0.0;
    bool operator==(const Vertex&) const = default;
  };
  using Piece = std::variant<OxGeLineSeg2d, OxGeCircArc2d>;

  EvPlanRing() = default;
  explicit EvPlanRing(std::vector<Vertex> vertices) : m_vertices(std::move(vertices)) {}
  // The ring of the pieces in order, each starting where the one before ends; a whole
  // circle may be one piece.
  explicit EvPlanRing(const std::vector<Piece>& pieces);
  // The rectangle with the two corners given, counter-clockwise.
  static EvPlanRing rectangle(const OxGePoint2d& lower, const OxGePoint2d& upper);
  // The rectangle of the width (along x) and length (along y) centred on the point and
  // turned by the angle about it, counter-clockwise.
  static EvPlanRing rotatedRectangle(const OxGePoint2d& center, double width, double length, double angle);
  // The circle about the point, counter-clockwise from its +X point.
  static EvPlanRing circle(const OxGePoint2d& center, double radius);

  const std::vector<Vertex>& vertices() const { return m_vertices; }
  void appendVertex(const OxGePoint2d& point, double bulge = 0.0) { m_vertices.push_back({point, bulge}); }
  std::size_t size() const { return m_vertices.size(); }
  // A ring encloses something from three vertices, or two joined by an arc.
  bool isUsable() const;
  // Rigid motions, mirrorings and uniform scalings; a mirroring reverses the arcs' sense.
  void transformBy(const OxGeMatrix2d& xform);

  // The pieces, one per vertex (a segment between coincident vertices is kept).
  std::vector<Piece> pieces() const;
  int pieceCount() const { return static_cast<int>(m_vertices.size()); }
  // The box around every piece (an arc's own extent, not only its ends); invalid when empty.
  OxGeExtents2d extents() const;
  // The ring as a closed polygon: the vertices, each arc replaced by points along it no
  // more than `maxAngle` radians apart.
  std::vector<OxGePoint2d> polygon(double maxAngle = 0.1) const;

  static OxGePoint2d startOf(const Piece& piece);
  static OxGePoint2d endOf(const Piece& piece);
  // The same piece run the other way.
  static Piece reversed(const Piece& piece);
  // The arc about `center` from `start` to `end` (the whole circle when they meet),
  // counter-clockwise unless `counterClockwise` is false.
  static OxGeCircArc2d arcThrough(const OxGePoint2d& center, const OxGePoint2d& start, const OxGePoint2d& end,
                                  bool counterClockwise);

  bool operator==(const EvPlanRing&) const = default;

private:
  std::vector<Vertex> m_vertices;
};
