// PnImpSection.cpp — runtime class and filing of PnImpSection.
#include "land/PnImpSection.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxRxClass.h"

// Copies a section's own fields and files them, each method running its PnImpGeo counterpart first
// and stopping on its error where it checks one. The drawing record is a version number followed
// by two ids, a name and three integers. Writing and reading must keep the same order, since the
// values carry no tags here. In the exchange form the base's result goes to a marker helper along
// with the class name.
OX_DEFINE_MEMBERS(PnImpSection, PnImpGeo)

Oxad::ErrorStatus PnImpSection::copyFrom(const PnImpObj* source) {
  if (const Oxad::ErrorStatus es = PnImpGeo::copyFrom(source); es != Oxad::eOk) return es;
  const PnImpSection* from = cast(source);
  if (from == nullptr) return Oxad::eInvalidInput;
  // The ids are copied as they stand, so the copy refers to the same sample line and source as the
  // original.
  m_sampleLineId = from->m_sampleLineId;
  m_sourceId = from->m_sourceId;
  m_name = from->m_name;
  m_mode = from->m_mode;
  m_rebuildSetting = from->m_rebuildSetting;
  m_rebuildFlag = from->m_rebuildFlag;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpSection::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // The section's version is separate from the `version` argument, which is passed on to the base.
  // Raise it when fields are added, so that older readers refuse the record.
  filer->writeUInt16(kSectionRecordVersion);
  filer->writeSoftPointerId(OxDbSoftPointerId(m_sampleLineId));
  filer->writeSoftPointerId(OxDbSoftPointerId(m_sourceId));
  filer->writeString(m_name);
  filer->writeUInt32(m_mode);
  filer->writeInt32(m_rebuildSetting);
  filer->writeInt32(m_rebuildFlag);
  // The writes are not checked one by one; the filer's status at the end answers for them
  // together.
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpSection::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexInFields(filer, version); es != Oxad::eOk) return es;
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  // With the constant at 1, a record marked 2 is refused before its fields are read, because their
  // layout is unknown here.
  if (recordVersion > kSectionRecordVersion) {
    filer->setError(Oxad::eUnsupportedVersion, L"a section record of version " + std::to_wstring(recordVersion) +
                                                    L" is newer than this reader");
    return filer->filerStatus();
  }
  // The fields are read into locals and assigned only after the last read succeeds. A record that
  // breaks off at the name, say, leaves the section's own members as they were, though the base
  // part has already been read.
  OxDbSoftPointerId sampleLineId;
  OxDbSoftPointerId sourceId;
  std::wstring name;
  std::uint32_t mode = 0;
  std::int32_t setting = 0;
  std::int32_t flag = 0;
  if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&sampleLineId); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&sourceId); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readString(&name); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&mode); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readInt32(&setting); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readInt32(&flag); es != Oxad::eOk) return es;
  m_sampleLineId = sampleLineId;
  m_sourceId = sourceId;
  m_name = std::move(name);
  m_mode = mode;
  m_rebuildSetting = setting;
  m_rebuildFlag = flag;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpSection::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return zexOutMarker(PnImpGeo::zexOutFields(filer, version), filer, L"PnImpSection");
}

Oxad::ErrorStatus PnImpSection::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return zexInMarker(PnImpGeo::zexInFields(filer, version), filer, L"PnImpSection");
}
