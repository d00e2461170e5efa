// PnDbSampleLine.h — the land module's sample line: the plan line a section view cuts along.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ev/EvObjectVersion.h"
#include "ev/PnDbGeo.h"
#include "land/PnLandPath.h"
#include "land/PnLandPlanPath.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

class OxDbPolyline;

// A plan polyline of vertices left and right of its centre. The vertices are kept as
// local points of the line's own frame (its centre the origin) with the local-to-world
// matrix; the centre is either stored among them or added between the two sides.
// Offsets are signed plan distances along the line from the centre: negative on the left
// part, positive on the right. Each side has a width, its length along the line unless
// set. The geometry is filed with the drawing from kGeometryVersion on; earlier records
// read as a line without geometry.
class PnDbSampleLine : public PnDbGeo, public PnLandPlanPath {
  OX_DECLARE_MEMBERS(PnDbSampleLine)
public:
  enum Side : int { kLeft = 0, kRight = 1 };
  // Side tags of the polyline's vertices.
  static constexpr int kLeftTag = -1;
  static constexpr int kCentreTag = 0;
  static constexpr int kRightTag = 1;
  static constexpr std::int16_t kGeometryVersion = 1215;
  static constexpr std::uint16_t kGeometryRecordVersion = 2;
  // From record version 2 the line's group, station, sections and section views follow.
  static constexpr std::uint16_t kLinksRecordVersion = 2;

  static OxRxObject* create() { return new PnDbSampleLine; }
  ~PnDbSampleLine() override = default;

  // W: the world vertices left of the centre (nearest first), the centre and the vertices
  // right of it (nearest first), at elevation 0; the local frame is the centre's
  // translation and the centre is not stored. eInvalidInput when the line has no leg of
  // some length.
  Oxad::ErrorStatus setGeometry(const std::vector<OxGePoint2d>& left, const OxGePoint2d& centre,
                                const std::vector<OxGePoint2d>& right);
  // W: the local vertices of each side (nearest the centre first), the local-to-world
  // matrix and whether the centre is one of the vertices (the origin of the local frame).
  // eInvalidInput for a singular matrix or a line without a leg of some length.
  Oxad::ErrorStatus setLocalGeometry(const OxGeMatrix3d& localToWorld, const std::vector<OxGePoint3d>& left,
                                     const std::vector<OxGePoint3d>& right, bool centreStored);
  // W: a side's width; a negative width returns to the side's length. eInvalidInput for
  // a side that is none.
  Oxad::ErrorStatus setWidth(Side side, double width);
  Oxad::ErrorStatus setName(const std::wstring& name);

  // R (empty, zero or the identity without read access).
  std::wstring getName() const;
  const OxGeMatrix3d& localToWorld() const;
  int vertexCount(Side side) const;
  // The local vertex record; eInvalidIndex outside the side.
  Oxad::ErrorStatus getVertex(Side side, int index, OxGePoint3d& local) const;
  bool isCentreStored() const;
  // The width set for the side, else its length along the line from the centre.
  double width(Side side) const;
  // The polyline from the outermost left vertex to the outermost right vertex in world
  // coordinates: the left vertices from the last, the centre when it is not stored, the
  // right vertices from the first, each with its side tag.
  Oxad::ErrorStatus getPolyline(std::vector<OxGePoint3d>& vertices, std::vector<int>& sideTags) const;
  // The same as a host polyline at elevation 0 (the plan path pipes cross).
  Oxad::ErrorStatus getPlanPath(OxDbPolyline& path) const override;
  // The point query: the offset of the point's nearest point of the line and the unit plan
  // direction of the line there, pointing away from the centre (the left direction at the
  // centre). eInvalidInput without a leg.
  Oxad::ErrorStatus getPointInfo(const OxGePoint3d& point, double& station, OxGeVector3d& direction) const;
  // The offset query: the station of the point query.
  Oxad::ErrorStatus getOffset(const OxGePoint3d& point, double& offset) const;

  // The world plan path of the polyline, stations being offsets (empty without read
  // access or geometry).
  const PnLandPath& path() const { return m_path; }
  int segmentCount() const { return m_path.hasLeg() ? static_cast<int>(m_path.vertices.size()) - 1 : 0; }
  // The offset of a polyline vertex (0 for one out of range).
  double offsetOfVertex(int index) const;
  // The plan box of the vertices at elevation 0; eInvalidExtents without a leg.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;

  std::int16_t objectVersion() const override { return std::max(kGeometryVersion, evCurrentObjectVersion()); }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

private:
  struct Geometry {
    OxGeMatrix3d localToWorld = OxGeMatrix3d::kIdentity;
    std::array<std::vector<OxGePoint3d>, 2> vertices;
    bool centreStored = false;
    std::array<double, 2> widths = {-1.0, -1.0};  // negative: the side's length
  };
  // The world polyline and its plan path; false when it has no leg of some length.
  static bool buildPath(const Geometry& geometry, std::vector<OxGePoint3d>* vertices, std::vector<int>* tags,
                        PnLandPath& path);
  Oxad::ErrorStatus readGeometry(OxDbDwgFiler* filer, Geometry& geometry);

  Geometry m_geometry;
  PnLandPath m_path;
  std::wstring m_name;

public:
  // --- Sections, group and name (filed from kLinksRecordVersion on). ------------------
  // R (empty without read access): the line's name (getName); the name query answers non-zero when
  // `text` is that name (the flag is the land module's, unused here); the group; the
  // value its listing prints (the station along the group's alignment); the sections of
  // the line; the section views showing it.
  std::wstring name() const;
  int checkName(const std::wstring& text, int flag) const;
  OxDbObjectId groupId() const;
  double station() const;
  std::vector<OxDbObjectId> sectionIds() const;
  std::vector<OxDbObjectId> sectionViewIds() const;
  // R: the section query for a source: eOk, and `shown` true when one of the line's
  // sections (erased ones left out) shows the source.
  Oxad::ErrorStatus querySection(const OxDbObjectId& sourceId, bool& shown) const;
  // W.
  Oxad::ErrorStatus setGroupId(const OxDbObjectId& id);
  Oxad::ErrorStatus setStation(double station);
  // A new section of the line joins its sections (once).
  Oxad::ErrorStatus addSectionId(const OxDbObjectId& id);
  Oxad::ErrorStatus addSectionViewId(const OxDbObjectId& id);

private:
  OxDbObjectId m_groupId;
  double m_station = 0.0;
  std::vector<OxDbObjectId> m_sectionIds;
  std::vector<OxDbObjectId> m_sectionViewIds;

public:
  // --- Projection of a point onto the line. ---------------------------------------------
  // R: the nearest point of the line's legs to the point's plan position (at elevation
  // 0), its offset along the line (the station of that point, negative left of the
  // centre) and the unit plan direction of the leg there, from the left end to the right
  // end; `beyond` (when given) tells whether the point lies before the left end or past
  // the right end. eInvalidInput for a line without a leg (outputs untouched).
  Oxad::ErrorStatus projectPoint(const OxGePoint3d& point, OxGePoint3d& projected, double& offset,
                                 OxGeVector3d& direction, bool* beyond = nullptr) const;
};
