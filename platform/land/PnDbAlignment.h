// PnDbAlignment.h — the land module's alignment class as network parts refer to it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ev/EvObjectVersion.h"
#include "land/PnDbLandReference.h"
#include "land/PnLandStationPath.h"
#include "ox/OxDb.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

class OxDbEntity;
class OxGeCircArc2d;

// A horizontal alignment: parts and networks name it as their reference alignment,
// and show its name. Its plan geometry is a polyline of lines and arcs (the legs) with a
// station at its first vertex, indexed for station queries. The geometry is filed after
// the land objects' shared record from kFieldsVersion on (a record version, the start
// station, the vertices with their bulges); older records read as an alignment without legs.
class PnDbAlignment : public PnDbLandReference {
  OX_DECLARE_MEMBERS(PnDbAlignment)
public:
  static OxRxObject* create() { return new PnDbAlignment; }
  ~PnDbAlignment() override = default;

  static constexpr std::int16_t kFieldsVersion = 1215;
  static constexpr std::uint16_t kRecordVersion = 1;
  std::int16_t objectVersion() const override { return std::max(kFieldsVersion, evCurrentObjectVersion()); }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

  // Write access.
  Oxad::ErrorStatus setGeometry(std::vector<OxGePoint2d> vertices, double startStation);
  // With arcs: the bulge of the leg that starts at each vertex (0 straight; missing 0).
  Oxad::ErrorStatus setGeometry(std::vector<OxGePoint2d> vertices, std::vector<double> bulges, double startStation);
  const std::vector<OxGePoint2d>& vertices() const { return m_path.vertices(); }
  const std::vector<double>& bulges() const { return m_path.bulges(); }
  double startStation() const { return m_path.startStation(); }
  // A number that changes with every change of the geometry (unique in the process), for
  // results computed from the geometry and kept.
  std::uint64_t geometryRevision() const { return m_revision; }
  // The station of the point's foot on the alignment (the nearest point of its legs);
  // false for an alignment without a leg.
  bool stationAt(const OxGePoint2d& point, double& station) const;
  // Appends the points where the plan segment from a to b meets the alignment's legs,
  // neither extended, in order along the segment.
  void intersectWithSegment(const OxGePoint2d& a, const OxGePoint2d& b, std::vector<OxGePoint2d>& points) const;
  // The same for a plan arc, the legs not extended: in order along the arc.
  void intersectWithArc(const OxGeCircArc2d& arc, std::vector<OxGePoint2d>& points) const;

  // --- Station queries (read access; eNotOpenForRead without it). -------------------------
  // The station and offset (right of the alignment positive) of a plan point whose foot
  // lies on the alignment: eInvalidInput, the outputs untouched, for an alignment without
  // a leg or a point before its start or past its end by more than the tolerance.
  Oxad::ErrorStatus getStationOffset(double x, double y, double& station, double& offset, double tolerance) const;
  // The first and the last station: eInvalidInput without a leg.
  Oxad::ErrorStatus getStartStation(double& station) const;
  Oxad::ErrorStatus getEndStation(double& station) const;
  // The point at elevation 0 and the unit direction of the leg at a station (the earlier
  // leg at a vertex): eInvalidInput outside the stations or without a leg.
  Oxad::ErrorStatus getPointAtStation(double station, OxGePoint3d& point, OxGeVector3d& direction) const;
  // Station equations: from the station `back` on (as the geometry counts stations) the
  // stationing goes on from `ahead`. Kept sorted by their back stations; setting them
  // needs write access (eInvalidInput, nothing changed, for two at one back station).
  struct StationEquation {
    double back = 0.0;
    double ahead = 0.0;
  };
  Oxad::ErrorStatus setStationEquations(std::vector<StationEquation> equations);
  // Read access; an alignment without equations answers eOk and an empty list.
  Oxad::ErrorStatus getStationEquations(std::vector<StationEquation>& equations) const;
  // A geometry station as the equations number it: the last equation whose back station
  // it reaches moves it to continue from that equation's ahead station.
  static double applyStationEquations(const std::vector<StationEquation>& equations, double station);
  // The land module's station text: the station through the equations, rounded to the
  // increment (a power of ten from 1 down), as hundreds "+" the rest with as many places
  // as the increment has ("12+34.56"; a negative station with a leading "-"). False for
  // an increment that is not positive.
  static bool formatStation(const std::vector<StationEquation>& equations, double station, double increment,
                            std::wstring& text);

  // The host intersection of the alignment's legs (as a polyline at elevation 0) with the
  // entity: its status, the points appended.
  Oxad::ErrorStatus intersectWith(const OxDbEntity* entity, OxDb::Intersect type, std::vector<OxGePoint3d>& points) const;

protected:
  // A change of the alignment's geometry is reported with the land module's mask.
  std::uint32_t dataChangeDescription() const override { return PnLandChange::kAlignmentGeometryChanged; }

private:
  PnLandStationPath m_path;
  std::uint64_t m_revision = 0;
  std::vector<StationEquation> m_equations;
};
