// PnLandStationPath.h — an alignment's plan path of lines and arcs with stations, indexed for its queries.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "land/PnLandPath.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGePoint2d.h"

class OxDbPolyline;

// Vertices joined by pieces: straight for a bulge of 0, else the arc of that bulge (the
// bulge of the piece that starts at the vertex, as in host polylines; missing bulges are
// 0). Stations run along the pieces from the station of the first vertex. Pieces of no
// length are left out. The pieces are kept with their start stations in order, and their
// boxes in a spatial index, so a station lookup costs a binary search and a nearest-point
// or crossing query looks only at the pieces near the point or segment.
class PnLandStationPath {
public:
  struct Piece {
    OxGePoint2d start;
    OxGePoint2d end;
    double startStation = 0.0;
    double length = 0.0;
    bool isArc = false;
    OxGeCircArc2d arc;  // the arc of an arc piece, from start to end
  };

  PnLandStationPath();
  ~PnLandStationPath();
  PnLandStationPath(const PnLandStationPath& other);
  PnLandStationPath& operator=(const PnLandStationPath& other);

  void set(std::vector<OxGePoint2d> vertices, std::vector<double> bulges, double startStation);
  const std::vector<OxGePoint2d>& vertices() const { return m_vertices; }
  const std::vector<double>& bulges() const { return m_bulges; }
  const std::vector<Piece>& pieces() const { return m_pieces; }
  double startStation() const { return m_startStation; }
  double endStation() const;
  bool hasPiece() const { return !m_pieces.empty(); }

  // The nearest point of the pieces (the earlier one of equally near pieces), its station,
  // the unit direction there and the offset (right positive); `beyond` when the point lies
  // before the start or past the end by more than the tolerance. None without a piece.
  std::optional<PnLandPath::Foot> nearest(const OxGePoint2d& point, double tolerance) const;
  // The point and direction at a station (the earlier piece at a vertex); none outside.
  std::optional<PnLandPath::Foot> atStation(double station) const;
  // Where the segment, or the arc, meets the pieces (neither extended), in order along it.
  void intersectWithSegment(const OxGePoint2d& a, const OxGePoint2d& b, std::vector<OxGePoint2d>& points) const;
  void intersectWithArc(const OxGeCircArc2d& arc, std::vector<OxGePoint2d>& points) const;
  // The pieces as a host polyline at elevation 0.
  void toPolyline(OxDbPolyline& polyline) const;

private:
  struct Index;
  void build();
  // The pieces whose boxes meet the box of the two corners.
  std::vector<std::size_t> piecesNear(const OxGePoint2d& low, const OxGePoint2d& high) const;

  std::vector<OxGePoint2d> m_vertices;
  std::vector<double> m_bulges;
  double m_startStation = 0.0;
  std::vector<Piece> m_pieces;
  std::unique_ptr<Index> m_index;
};
