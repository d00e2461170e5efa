// PnDbSampleLineGroup.cpp — runtime class of PnDbSampleLineGroup, stored in drawings as "PN_LAND_SAMPLE_LINE_GROUP".
#include "land/PnDbSampleLineGroup.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

// Holds a named list of section sources for one alignment, filled by appending and read back by
// position. Each getter checks read access first and answers an empty value or the failed status
// without it; each setter returns the write check's status before it touches a field. A caller
// walks the sources from 0 to sourceCount() - 1.
OX_DEFINE_MEMBERS_EX(PnDbSampleLineGroup, PnDbGeo, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSampleLineGroup::create,
                     L"PN_LAND_SAMPLE_LINE_GROUP", kPnLandAppName)

std::wstring PnDbSampleLineGroup::name() const { return assertReadEnabled() == Oxad::eOk ? m_name : std::wstring(); }

OxDbObjectId PnDbSampleLineGroup::alignmentId() const {
  return assertReadEnabled() == Oxad::eOk ? m_alignmentId : OxDbObjectId();
}

std::uint32_t PnDbSampleLineGroup::sourceCount() const {
  return assertReadEnabled() == Oxad::eOk ? static_cast<std::uint32_t>(m_sources.size()) : 0U;
}

Oxad::ErrorStatus PnDbSampleLineGroup::getSource(std::uint32_t index, PnSectionSourceRecord& record) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // With three sources, indexes 0 to 2 succeed and 3 is refused; `record` is written only on eOk.
  if (index >= m_sources.size()) return Oxad::eInvalidIndex;
  record = m_sources[index];
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSampleLineGroup::setName(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_name = name;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSampleLineGroup::setAlignmentId(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_alignmentId = id;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSampleLineGroup::addSource(const PnSectionSourceRecord& record) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // No duplicate check: a record added twice takes two indexes, and earlier indexes stay valid.
  m_sources.push_back(record);
  return Oxad::eOk;
}
