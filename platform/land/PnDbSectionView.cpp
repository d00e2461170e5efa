// PnDbSectionView.cpp — runtime class of PnDbSectionView, stored in drawings as "PN_LAND_SECTION_VIEW".
#include "land/PnDbSectionView.h"

#include <string>

#include "land/PnLandModuleLoad.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbSectionView, PnDbGeo, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSectionView::create,
                     L"PN_LAND_SECTION_VIEW", kPnLandAppName)

Oxad::ErrorStatus PnDbSectionView::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbGeo::dwgOutFields(filer); es != Oxad::eOk) return es;
  if (filer->objectVersion() < kFieldsVersion) return filer->filerStatus();
  filer->writeUInt16(kRecordVersion);
  filer->writeHardPointerId(m_sampleLineId);
  return m_frame.dwgOutFields(filer);
}

Oxad::ErrorStatus PnDbSectionView::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbGeo::dwgInFields(filer); es != Oxad::eOk) return es;
  // The record replaces the fields (undo restores them this way); older records have none.
  m_sampleLineId = OxDbObjectId();
  m_frame = PnLandSectionViewFrame();
  if (filer->objectVersion() < kFieldsVersion) return filer->filerStatus();
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  if (recordVersion > kRecordVersion) {
    filer->setError(Oxad::eUnsupportedVersion, L"a section view record of version " + std::to_wstring(recordVersion) +
                                                    L" is newer than this reader");
    return filer->filerStatus();
  }
  OxDbHardPointerId sampleLineId;
  if (const Oxad::ErrorStatus es = filer->readHardPointerId(&sampleLineId); es != Oxad::eOk) return es;
  m_sampleLineId = sampleLineId;
  return m_frame.dwgInFields(filer);
}

Oxad::ErrorStatus PnDbSectionView::addPartId(const OxDbObjectId& projectionPartId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewParts.add(projectionPartId);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::removePartId(const OxDbObjectId& projectionPartId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewParts.remove(projectionPartId);
  return Oxad::eOk;
}

PnLandViewPartEntry* PnDbSectionView::obtainPartEntry(const OxDbObjectId& projectionPartId) {
  if (assertWriteEnabled() != Oxad::eOk) return nullptr;
  return &m_viewParts.obtainEntry(projectionPartId);
}

Oxad::ErrorStatus PnDbSectionView::attachNetworkParts(const std::vector<OxDbObjectId>& projectionPartIds) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewParts.attach(projectionPartIds);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::notifyChanged() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewParts.recordChange();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::getPartIds(std::vector<OxDbObjectId>& ids) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  ids = m_viewParts.ids();
  return Oxad::eOk;
}

PnLandSectionViewFrame PnDbSectionView::frame() const {
  if (assertReadEnabled() != Oxad::eOk) return {};
  PnLandSectionViewFrame frame = m_frame;
  frame.viewId = objectId();
  return frame;
}

Oxad::ErrorStatus PnDbSectionView::setSampleLine(const OxDbObjectId& sampleLineId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_sampleLineId = sampleLineId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::setFrame(const PnLandSectionViewFrame& frame) {
  if (!frame.isValid()) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_frame = frame;
  return Oxad::eOk;
}
