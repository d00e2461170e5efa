// PnDbSampleLine.cpp — runtime class of PnDbSampleLine, stored in drawings as "PN_LAND_SAMPLE_LINE".
#include "land/PnDbSampleLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "land/PnDbSection.h"
#include "land/PnLandModuleLoad.h"
#include "land/PnLandRecordFiling.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeTol.h"
#include "ox/OxRxClass.h"

// Keeps a sample line as left and right vertex lists in a local frame, together with a plan path
// derived from them whose stations are signed offsets from the centre. buildPath makes that path;
// setLocalGeometry and dwgInFields run it before replacing the geometry, so the two change
// together. Point, offset, extents and projection queries work on the path alone. Filing stores
// the geometry, name, widths and links but not the path, which is rebuilt on reading. The public
// methods first check that the object is open for the access they need.
OX_DEFINE_MEMBERS_EX(PnDbSampleLine, PnDbGeo, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSampleLine::create,
                     L"PN_LAND_SAMPLE_LINE", kPnLandAppName)

namespace {

// Read from the global tolerance at each call, so a change to it takes effect at once.
double tolerance() { return OxGeContext::gTol.equalPoint(); }

// Guards the arrays indexed by side, since a Side can carry a value outside the two through a
// cast.
bool isSide(int side) { return side == PnDbSampleLine::kLeft || side == PnDbSampleLine::kRight; }

}  // namespace

// Joins the left vertices, the centre unless it is stored, and the right vertices into one line
// running left to right. Returns false, leaving all outputs untouched, when the plan length is
// within tolerance. With an identity frame, left (-10,0) and right (15,0) give vertices at x =
// -10, 0 and 15, and a start station of -10.
bool PnDbSampleLine::buildPath(const Geometry& geometry, std::vector<OxGePoint3d>* vertices, std::vector<int>* tags,
                               PnLandPath& path) {
  std::vector<OxGePoint3d> world;
  std::vector<int> sides;
  const auto add = [&](const OxGePoint3d& local, int tag) {
    world.push_back(OxGePoint3d(local).transformBy(geometry.localToWorld));
    sides.push_back(tag);
  };
  const std::vector<OxGePoint3d>& left = geometry.vertices[kLeft];
  // The left list is taken as running from the centre outward, so it is walked backwards to start
  // at the far left end.
  for (auto it = left.rbegin(); it != left.rend(); ++it) add(*it, kLeftTag);
  // The position the centre takes if it is added next. With two left vertices it is 2, and the sum
  // below covers the two legs before it.
  const std::size_t centreIndex = world.size();
  if (!geometry.centreStored) add(OxGePoint3d::kOrigin, kCentreTag);
  for (const OxGePoint3d& p : geometry.vertices[kRight]) add(p, kRightTag);

  // The path drops z, so lengths and offsets are measured in plan; the world list keeps z for
  // getPolyline.
  PnLandPath made;
  for (const OxGePoint3d& p : world) made.vertices.emplace_back(p.x, p.y);
  if (made.length() <= tolerance()) return false;
  // Offsets count from the centre: where the line passes it when it is stored.
  double centreStation = 0.0;
  if (geometry.centreStored) {
    const OxGePoint3d centre = OxGePoint3d(OxGePoint3d::kOrigin).transformBy(geometry.localToWorld);
    // This lookup has to come before the start station is set below, because the stations nearest
    // returns depend on it. If nothing is found the centre station stays 0 and offsets count from
    // the first vertex.
    const auto foot = made.nearest(OxGePoint2d(centre.x, centre.y), tolerance(), false);
    if (foot) centreStation = foot->station;
  } else {
    // With no left vertices the loop does not run and the centre is the start of the line.
    for (std::size_t i = 0; i < centreIndex; ++i) centreStation += made.vertices[i].distanceTo(made.vertices[i + 1]);
  }
  // Shifts the stations so that the centre reads 0: a centre 10 along the line gives a start of
  // -10, and left offsets come out negative.
  made.startStation = -centreStation;
  path = std::move(made);
  if (vertices != nullptr) *vertices = std::move(world);
  if (tags != nullptr) *tags = std::move(sides);
  return true;
}

// Takes plan points in world coordinates and stores them relative to the centre, with a frame that
// only translates. For a centre at (100,50), a left point (90,50) is stored as (-10,0,0). The
// centre itself is passed as not stored, so buildPath inserts it.
Oxad::ErrorStatus PnDbSampleLine::setGeometry(const std::vector<OxGePoint2d>& left, const OxGePoint2d& centre,
                                              const std::vector<OxGePoint2d>& right) {
  const auto local = [&centre](const std::vector<OxGePoint2d>& points) {
    std::vector<OxGePoint3d> result;
    for (const OxGePoint2d& p : points) result.emplace_back(p.x - centre.x, p.y - centre.y, 0.0);
    return result;
  };
  return setLocalGeometry(OxGeMatrix3d::translation(OxGeVector3d(centre.x, centre.y, 0.0)), local(left),
                          local(right), false);
}

Oxad::ErrorStatus PnDbSampleLine::setLocalGeometry(const OxGeMatrix3d& localToWorld,
                                                   const std::vector<OxGePoint3d>& left,
                                                   const std::vector<OxGePoint3d>& right, bool centreStored) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (localToWorld.isSingular()) return Oxad::eInvalidInput;
  Geometry geometry;
  geometry.localToWorld = localToWorld;
  geometry.vertices[kLeft] = left;
  geometry.vertices[kRight] = right;
  geometry.centreStored = centreStored;
  // The new geometry starts from scratch, so without this line a change of shape would lose the
  // widths set earlier.
  geometry.widths = m_geometry.widths;
  PnLandPath path;
  // Built before any member is assigned, so a line too short to use is refused with the old
  // geometry and path intact.
  if (!buildPath(geometry, nullptr, nullptr, path)) return Oxad::eInvalidInput;
  m_geometry = std::move(geometry);
  m_path = std::move(path);
  return Oxad::eOk;
}

// Any negative width is stored as -1, which makes width() measure the line instead: -0.5 becomes
// -1. Zero is kept as a real width.
Oxad::ErrorStatus PnDbSampleLine::setWidth(Side side, double width) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (!isSide(side)) return Oxad::eInvalidInput;
  m_geometry.widths[side] = width < 0.0 ? -1.0 : width;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSampleLine::setName(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_name = name;
  return Oxad::eOk;
}

std::wstring PnDbSampleLine::getName() const { return assertReadEnabled() == Oxad::eOk ? m_name : std::wstring(); }

// The reference leads to the member itself, so its contents change when the geometry is next set
// or read.
const OxGeMatrix3d& PnDbSampleLine::localToWorld() const {
  return assertReadEnabled() == Oxad::eOk ? m_geometry.localToWorld : OxGeMatrix3d::kIdentity;
}

// Counts the stored vertices of one side; a centre inserted by buildPath is not among them.
int PnDbSampleLine::vertexCount(Side side) const {
  if (assertReadEnabled() != Oxad::eOk || !isSide(side)) return 0;
  return static_cast<int>(m_geometry.vertices[side].size());
}

// The point is in the local frame, not in world coordinates, and the argument is left alone on
// failure.
Oxad::ErrorStatus PnDbSampleLine::getVertex(Side side, int index, OxGePoint3d& local) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!isSide(side) || index < 0 || index >= static_cast<int>(m_geometry.vertices[side].size()))
    return Oxad::eInvalidIndex;
  local = m_geometry.vertices[side][static_cast<std::size_t>(index)];
  return Oxad::eOk;
}

bool PnDbSampleLine::isCentreStored() const { return assertReadEnabled() == Oxad::eOk && m_geometry.centreStored; }

// A width of zero or more that was set wins; otherwise it is the plan length from the centre to
// that side's end. A path running from -10 to 15 gives 10 on the left and 15 on the right.
double PnDbSampleLine::width(Side side) const {
  if (assertReadEnabled() != Oxad::eOk || !isSide(side)) return 0.0;
  if (m_geometry.widths[side] >= 0.0) return m_geometry.widths[side];
  // dwgInFields can leave a path without legs, and then there is no end to measure to.
  if (!m_path.hasLeg()) return 0.0;
  return side == kLeft ? -m_path.startStation : m_path.endStation();
}

// Rebuilds the line instead of using the kept path, which has neither z nor side tags. A line too
// short to build gives two empty lists and still eOk.
Oxad::ErrorStatus PnDbSampleLine::getPolyline(std::vector<OxGePoint3d>& vertices, std::vector<int>& sideTags) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  PnLandPath path;
  if (!buildPath(m_geometry, &vertices, &sideTags, path)) {
    // buildPath does not touch its outputs when it fails, so the caller's old contents would
    // otherwise remain.
    vertices.clear();
    sideTags.clear();
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSampleLine::getPlanPath(OxDbPolyline& path) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  m_path.toPolyline(path);
  return Oxad::eOk;
}

// Gives the signed offset of the nearest point on the line and a direction pointing away from the
// centre. On a line running along +x, offset 6 gives (1,0,0) and offset -4 gives (-1,0,0). Both
// outputs stay unchanged when no nearest point is found.
Oxad::ErrorStatus PnDbSampleLine::getPointInfo(const OxGePoint3d& point, double& station,
                                               OxGeVector3d& direction) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // At a vertex the earlier leg is the nearest one, so the centre takes the left leg.
  const auto foot = m_path.nearest(OxGePoint2d(point.x, point.y), tolerance(), false);
  if (!foot) return Oxad::eInvalidInput;
  station = foot->station;
  const OxGeVector3d along(foot->direction.x, foot->direction.y, 0.0);
  // The path runs left to right, so its direction is turned round on the left side; an offset
  // within tolerance of 0 counts as left.
  direction = station <= tolerance() ? -along : along;
  return Oxad::eOk;
}

// The station counted from the centre is the offset, so getPointInfo writes straight into it; the
// direction is discarded.
Oxad::ErrorStatus PnDbSampleLine::getOffset(const OxGePoint3d& point, double& offset) const {
  OxGeVector3d direction;
  return getPointInfo(point, offset, direction);
}

// The index runs over the joined line from the left end, an inserted centre included. With
// vertices at -10, 0 and 15, index 0 gives -10 and index 2 gives 15. A refused index returns 0,
// which is also the centre's offset.
double PnDbSampleLine::offsetOfVertex(int index) const {
  if (assertReadEnabled() != Oxad::eOk || index < 0 || index >= static_cast<int>(m_path.vertices.size())) return 0.0;
  double offset = m_path.startStation;
  for (int i = 0; i < index; ++i) offset += m_path.vertices[i].distanceTo(m_path.vertices[i + 1]);
  return offset;
}

// The box lies flat at z = 0 because it is made from the plan path. It is built in a local, so the
// argument changes only on success.
Oxad::ErrorStatus PnDbSampleLine::getGeomExtents(OxGeExtents3d& extents) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!m_path.hasLeg()) return Oxad::eInvalidExtents;
  OxGeExtents3d box;
  for (const OxGePoint2d& p : m_path.vertices) box.addPoint({p.x, p.y, 0.0});
  extents = box;
  return Oxad::eOk;
}

// The record after the entity's: record version, name, matrix by rows, centre flag, each
// side's vertex count and vertices, the two widths; from record version 2 the group, the
// station, the sections and the section views.
Oxad::ErrorStatus PnDbSampleLine::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbGeo::dwgOutFields(filer); es != Oxad::eOk) return es;
  if (filer->objectVersion() < kGeometryVersion) return filer->filerStatus();
  filer->writeUInt16(kGeometryRecordVersion);
  filer->writeString(m_name);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) filer->writeDouble(m_geometry.localToWorld(row, col));
  filer->writeBool(m_geometry.centreStored);
  for (const std::vector<OxGePoint3d>& side : m_geometry.vertices) {
    // The vertex count is filed as a signed 32-bit number, so the size is checked before the cast.
    if (side.size() > INT32_MAX) {
      filer->setError(Oxad::eInvalidInput, L"a sample line too large for its record");
      return filer->filerStatus();
    }
    filer->writeInt32(static_cast<std::int32_t>(side.size()));
    for (const OxGePoint3d& p : side) filer->writePoint3d(p);
  }
  for (const double w : m_geometry.widths) filer->writeDouble(w);
  // The links: without them a reopened line's sections would draw into no view.
  filer->writeSoftPointerId(m_groupId);
  filer->writeDouble(m_station);
  // The reader takes the two lists in this same order; nothing in the record tells them apart.
  for (const std::vector<OxDbObjectId>* ids : {&m_sectionIds, &m_sectionViewIds}) {
    if (!PnLandRecordFiling::writeCount(filer, ids->size(), L"a sample line")) return filer->filerStatus();
    for (const OxDbObjectId& id : *ids) filer->writeSoftPointerId(id);
  }
  return filer->filerStatus();
}

// Two versions steer the reading: the filer's object version tells whether there is a record at
// all, and the record's own version tells whether the links follow the geometry. What is absent
// keeps the defaults of the locals and replaces the old values.
Oxad::ErrorStatus PnDbSampleLine::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbGeo::dwgInFields(filer); es != Oxad::eOk) return es;
  Geometry geometry;
  std::wstring name;
  OxDbObjectId groupId;
  double station = 0.0;
  std::vector<OxDbObjectId> sectionIds;
  std::vector<OxDbObjectId> sectionViewIds;
  if (filer->objectVersion() >= kGeometryVersion) {
    std::uint16_t recordVersion = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
    // The layout of a later record is unknown here, so it is refused rather than read in part;
    // earlier ones are accepted.
    if (recordVersion > kGeometryRecordVersion) {
      filer->setError(Oxad::eUnsupportedVersion, L"a sample line record of version " +
                                                     std::to_wstring(recordVersion) + L" is newer than this reader");
      return filer->filerStatus();
    }
    if (const Oxad::ErrorStatus es = filer->readString(&name); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = readGeometry(filer, geometry); es != Oxad::eOk) return es;
    // An earlier record ends after the widths, which leaves a null group, station 0 and no
    // sections or views.
    if (recordVersion >= kLinksRecordVersion) {
      OxDbSoftPointerId group;
      filer->readSoftPointerId(&group);
      groupId = group;
      filer->readDouble(&station);
      for (std::vector<OxDbObjectId>* ids : {&sectionIds, &sectionViewIds}) {
        std::uint32_t count = 0;
        filer->readUInt32(&count);
        if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kSoftPointerId))) return filer->filerStatus();
        for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
          OxDbSoftPointerId id;
          filer->readSoftPointerId(&id);
          // Null ids are dropped after being read, so a list may come out shorter than its filed
          // count.
          if (!id.isNull()) ids->push_back(id);
        }
      }
      // The link reads above ignore their own results, so this one test stands for them and must
      // come before the station is looked at.
      if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
      if (!std::isfinite(station)) {
        filer->setError(Oxad::eFilerError, L"a sample line station that is not finite");
        return filer->filerStatus();
      }
    }
  }
  // Only a whole record replaces what the object held.
  PnLandPath path;
  // A line too short for a path is accepted from a drawing, though setLocalGeometry would refuse
  // it. Its geometry is kept with an empty path, and the queries that need a leg report that
  // themselves.
  if (!buildPath(geometry, nullptr, nullptr, path)) path = PnLandPath();
  m_geometry = std::move(geometry);
  m_path = std::move(path);
  m_name = std::move(name);
  m_groupId = groupId;
  m_station = station;
  m_sectionIds = std::move(sectionIds);
  m_sectionViewIds = std::move(sectionViewIds);
  return Oxad::eOk;
}

// Counts come from the file: a negative one is an error, and the lists grow as points
// arrive (the read stops at the first filer error) rather than being reserved from a count.
Oxad::ErrorStatus PnDbSampleLine::readGeometry(OxDbDwgFiler* filer, Geometry& geometry) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      if (const Oxad::ErrorStatus es = filer->readDouble(&geometry.localToWorld(row, col)); es != Oxad::eOk)
        return es;
  if (const Oxad::ErrorStatus es = filer->readBool(&geometry.centreStored); es != Oxad::eOk) return es;
  for (std::vector<OxGePoint3d>& side : geometry.vertices) {
    std::int32_t count = 0;
    if (const Oxad::ErrorStatus es = filer->readInt32(&count); es != Oxad::eOk) return es;
    if (count < 0) {
      filer->setError(Oxad::eFilerError, L"a negative sample line vertex count");
      return filer->filerStatus();
    }
    for (std::int32_t i = 0; i < count; ++i) {
      OxGePoint3d p;
      if (const Oxad::ErrorStatus es = filer->readPoint3d(&p); es != Oxad::eOk) return es;
      side.push_back(p);
    }
  }
  for (double& w : geometry.widths)
    if (const Oxad::ErrorStatus es = filer->readDouble(&w); es != Oxad::eOk) return es;
  // The same condition setLocalGeometry sets, so neither way in lets a singular frame reach the
  // members.
  if (geometry.localToWorld.isSingular()) {
    filer->setError(Oxad::eFilerError, L"a sample line with a singular local frame");
    return filer->filerStatus();
  }
  return Oxad::eOk;
}

// --- Sections, group and name ------------------------------------------------------------

std::wstring PnDbSampleLine::name() const { return getName(); }

// Returns 1 only for an exact match, case included; the second argument is ignored. An object not
// open for read gives 0.
int PnDbSampleLine::checkName(const std::wstring& text, int) const {
  return assertReadEnabled() == Oxad::eOk && text == m_name ? 1 : 0;
}

OxDbObjectId PnDbSampleLine::groupId() const { return assertReadEnabled() == Oxad::eOk ? m_groupId : OxDbObjectId(); }

double PnDbSampleLine::station() const { return assertReadEnabled() == Oxad::eOk ? m_station : 0.0; }

// Returns a copy, so editing the result does not change the line.
std::vector<OxDbObjectId> PnDbSampleLine::sectionIds() const {
  return assertReadEnabled() == Oxad::eOk ? m_sectionIds : std::vector<OxDbObjectId>();
}

std::vector<OxDbObjectId> PnDbSampleLine::sectionViewIds() const {
  return assertReadEnabled() == Oxad::eOk ? m_sectionViewIds : std::vector<OxDbObjectId>();
}

// Looks for a section drawn from the given source by opening the listed sections one at a time.
// The answer is in shown; eOk is returned whether or not one is found.
Oxad::ErrorStatus PnDbSampleLine::querySection(const OxDbObjectId& sourceId, bool& shown) const {
  shown = false;
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  for (const OxDbObjectId& id : m_sectionIds) {
    PnDbSection* section = nullptr;
    // A section that cannot be opened is passed over, so one bad link does not end the search.
    if (oxdbOpenObject(section, id, OxDb::kForRead) != Oxad::eOk) continue;
    shown = section->sourceId() == sourceId;
    // Closed before the loop is left, so a match does not leave the section open.
    section->close();
    if (shown) break;
  }
  return Oxad::eOk;
}

// Records the id on this side only; the group object is neither opened nor changed.
Oxad::ErrorStatus PnDbSampleLine::setGroupId(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_groupId = id;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSampleLine::setStation(double station) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_station = station;
  return Oxad::eOk;
}

// Adding an id already present changes nothing and still returns eOk; the list keeps the order of
// first adding.
Oxad::ErrorStatus PnDbSampleLine::addSectionId(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (std::find(m_sectionIds.begin(), m_sectionIds.end(), id) == m_sectionIds.end()) m_sectionIds.push_back(id);
  return Oxad::eOk;
}

// Follows the same rule as addSectionId, on the separate list of views.
Oxad::ErrorStatus PnDbSampleLine::addSectionViewId(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (std::find(m_sectionViewIds.begin(), m_sectionViewIds.end(), id) == m_sectionViewIds.end())
    m_sectionViewIds.push_back(id);
  return Oxad::eOk;
}

// --- Projection of a point onto the line. -----------------------------------------------

Oxad::ErrorStatus PnDbSampleLine::projectPoint(const OxGePoint3d& point, OxGePoint3d& projected, double& offset,
                                               OxGeVector3d& direction, bool* beyond) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // The search stays on the legs, so a point past an end projects onto that end.
  const auto foot = m_path.nearest(OxGePoint2d(point.x, point.y), OxGeContext::gTol.equalPoint(), false);
  if (!foot) return Oxad::eInvalidInput;
  projected = OxGePoint3d(foot->point.x, foot->point.y, 0.0);
  offset = foot->station;
  // The direction runs left to right along the line on both sides, unlike getPointInfo, which
  // turns it away from the centre.
  direction = OxGeVector3d(foot->direction.x, foot->direction.y, 0.0);
  // The second search is made only on request and affects nothing but the flag. On a straight line
  // ending at offset 15, a point at 20 still gets offset 15, with beyond set to true.
  if (beyond != nullptr) {
    // The legs' own nearest point stops at the ends; past them the point lies beyond.
    const auto extended = m_path.nearest(OxGePoint2d(point.x, point.y), OxGeContext::gTol.equalPoint(), true);
    *beyond = extended && extended->beyond;
  }
  return Oxad::eOk;
}
