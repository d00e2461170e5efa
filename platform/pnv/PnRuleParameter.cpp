// PnRuleParameter.cpp — comparison and filing of one rule parameter.
#include "pnv/PnRuleParameter.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

bool PnRuleParameter::operator==(const PnRuleParameter& other) const {
  return m_key == other.m_key && m_kind == other.m_kind && m_displayName == other.m_displayName &&
         m_description == other.m_description && m_category == other.m_category && m_integer == other.m_integer &&
         m_real == other.m_real && m_text == other.m_text && m_point.x == other.m_point.x &&
         m_point.y == other.m_point.y && m_point.z == other.m_point.z;
}

Oxad::ErrorStatus PnRuleParameter::dwgOutFields(OxDbDwgFiler* filer) const {
  filer->writeString(m_key);
  filer->writeString(m_displayName);
  filer->writeString(m_description);
  filer->writeInt32(m_category);
  filer->writeInt64(m_integer);
  filer->writeDouble(m_real);
  filer->writeString(m_text);
  return filer->writePoint3d(m_point);
}

Oxad::ErrorStatus PnRuleParameter::dwgInFields(OxDbDwgFiler* filer) {
  filer->readString(&m_key);
  filer->readString(&m_displayName);
  filer->readString(&m_description);
  std::int32_t category = 0;
  filer->readInt32(&category);
  m_category = category;
  filer->readInt64(&m_integer);
  filer->readDouble(&m_real);
  filer->readString(&m_text);
  return filer->readPoint3d(&m_point);
}

std::size_t PnRuleParameter::minRecordBytes() {
  return 4 * oxdbMinItemBytes(OxDbItem::kString) + oxdbMinItemBytes(OxDbItem::kInt32) +
         oxdbMinItemBytes(OxDbItem::kInt64) + oxdbMinItemBytes(OxDbItem::kDouble) +
         oxdbMinItemBytes(OxDbItem::kPoint3d);
}
