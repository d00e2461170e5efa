// PnDbSectionView.cpp — runtime class of PnDbSectionView, stored in drawings as "PN_LAND_SECTION_VIEW".
#include "land/PnDbSectionView.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbSectionView, PnDbGeo, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSectionView::create,
                     L"PN_LAND_SECTION_VIEW", kPnLandAppName)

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
