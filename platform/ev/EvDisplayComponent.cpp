// EvDisplayComponent.cpp — copying and filing of display components.
#include "ev/EvDisplayComponent.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

// Files a component as eight items and reads them back in the same order, so a change to one side
// needs the same change on the other. Reading and copying both end in copyFrom, which keeps the
// owner.
EvDisplayComponent::EvDisplayComponent() { m_color.setColorIndex(kDefaultColorIndex); }

void EvDisplayComponent::copyFrom(const EvDisplayComponent& other) {
  // The assignment overwrites the owner too, so it is saved first and put back afterwards.
  const OxDbObjectId owner = m_ownerId;
  *this = other;
  m_ownerId = owner;
}

Oxad::ErrorStatus EvDisplayComponent::dwgOutFields(OxDbDwgFiler* filer) const {
  filer->writeBool(m_visible);
  filer->writeHardPointerId(m_layerId);
  filer->writeInt16(m_color.colorIndex());
  filer->writeHardPointerId(m_linetypeId);
  filer->writeDouble(m_linetypeScale);
  filer->writeInt32(m_lineweight);
  filer->writeInt32(m_plotStyleType);
  filer->writeHardPointerId(m_plotStyleId);
  return filer->filerStatus();
}

Oxad::ErrorStatus EvDisplayComponent::dwgInFields(OxDbDwgFiler* filer) {
  // Values are read into a scratch component, so a filer error part-way leaves this one as it was.
  EvDisplayComponent read;
  std::int16_t color = 0;
  OxDbHardPointerId layer;
  OxDbHardPointerId linetype;
  OxDbHardPointerId plotStyle;
  filer->readBool(&read.m_visible);
  filer->readHardPointerId(&layer);
  filer->readInt16(&color);
  filer->readHardPointerId(&linetype);
  filer->readDouble(&read.m_linetypeScale);
  filer->readInt32(&read.m_lineweight);
  filer->readInt32(&read.m_plotStyleType);
  filer->readHardPointerId(&plotStyle);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  read.m_color.setColorIndex(color);
  read.m_layerId = layer;
  read.m_linetypeId = linetype;
  read.m_plotStyleId = plotStyle;
  copyFrom(read);
  return Oxad::eOk;
}

std::size_t EvDisplayComponent::minRecordBytes() {
  // Counts what dwgOutFields writes: one flag, three ids, one 16-bit integer, one double and two
  // 32-bit integers.
  return oxdbMinItemBytes(OxDbItem::kBool) + 3 * oxdbMinItemBytes(OxDbItem::kHardPointerId) +
         oxdbMinItemBytes(OxDbItem::kInt16) + oxdbMinItemBytes(OxDbItem::kDouble) +
         2 * oxdbMinItemBytes(OxDbItem::kInt32);
}
