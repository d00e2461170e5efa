// EvHatchComponent.cpp — copying and filing of hatch components.
#include "ev/EvHatchComponent.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

// Files a hatch component as six items and reads them back in the same order. Copying replaces the
// whole object and then restores the owner, and reading ends in that same copy, so neither moves a
// component to another style.
void EvHatchComponent::copyFrom(const EvHatchComponent& other) {
  const OxDbObjectId owner = m_ownerId;
  *this = other;
  m_ownerId = owner;
}

Oxad::ErrorStatus EvHatchComponent::dwgOutFields(OxDbDwgFiler* filer) const {
  filer->writeInt32(m_patternType);
  filer->writeDouble(m_angle);
  filer->writeDouble(m_scale);
  filer->writeDouble(m_spacing);
  filer->writeHardPointerId(m_layerId);
  filer->writeHardPointerId(m_linetypeId);
  return filer->filerStatus();
}

Oxad::ErrorStatus EvHatchComponent::dwgInFields(OxDbDwgFiler* filer) {
  EvHatchComponent read;
  OxDbHardPointerId layer;
  OxDbHardPointerId linetype;
  filer->readInt32(&read.m_patternType);
  filer->readDouble(&read.m_angle);
  filer->readDouble(&read.m_scale);
  filer->readDouble(&read.m_spacing);
  filer->readHardPointerId(&layer);
  filer->readHardPointerId(&linetype);
  // The status is checked once, after the last read; on an error the values in the scratch
  // component are dropped and this one is unchanged.
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  read.m_layerId = layer;
  read.m_linetypeId = linetype;
  copyFrom(read);
  return Oxad::eOk;
}

std::size_t EvHatchComponent::minRecordBytes() {
  // One integer, three doubles and two ids, matching dwgOutFields.
  return oxdbMinItemBytes(OxDbItem::kInt32) + 3 * oxdbMinItemBytes(OxDbItem::kDouble) +
         2 * oxdbMinItemBytes(OxDbItem::kHardPointerId);
}
