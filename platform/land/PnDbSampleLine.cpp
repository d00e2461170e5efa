// PnDbSampleLine.cpp — runtime class of PnDbSampleLine, stored in drawings as "PN_LAND_SAMPLE_LINE".
#include "land/PnDbSampleLine.h"

#include <algorithm>

#include "land/PnDbSection.h"
#include "land/PnLandModuleLoad.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeTol.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbSampleLine, PnDbGeo, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSampleLine::create,
                     L"PN_LAND_SAMPLE_LINE", kPnLandAppName)

Oxad::ErrorStatus PnDbSampleLine::setGeometry(const std::vector<OxGePoint2d>& left, const OxGePoint2d& centre,
                                              const std::vector<OxGePoint2d>& right) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnLandPath path;
  path.vertices.assign(left.rbegin(), left.rend());
  path.vertices.push_back(centre);
  path.vertices.insert(path.vertices.end(), right.begin(), right.end());
  if (path.length() <= OxGeContext::gTol.equalPoint()) return Oxad::eInvalidInput;
  // The first vertex lies as far before the centre as the left legs are long.
  double leftLength = 0.0;
  for (std::size_t i = 0; i < left.size(); ++i)
    leftLength += path.vertices[i].distanceTo(path.vertices[i + 1]);
  path.startStation = -leftLength;
  m_path = std::move(path);
  return Oxad::eOk;
}

double PnDbSampleLine::offsetOfVertex(int index) const {
  if (assertReadEnabled() != Oxad::eOk || index < 0 || index >= static_cast<int>(m_path.vertices.size())) return 0.0;
  double offset = m_path.startStation;
  for (int i = 0; i < index; ++i) offset += m_path.vertices[i].distanceTo(m_path.vertices[i + 1]);
  return offset;
}

Oxad::ErrorStatus PnDbSampleLine::getGeomExtents(OxGeExtents3d& extents) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (!m_path.hasLeg()) return Oxad::eInvalidExtents;
  OxGeExtents3d box;
  for (const OxGePoint2d& p : m_path.vertices) box.addPoint({p.x, p.y, 0.0});
  extents = box;
  return Oxad::eOk;
}

// --- Sections, group and name ------------------------------------------------------------

std::wstring PnDbSampleLine::name() const { return assertReadEnabled() == Oxad::eOk ? m_name : std::wstring(); }

int PnDbSampleLine::checkName(const std::wstring& text, int) const {
  return assertReadEnabled() == Oxad::eOk && text == m_name ? 1 : 0;
}

OxDbObjectId PnDbSampleLine::groupId() const { return assertReadEnabled() == Oxad::eOk ? m_groupId : OxDbObjectId(); }

double PnDbSampleLine::station() const { return assertReadEnabled() == Oxad::eOk ? m_station : 0.0; }

std::vector<OxDbObjectId> PnDbSampleLine::sectionIds() const {
  return assertReadEnabled() == Oxad::eOk ? m_sectionIds : std::vector<OxDbObjectId>();
}

std::vector<OxDbObjectId> PnDbSampleLine::sectionViewIds() const {
  return assertReadEnabled() == Oxad::eOk ? m_sectionViewIds : std::vector<OxDbObjectId>();
}

Oxad::ErrorStatus PnDbSampleLine::querySection(const OxDbObjectId& sourceId, bool& shown) const {
  shown = false;
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  for (const OxDbObjectId& id : m_sectionIds) {
    PnDbSection* section = nullptr;
    if (oxdbOpenObject(section, id, OxDb::kForRead) != Oxad::eOk) continue;
    shown = section->sourceId() == sourceId;
    section->close();
    if (shown) break;
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSampleLine::setName(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_name = name;
  return Oxad::eOk;
}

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

Oxad::ErrorStatus PnDbSampleLine::addSectionId(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (std::find(m_sectionIds.begin(), m_sectionIds.end(), id) == m_sectionIds.end()) m_sectionIds.push_back(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSampleLine::addSectionViewId(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (std::find(m_sectionViewIds.begin(), m_sectionViewIds.end(), id) == m_sectionViewIds.end())
    m_sectionViewIds.push_back(id);
  return Oxad::eOk;
}
