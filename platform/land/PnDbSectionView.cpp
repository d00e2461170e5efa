// PnDbSectionView.cpp — runtime class of PnDbSectionView, stored in drawings as "PN_LAND_SECTION_VIEW".
#include "land/PnDbSectionView.h"

#include "ox/OxGeExtents3d.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxGeTol.h"
#include "ox/OxRxClass.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeValueObject.h"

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
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_frame = frame;
  return Oxad::eOk;
}

// --- Section coordinates in the view. ----------------------------------------------------

Oxad::ErrorStatus PnDbSectionView::setStyleId(const OxDbObjectId& styleId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_styleId = styleId;
  return Oxad::eOk;
}

double PnDbSectionView::verticalFactor() const {
  if (assertReadEnabled() != Oxad::eOk) return 1.0;
  OxDbObject* style = nullptr;
  if (m_styleId.isNull() || oxdbOpenObject(style, m_styleId, OxDb::kForRead) != Oxad::eOk)
    return m_frame.verticalExaggeration;
  double factor = m_frame.verticalExaggeration;
  if (const IPnAttributeBin* bin = IPnAttributeBin::of(style); bin != nullptr) {
    PnAttribute attribute(kVerticalFactorAttr);
    if (bin->getAttribute(attribute, nullptr) != 0) {
      if (attribute.hasValueObject()) {
        if (!attribute.valueObject()->getReal(factor)) factor = kUnreadableFactor;
      } else if (attribute.kind() == PnAttribute::eReal) {
        factor = attribute.realValue();
      } else if (PnAttribute::isIntegerKind(attribute.kind())) {
        factor = attribute.intValue();
      } else {
        factor = kUnreadableFactor;
      }
    }
  }
  style->close();
  return factor;
}

OxGePoint3d PnDbSectionView::locationPoint() const {
  return assertReadEnabled() == Oxad::eOk ? m_frame.location : OxGePoint3d::kOrigin;
}

Oxad::ErrorStatus PnDbSectionView::convertToView(double /*station*/, double offset, double elevation, double& x,
                                                 double& y, bool& ok) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const double tol = OxGeContext::gTol.equalPoint();
  if (offset < m_frame.offsetLow - tol || offset > m_frame.offsetHigh + tol) {
    ok = false;
    return Oxad::eOk;
  }
  x = m_frame.location.x + (offset - m_frame.offsetLow);
  y = m_frame.location.y + (elevation - m_frame.elevationLow) * verticalFactor();
  ok = true;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::getGeomExtents(OxGeExtents3d& extents) const {
  if (assertReadEnabled() != Oxad::eOk) return Oxad::eInvalidExtents;
  double factor = verticalFactor();
  if (!(factor > 0.0)) factor = m_frame.verticalExaggeration;
  const OxGePoint3d& low = m_frame.location;
  extents.addPoint(low);
  extents.addPoint(OxGePoint3d(low.x + (m_frame.offsetHigh - m_frame.offsetLow),
                               low.y + (m_frame.elevationHigh - m_frame.elevationLow) * factor, low.z));
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::getSectionEntries(std::vector<SectionEntry>& entries) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  entries = m_sectionEntries;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSectionView::setSectionShown(const OxDbObjectId& sectionId, bool shown) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  for (SectionEntry& entry : m_sectionEntries)
    if (entry.sectionId == sectionId) {
      entry.shown = shown;
      return Oxad::eOk;
    }
  m_sectionEntries.push_back({sectionId, shown});
  return Oxad::eOk;
}
