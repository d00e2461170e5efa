// PnImpFeatureLabel.cpp — runtime class of PnImpFeatureLabel and its copy.
#include "land/PnImpFeatureLabel.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpFeatureLabel, PnImpGeo)

Oxad::ErrorStatus PnImpFeatureLabel::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpGeo::copyFrom(source);
  if (const auto* label = dynamic_cast<const PnImpFeatureLabel*>(source)) m_placement = label->m_placement;
  return es;
}

namespace {

constexpr std::uint16_t kPlacementRecordVersion = 1;

}  // namespace

Oxad::ErrorStatus PnImpFeatureLabel::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeUInt16(kPlacementRecordVersion);
  filer->writeSoftPointerId(m_placement.featureId);
  filer->writeHardPointerId(m_placement.styleId);
  filer->writeSoftPointerId(m_placement.referenceAlignmentId);
  filer->writePoint3d(m_placement.anchorLocation);
  filer->writeDouble(m_placement.anchorValue);
  filer->writeVector3d(m_placement.offset);
  filer->writeBool(m_placement.dragged);
  filer->writePoint3d(m_placement.draggedLocation);
  filer->writeSoftPointerId(m_placement.draggedTarget);
  filer->writeBool(m_placement.legacyOption);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpFeatureLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpGeo::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (filer->bytesLeft() == 0) {
    m_placement = PnFeatureLabelPlacement();
    return filer->filerStatus();
  }
  std::uint16_t recordVersion = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt16(&recordVersion); es != Oxad::eOk) return es;
  if (recordVersion > kPlacementRecordVersion) {
    filer->setError(Oxad::eUnsupportedVersion, L"a label placement of version " + std::to_wstring(recordVersion) +
                                                    L" is newer than this reader");
    return filer->filerStatus();
  }
  // Read into a copy so that a damaged record leaves the label as it was.
  PnFeatureLabelPlacement read;
  OxDbSoftPointerId feature, alignment, target;
  OxDbHardPointerId style;
  filer->readSoftPointerId(&feature);
  filer->readHardPointerId(&style);
  filer->readSoftPointerId(&alignment);
  filer->readPoint3d(&read.anchorLocation);
  filer->readDouble(&read.anchorValue);
  filer->readVector3d(&read.offset);
  filer->readBool(&read.dragged);
  filer->readPoint3d(&read.draggedLocation);
  filer->readSoftPointerId(&target);
  if (const Oxad::ErrorStatus es = filer->readBool(&read.legacyOption); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;
  read.featureId = feature;
  read.styleId = style;
  read.referenceAlignmentId = alignment;
  read.draggedTarget = target;
  m_placement = read;
  return Oxad::eOk;
}
