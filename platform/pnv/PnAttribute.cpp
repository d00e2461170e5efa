// PnAttribute.cpp — attribute values: kinds, comparison and conversion from text.
#include "pnv/PnAttribute.h"

#include <cerrno>
#include <climits>
#include <cwchar>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "pnv/PnAttributeValueObject.h"
#include "win/WinNoCase.h"

// Holds one value in slots chosen by its kind, and compares, parses and files it. Comparing,
// parsing and filing ask kind() first, which prefers the own kind set here over the one in the
// id's bits, so an attribute made here must still be given its id. The filing pair shares one
// layout: a fixed part from the id to the text, then coordinates, a reference path or group
// members if the kind has them. Reading must follow the same order as writing, and minRecordBytes
// must count the same fixed part.
PnAttribute PnAttribute::forKind(std::uint32_t kind) {
  PnAttribute attribute;
  attribute.m_ownKind = kind;
  attribute.m_hasOwnKind = true;
  return attribute;
}

bool PnAttribute::computeRealIntoCache() {
  // A local takes the result, so an object that gives none cannot disturb the cached real.
  double value = 0.0;
  if (m_valueObject == nullptr || !m_valueObject->getReal(value)) return false;
  m_realCache = value;
  return true;
}

// No database is stored with the value: it is taken from the object id at each call, and
// setReferenceValue keeps only the id and the path.
PnvObjectReference PnAttribute::referenceValue() const {
  return PnvObjectReference(m_objectId, m_referencePath, m_objectId.database());
}

void PnAttribute::setReferenceValue(const PnvObjectReference& reference) {
  m_objectId = reference.id();
  m_referencePath = reference.path();
}

bool PnAttribute::isIntegerKind(std::uint32_t kind) {
  return kind == eInteger || kind == eBoolean || kind == eIntegerCode || kind == eEnumeration;
}

// The external reference kinds (0x1A to 0x1D) are not counted here although they use the id slot
// too, so PnAttributeBin's reference queries and the dependency tracking pass over them.
bool PnAttribute::isObjectIdKind(std::uint32_t kind) {
  return kind == eObjectReference || kind == eStyleReference || kind == eObjectId || kind == eObjectReference2 ||
         kind == eObject;
}

// The id and the own kind stay, so kind() answers the same afterwards. Other attributes sharing
// the value object keep it alive.
void PnAttribute::freeContents() {
  m_word = 0;
  m_real = 0.0;
  m_realCache = 0.0;
  m_objectId.setNull();
  m_referencePath.clear();
  m_text.clear();
  m_idList.clear();
  m_valueObject.reset();
}

bool PnAttribute::hasSameValue(const PnAttribute& other) const {
  const std::uint32_t k = kind();
  if (k != other.kind()) return false;
  // Identity decides here: two objects that would compute the same real still differ, and so does
  // an object against a plain value.
  if (hasValueObject() || other.hasValueObject()) return m_valueObject == other.m_valueObject;
  if (k == eReal) return m_real == other.m_real;
  // Must come before the integer test, which also accepts booleans: words 1 and 5 are both true
  // and so the same here, but would differ as integers.
  if (k == eBoolean) return boolValue() == other.boolValue();
  if (isIntegerKind(k)) return intValue() == other.intValue();
  if (isObjectIdKind(k)) return m_objectId == other.m_objectId;
  if (isReferenceKind(k)) return m_objectId == other.m_objectId && m_referencePath == other.m_referencePath;
  if (isTextKind(k)) return m_text == other.m_text;
  if (k == eIdList) return m_idList == other.m_idList;
  return m_word == other.m_word && m_real == other.m_real && m_objectId == other.m_objectId && m_text == other.m_text;
}

bool PnAttribute::setFromText(const EvRmCString& text) {
  const std::uint32_t k = kind();
  if (isTextKind(k)) {
    m_text = text;
    return true;
  }
  if (k == eBoolean) {
    const bool isTrue = text == L"1" || WinNoCase::equals(text, L"true");
    if (!isTrue && text != L"0" && !WinNoCase::equals(text, L"false")) return false;
    setBoolValue(isTrue);
    return true;
  }
  // The number parsers would stop at once on an empty text, with `end` on the terminator, and it
  // would pass as 0.
  if (text.isEmpty()) return false;
  wchar_t* end = nullptr;
  // The parsers set errno on a range error but do not clear it on success, so an old error would
  // refuse a good number.
  errno = 0;
  if (isIntegerKind(k)) {
    const long value = std::wcstol(text.c_str(), &end, 10);
    // The whole text must be used up: "12" gives 12, while "12 mm" stops at the space and is
    // refused. The limits matter where long has 64 bits: 2147483648 parses there without an error
    // but does not fit the 32-bit value.
    if (errno != 0 || *end != L'\0' || value < INT_MIN || value > INT_MAX) return false;
    setIntValue(static_cast<std::int32_t>(value));
    return true;
  }
  if (k == eReal) {
    const double value = std::wcstod(text.c_str(), &end);
    // A number too large for a double, such as 1e400, is reported through errno and refused rather
    // than stored as infinity.
    if (errno != 0 || *end != L'\0') return false;
    setRealValue(value);
    return true;
  }
  return false;
}

Oxad::ErrorStatus PnAttribute::dwgOutFields(OxDbDwgFiler* filer) const {
  filer->writeUInt32(m_id);
  filer->writeBool(m_hasOwnKind);
  filer->writeUInt32(m_ownKind);
  filer->writeInt64(m_word);
  filer->writeDouble(m_real);
  filer->writeSoftPointerId(m_objectId);
  const Oxad::ErrorStatus es = filer->writeString(m_text);
  if (isPointKind(kind())) return filer->writePoint3d(m_point);
  if (isReferenceKind(kind())) {
    // The path's length goes first because the reader has no other way to know where the path
    // ends.
    filer->writeUInt32(static_cast<std::uint32_t>(m_referencePath.size()));
    for (const OxDbObjectId& entry : m_referencePath) filer->writeSoftPointerId(entry);
    return filer->filerStatus();
  }
  if (kind() != eGroup) return es;
  filer->writeUInt32(static_cast<std::uint32_t>(m_members.size()));
  for (const PnAttribute& member : m_members)
    if (const Oxad::ErrorStatus memberStatus = member.dwgOutFields(filer); memberStatus != Oxad::eOk) return memberStatus;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnAttribute::dwgInFields(OxDbDwgFiler* filer) { return readFields(filer, 0); }

Oxad::ErrorStatus PnAttribute::readFields(OxDbDwgFiler* filer, int depth) {
  // Everything is read into a local that replaces this attribute only at the end, so a failed read
  // leaves the old value whole.
  PnAttribute read;
  OxDbSoftPointerId objectId;
  std::wstring text;
  filer->readUInt32(&read.m_id);
  filer->readBool(&read.m_hasOwnKind);
  filer->readUInt32(&read.m_ownKind);
  filer->readInt64(&read.m_word);
  filer->readDouble(&read.m_real);
  filer->readSoftPointerId(&objectId);
  if (const Oxad::ErrorStatus es = filer->readString(&text); es != Oxad::eOk) return es;
  read.m_objectId = objectId;
  read.m_text = std::move(text);
  // The kind is known only now that the id, the flag and the own kind are read; it decides which
  // parts follow.
  if (isPointKind(read.kind()))
    if (const Oxad::ErrorStatus es = filer->readPoint3d(&read.m_point); es != Oxad::eOk) return es;
  if (isReferenceKind(read.kind())) {
    std::uint32_t count = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
    if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kSoftPointerId))) return filer->filerStatus();
    for (std::uint32_t i = 0; i < count; ++i) {
      OxDbSoftPointerId entry;
      if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&entry); es != Oxad::eOk) return es;
      read.m_referencePath.push_back(entry);
    }
  }
  if (read.kind() == eGroup) {
    // Groups hold values, and groups of values: deeper nesting is no record of ours.
    if (depth >= kMaxGroupDepth) {
      // With a limit of 2, a group at depth 0 and a group inside it at depth 1 are read; a group
      // at depth 2 ends the read with an error.
      filer->setError(Oxad::eFilerError, L"attribute groups nested too deeply");
      return filer->filerStatus();
    }
    std::uint32_t count = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
    if (!oxdbCheckCount(filer, count, minRecordBytes())) return filer->filerStatus();
    // This allocates all members at once, so the count has to be checked against the data left
    // before it.
    read.m_members.resize(count);
    for (PnAttribute& member : read.m_members)
      if (const Oxad::ErrorStatus es = member.readFields(filer, depth + 1); es != Oxad::eOk) return es;
  }
  *this = std::move(read);
  return Oxad::eOk;
}

// Adds up the fixed part that dwgOutFields writes for every kind; the two 32-bit items are the id
// and the own kind. Parts that depend on the kind stay out, since a minimum set too high would
// refuse good records.
std::size_t PnAttribute::minRecordBytes() {
  return 2 * oxdbMinItemBytes(OxDbItem::kUInt32) + oxdbMinItemBytes(OxDbItem::kBool) +
         oxdbMinItemBytes(OxDbItem::kInt64) + oxdbMinItemBytes(OxDbItem::kDouble) +
         oxdbMinItemBytes(OxDbItem::kSoftPointerId) + oxdbMinItemBytes(OxDbItem::kString);
}
