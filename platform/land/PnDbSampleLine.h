// PnDbSampleLine.h — the land module's sample line: the plan line a section view cuts along.
#pragma once
#include <string>
#include <vector>

#include "ev/PnDbGeo.h"
#include "land/PnLandPath.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"

// A plan polyline of vertices left and right of its centre point. Offsets are signed plan
// distances along the line from the centre: negative on the left part, positive on the
// right. Kept in memory only (a drawing file keeps the object without its geometry), as
// the other land stand-ins.
class PnDbSampleLine : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbSampleLine)
public:
  static OxRxObject* create() { return new PnDbSampleLine; }
  ~PnDbSampleLine() override = default;

  // W: the vertices left of the centre (nearest first), the centre and the vertices right
  // of it (nearest first). eInvalidInput when the line has no leg of some length.
  Oxad::ErrorStatus setGeometry(const std::vector<OxGePoint2d>& left, const OxGePoint2d& centre,
                                const std::vector<OxGePoint2d>& right);
  // R (empty without read access): the vertices from the left end to the right end, the
  // centre among them; their stations are offsets.
  const PnLandPath& path() const { return m_path; }
  int segmentCount() const { return m_path.hasLeg() ? static_cast<int>(m_path.vertices.size()) - 1 : 0; }
  // The offset of a vertex (0 for one out of range).
  double offsetOfVertex(int index) const;
  // The plan box of the vertices at elevation 0; eInvalidExtents without a leg.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;

private:
  PnLandPath m_path;

public:
  // --- Sections, group and name (in memory only). -------------------------------------
  // R (empty without read access): the line's name; the name query answers non-zero when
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
  Oxad::ErrorStatus setName(const std::wstring& name);
  Oxad::ErrorStatus setGroupId(const OxDbObjectId& id);
  Oxad::ErrorStatus setStation(double station);
  // A new section of the line joins its sections (once).
  Oxad::ErrorStatus addSectionId(const OxDbObjectId& id);
  Oxad::ErrorStatus addSectionViewId(const OxDbObjectId& id);

private:
  std::wstring m_name;
  OxDbObjectId m_groupId;
  double m_station = 0.0;
  std::vector<OxDbObjectId> m_sectionIds;
  std::vector<OxDbObjectId> m_sectionViewIds;
};
