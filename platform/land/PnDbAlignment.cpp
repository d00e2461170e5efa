// PnDbAlignment.cpp — runtime class of PnDbAlignment, stored in drawings as "PN_LAND_ALIGNMENT".
#include "land/PnDbAlignment.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cwchar>

#include "land/PnLandModuleLoad.h"
#include "land/PnLandRecordFiling.h"
#include "ox/OxDbArc.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxRxClass.h"

// Keeps an alignment's plan geometry in a station path and answers station, intersection and text
// queries from it. The geometry is replaced as a whole, by setGeometry or by reading a record. The
// queries that return a status check read access first, while stationAt and the two plan
// intersection helpers go straight to the path. Path queries work in geometry stations;
// applyStationEquations and formatStation turn these into numbered ones, using the list the caller
// passes.
OX_DEFINE_MEMBERS_EX(PnDbAlignment, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbAlignment::create,
                     L"PN_LAND_ALIGNMENT", kPnLandAppName)

Oxad::ErrorStatus PnDbAlignment::setGeometry(std::vector<OxGePoint2d> vertices, double startStation) {
  return setGeometry(std::move(vertices), {}, startStation);
}

Oxad::ErrorStatus PnDbAlignment::setGeometry(std::vector<OxGePoint2d> vertices, std::vector<double> bulges,
                                             double startStation) {
  // Checked before the path is touched, so a refused call leaves the old geometry and its revision
  // in place.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_path.set(std::move(vertices), std::move(bulges), startStation);
  static std::atomic<std::uint64_t> revisions{0};
  m_revision = ++revisions;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbLandReference::dwgOutFields(filer); es != Oxad::eOk) return es;
  // A record filed below version 1215 ends after the shared land data; dwgInFields tests the same
  // limit, so both sides agree on where the record stops.
  if (filer->objectVersion() < kFieldsVersion) return filer->filerStatus();
  filer->writeUInt16(kRecordVersion);
  filer->writeDouble(m_path.startStation());
  const std::vector<OxGePoint2d>& vertices = m_path.vertices();
  const std::vector<double>& bulges = m_path.bulges();
  if (!PnLandRecordFiling::writeCount(filer, vertices.size(), L"an alignment")) return filer->filerStatus();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    filer->writePoint2d(vertices[i]);
    // Each vertex is filed with a bulge, 0 where the list is shorter, so the one count covers both
    // and the reader can take fixed pairs.
    filer->writeDouble(i < bulges.size() ? bulges[i] : 0.0);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbAlignment::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbLandReference::dwgInFields(filer); es != Oxad::eOk) return es;
  // The record replaces the geometry; older records have none.
  std::vector<OxGePoint2d> vertices;
  std::vector<double> bulges;
  double startStation = 0.0;
  if (filer->objectVersion() >= kFieldsVersion) {
    if (!PnLandRecordFiling::readRecordVersion(filer, kRecordVersion, L"an alignment")) return filer->filerStatus();
    filer->readDouble(&startStation);
    std::uint32_t count = 0;
    filer->readUInt32(&count);
    // The count comes from the record, so it is checked against the smallest size of a vertex and
    // bulge pair before the loop relies on it.
    if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kPoint2d) + oxdbMinItemBytes(OxDbItem::kDouble)))
      return filer->filerStatus();
    for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
      OxGePoint2d vertex;
      double bulge = 0.0;
      filer->readPoint2d(&vertex);
      filer->readDouble(&bulge);
      vertices.push_back(vertex);
      bulges.push_back(bulge);
    }
    // The loop also ends on a filer error. Returning here keeps a half-read list out of m_path, so
    // the former geometry stays.
    if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
    if (!PnLandRecordFiling::finite(filer, vertices, L"an alignment")) return filer->filerStatus();
  }
  m_path.set(std::move(vertices), std::move(bulges), startStation);
  static std::atomic<std::uint64_t> revisions{0};
  m_revision = ++revisions;
  return Oxad::eOk;
}

bool PnDbAlignment::stationAt(const OxGePoint2d& point, double& station) const {
  // The foot's beyond mark is not looked at, so a point past either end still gets a station;
  // getStationOffset refuses such a point.
  const std::optional<PnLandPath::Foot> foot = m_path.nearest(point, 0.0);
  if (foot) station = foot->station;
  return foot.has_value();
}

void PnDbAlignment::intersectWithSegment(const OxGePoint2d& a, const OxGePoint2d& b,
                                         std::vector<OxGePoint2d>& points) const {
  m_path.intersectWithSegment(a, b, points);
}

void PnDbAlignment::intersectWithArc(const OxGeCircArc2d& arc, std::vector<OxGePoint2d>& points) const {
  m_path.intersectWithArc(arc, points);
}

// --- Station queries. ---------------------------------------------------------------------

Oxad::ErrorStatus PnDbAlignment::getStationOffset(double x, double y, double& station, double& offset,
                                                  double tolerance) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const std::optional<PnLandPath::Foot> foot = m_path.nearest(OxGePoint2d(x, y), tolerance);
  if (!foot || foot->beyond) return Oxad::eInvalidInput;
  station = foot->station;
  offset = foot->offset;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::setStationEquations(std::vector<StationEquation> equations) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Sorting puts equal back stations next to each other, so comparing neighbours finds every
  // duplicate. It works on the by-value parameter, which leaves m_equations unchanged when a
  // duplicate is refused.
  std::sort(equations.begin(), equations.end(),
            [](const StationEquation& a, const StationEquation& b) { return a.back < b.back; });
  for (std::size_t i = 1; i < equations.size(); ++i)
    if (equations[i].back == equations[i - 1].back) return Oxad::eInvalidInput;
  m_equations = std::move(equations);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::getStationEquations(std::vector<StationEquation>& equations) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  equations = m_equations;
  return Oxad::eOk;
}

// Needs the list sorted by back station, because the loop stops at the first equation not yet
// reached. Each step starts again from the geometry station, so equations replace one another and
// do not add up. With 500 to 1000 and 800 to 2000, station 550 gives 1050 and 850 gives 2050;
// exactly 500 already gives 1000, and 499 stays 499.
double PnDbAlignment::applyStationEquations(const std::vector<StationEquation>& equations, double station) {
  double result = station;
  for (const StationEquation& equation : equations) {
    if (station < equation.back) break;
    result = equation.ahead + (station - equation.back);
  }
  return result;
}

Oxad::ErrorStatus PnDbAlignment::getStartStation(double& station) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // A path without a leg has no meaningful station, so the output is left untouched.
  if (!m_path.hasPiece()) return Oxad::eInvalidInput;
  station = m_path.startStation();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::getEndStation(double& station) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!m_path.hasPiece()) return Oxad::eInvalidInput;
  station = m_path.endStation();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::getPointAtStation(double station, OxGePoint3d& point, OxGeVector3d& direction) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const std::optional<PnLandPath::Foot> at = m_path.atStation(station);
  if (!at) return Oxad::eInvalidInput;
  point = OxGePoint3d(at->point.x, at->point.y, 0.0);
  direction = OxGeVector3d(at->direction.x, at->direction.y, 0.0);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbAlignment::intersectWith(const OxDbEntity* entity, OxDb::Intersect type,
                                               std::vector<OxGePoint3d>& points) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // A plan line or counter-clockwise arc, neither extended, goes through the index of
  // the legs; anything else through the legs as one host polyline.
  std::vector<OxGePoint2d> found;
  const OxDbLine* line = OxDbLine::cast(entity);
  const OxDbArc* arc = OxDbArc::cast(entity);
  // The indexed path search does not extend its operands, so it can serve only this intersection
  // type.
  if (type == OxDb::kOnBothOperands && line != nullptr) {
    m_path.intersectWithSegment(line->line().startPoint().convert2d(), line->line().endPoint().convert2d(), found);
  } else if (type == OxDb::kOnBothOperands && arc != nullptr && arc->normal().z > 0.0 &&
             arc->normal().isParallelTo(OxGeVector3d::kZAxis)) {
    m_path.intersectWithArc(OxGeCircArc2d(arc->center().convert2d(), arc->radius(), arc->startAngle(), arc->endAngle()),
                            found);
  } else {
    // The temporary polyline appends straight to the caller's list and its status is returned, so
    // found stays unused on this route.
    OxDbPolyline legs;
    m_path.toPolyline(legs);
    return legs.intersectWith(entity, type, points);
  }
  for (const OxGePoint2d& point : found) points.emplace_back(point.x, point.y, 0.0);
  return Oxad::eOk;
}

bool PnDbAlignment::formatStation(const std::vector<StationEquation>& equations, double station, double increment,
                                  std::wstring& text) {
  // Written as a negated comparison so that a NaN increment is refused too.
  if (!(increment > 0.0)) return false;
  const double numbered = applyStationEquations(equations, station);
  int places = 0;
  // Counts the decimals by scaling the increment up to 1: 0.01 goes to 0.1 and then 1, giving 2
  // places. The limit just below 1 absorbs floating-point error in the products, and the cap of 15
  // ends the loop for tiny increments.
  for (double step = increment; step < 0.999999 && places < 15; step *= 10.0) ++places;
  // Rounding comes before the split so that a carry reaches the hundreds: at 0.01, station
  // 1299.996 becomes 1300 and prints as "13+00.00". The magnitude is rounded and the sign is added
  // as text.
  const double rounded = std::round(std::fabs(numbered) / increment) * increment;
  // The small addend keeps a quotient that falls just short of a whole number, such as
  // 12.9999999999, from losing a hundred. The rest can then come out slightly negative, which is
  // why it is clamped to 0 when printed.
  const double hundreds = std::floor(rounded / 100.0 + 1e-9);
  const double rest = rounded - hundreds * 100.0;
  wchar_t buffer[96];
  // The width covers two digits, the point and the decimals, padded with zeros: with 2 places it
  // is 5, so station 1204.5 prints as "12+04.50". Without decimals there is no point and the width
  // is 2.
  std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%s%.0f+%0*.*f", numbered < 0.0 ? L"-" : L"", hundreds,
                places > 0 ? places + 3 : 2, places, rest < 0.0 ? 0.0 : rest);
  text = buffer;
  return true;
}
