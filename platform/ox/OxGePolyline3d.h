// OxGePolyline3d.h — a chain of straight spans through points in space.
#pragma once
#include <vector>

#include "ox/OxGeCurve3d.h"

// Straight spans between consecutive points. The parameter is the vertex index plus the
// fraction of the way along the next span: point i at i, the interval [0, count - 1].
// Outside the interval evalPoint runs on along the first or last span.
class OxGePolyline3d : public OxGeCurve3d {
 public:
  OxGePolyline3d() = default;
  explicit OxGePolyline3d(std::vector<OxGePoint3d> points) : m_points(std::move(points)) {}

  int numFitPoints() const { return static_cast<int>(m_points.size()); }
  const OxGePoint3d& fitPointAt(int index) const { return m_points.at(static_cast<std::size_t>(index)); }
  const std::vector<OxGePoint3d>& points() const { return m_points; }
  void setPoints(std::vector<OxGePoint3d> points) { m_points = std::move(points); }
  // The first and last point; the origin for an empty polyline.
  OxGePoint3d startPoint() const { return m_points.empty() ? OxGePoint3d::kOrigin : m_points.front(); }
  OxGePoint3d endPoint() const { return m_points.empty() ? OxGePoint3d::kOrigin : m_points.back(); }

  std::unique_ptr<OxGeCurve3d> clone() const override { return std::make_unique<OxGePolyline3d>(*this); }
  OxGeInterval interval() const override;
  OxGePoint3d evalPoint(double param) const override;
  // The parameter of the nearest point of the polyline.
  double paramOf(const OxGePoint3d& point) const override;
  OxGePoint3d closestPointTo(const OxGePoint3d& point) const override;
  OxGePoint3d projClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& projectDir) const override;
  double length() const override;
  OxGePolyline3d& transformBy(const OxGeMatrix3d& m) override;

 private:
  std::vector<OxGePoint3d> m_points;
};
