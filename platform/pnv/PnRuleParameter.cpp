// PnRuleParameter.cpp — comparison and filing of one rule parameter.
#include "pnv/PnRuleParameter.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

// Compares one rule parameter with another and files it to and from a drawing record. Writing and
// reading take the same fields in the same order, with the choices last behind their count, so a
// field added on one side has to be added on the other and in minRecordBytes. The kind takes part
// in the comparison but not in the record, so reading leaves m_kind as it was.
bool PnRuleParameter::operator==(const PnRuleParameter& other) const {
  return m_key == other.m_key && m_kind == other.m_kind && m_displayName == other.m_displayName &&
         m_description == other.m_description && m_category == other.m_category && m_integer == other.m_integer &&
         m_real == other.m_real && m_text == other.m_text && m_point.x == other.m_point.x &&
         m_point.y == other.m_point.y && m_point.z == other.m_point.z && m_typeInfo == other.m_typeInfo &&
         m_rangeType == other.m_rangeType && m_enumeration == other.m_enumeration;
}

namespace {

// One choice is filed as two strings and one 32-bit integer; the sum has to follow the loop in
// dwgOutFields.
std::size_t minEnumEntryBytes() {
  return 2 * oxdbMinItemBytes(OxDbItem::kString) + oxdbMinItemBytes(OxDbItem::kInt32);
}

}  // namespace

Oxad::ErrorStatus PnRuleParameter::dwgOutFields(OxDbDwgFiler* filer) const {
  filer->writeString(m_key);
  filer->writeString(m_displayName);
  filer->writeString(m_description);
  filer->writeInt32(m_category);
  filer->writeInt64(m_integer);
  filer->writeDouble(m_real);
  filer->writeString(m_text);
  filer->writePoint3d(m_point);
  filer->writeInt32(m_typeInfo);
  filer->writeInt32(m_rangeType);
  filer->writeUInt32(static_cast<std::uint32_t>(m_enumeration.size()));
  for (const EnumEntry& entry : m_enumeration) {
    filer->writeString(entry.name);
    filer->writeString(entry.displayName);
    filer->writeInt32(entry.value);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnRuleParameter::dwgInFields(OxDbDwgFiler* filer) {
  filer->readString(&m_key);
  filer->readString(&m_displayName);
  filer->readString(&m_description);
  // The member is a plain int, so the filed 32-bit value goes through a local of the filer's type.
  std::int32_t category = 0;
  filer->readInt32(&category);
  m_category = category;
  filer->readInt64(&m_integer);
  filer->readDouble(&m_real);
  filer->readString(&m_text);
  filer->readPoint3d(&m_point);
  filer->readInt32(&m_typeInfo);
  filer->readInt32(&m_rangeType);
  std::uint32_t count = 0;
  // The status is looked at here because the count decides how much is allocated and read next.
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, count, minEnumEntryBytes())) return filer->filerStatus();
  // The choices are read into a local list, so m_enumeration keeps its old choices unless every
  // entry was read.
  std::vector<EnumEntry> entries(count);
  for (EnumEntry& entry : entries) {
    filer->readString(&entry.name);
    filer->readString(&entry.displayName);
    filer->readInt32(&entry.value);
  }
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;
  m_enumeration = std::move(entries);
  return Oxad::eOk;
}

// The four strings are key, display name, description and text; the single integer is the
// category, the pair type info and range type. The last term is the choice count, as an empty list
// files nothing more.
std::size_t PnRuleParameter::minRecordBytes() {
  return 4 * oxdbMinItemBytes(OxDbItem::kString) + oxdbMinItemBytes(OxDbItem::kInt32) +
         oxdbMinItemBytes(OxDbItem::kInt64) + oxdbMinItemBytes(OxDbItem::kDouble) +
         oxdbMinItemBytes(OxDbItem::kPoint3d) + 2 * oxdbMinItemBytes(OxDbItem::kInt32) +
         oxdbMinItemBytes(OxDbItem::kUInt32);
}
