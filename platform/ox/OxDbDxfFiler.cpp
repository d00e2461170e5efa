// OxDbDxfFiler.cpp — exchange items: writing, reading, subclass markers.
#include "ox/OxDbDxfFiler.h"

#include <cmath>

#include "ox/OxDbDatabase.h"
#include "ox/OxRxClass.h"

// Appends written items to one list and reads them back through a position that moves past an item
// only once it is accepted. The first error sticks: until the status is reset, reads return it and
// leave the caller's variable alone. When the filer type is kFileFiler, a non-finite number is
// refused both on writing and on reading.
OX_DEFINE_MEMBERS(OxDbDxfFiler, OxRxObject)

namespace {

// Whether an item's number or point is finite (items of other types are).
bool finiteItem(const OxDbDxfItem::Value& value) {
  if (const auto* real = std::get_if<double>(&value)) return std::isfinite(*real);
  if (const auto* point = std::get_if<OxGePoint3d>(&value))
    return std::isfinite(point->x) && std::isfinite(point->y) && std::isfinite(point->z);
  return true;
}

}  // namespace

// The type of filer decides only for non-finite values: a point with one infinite coordinate is
// refused whole by a file filer and passed by an in-memory one.
bool OxDbDxfFiler::acceptsItem(const OxDbDxfItem::Value& value) {
  if (finiteItem(value) || filerType() != OxDb::kFileFiler) return true;
  setError(Oxad::eFilerError, L"an exchange item whose number is not finite");
  return false;
}

void OxDbDxfFiler::setError(Oxad::ErrorStatus status, const std::wstring& message) {
  if (m_status != Oxad::eOk || status == Oxad::eOk) return;
  m_status = status;
  m_message = message;
}

Oxad::ErrorStatus OxDbDxfFiler::writeItem(int groupCode, OxDbDxfItem::Value value) {
  if (!acceptsItem(value)) return m_status;
  m_items.push_back(OxDbDxfItem{groupCode, std::move(value)});
  return m_status;
}

Oxad::ErrorStatus OxDbDxfFiler::readItem(OxDbDxfItem* item) {
  if (m_status != Oxad::eOk) return m_status;
  if (atEOF()) {
    setError(Oxad::eEndOfFile, L"no exchange item left");
    return m_status;
  }
  // Items placed through mutableItems never went through writeItem, so the value is checked again
  // here. A refused item stays unread.
  if (!acceptsItem(m_items[m_pos].value)) return m_status;
  if (item) *item = m_items[m_pos];
  ++m_pos;
  return m_status;
}

// A mismatch records no error and leaves the position alone, so a reader can test for a marker and
// go on with the same item.
bool OxDbDxfFiler::atSubclassData(const std::wstring& className) {
  if (m_status != Oxad::eOk || atEOF()) return false;
  const OxDbDxfItem& next = m_items[m_pos];
  const auto* name = std::get_if<std::wstring>(&next.value);
  if (next.groupCode != kOxDxfSubclassMarker || name == nullptr || *name != className) return false;
  ++m_pos;
  return true;
}

template <class T>
Oxad::ErrorStatus OxDbDxfFiler::readTyped(int groupCode, T* v) {
  if (m_status != Oxad::eOk) return m_status;
  if (atEOF()) {
    setError(Oxad::eEndOfFile, L"no exchange item left");
    return m_status;
  }
  const OxDbDxfItem& next = m_items[m_pos];
  // get_if wants the exact stored type: an item holding an std::int16_t is not widened for
  // readInt32 but ends in eBadDxfSequence.
  const T* value = std::get_if<T>(&next.value);
  if (next.groupCode != groupCode || value == nullptr) {
    setError(Oxad::eBadDxfSequence, L"group code " + std::to_wstring(next.groupCode) + L" where " +
                                        std::to_wstring(groupCode) + L" was expected");
    return m_status;
  }
  if (!acceptsItem(next.value)) return m_status;
  if (v) *v = *value;
  ++m_pos;
  return m_status;
}

Oxad::ErrorStatus OxDbDxfFiler::readString(int code, std::wstring* v) { return readTyped(code, v); }
Oxad::ErrorStatus OxDbDxfFiler::readBool(int code, bool* v) { return readTyped(code, v); }
Oxad::ErrorStatus OxDbDxfFiler::readInt16(int code, std::int16_t* v) { return readTyped(code, v); }
Oxad::ErrorStatus OxDbDxfFiler::readInt32(int code, std::int32_t* v) { return readTyped(code, v); }
Oxad::ErrorStatus OxDbDxfFiler::readInt64(int code, std::int64_t* v) { return readTyped(code, v); }
Oxad::ErrorStatus OxDbDxfFiler::readDouble(int code, double* v) { return readTyped(code, v); }
Oxad::ErrorStatus OxDbDxfFiler::readPoint3d(int code, OxGePoint3d* v) { return readTyped(code, v); }
Oxad::ErrorStatus OxDbDxfFiler::readHandle(int code, OxDbHandle* v) { return readTyped(code, v); }

Oxad::ErrorStatus OxDbDxfFiler::readObjectId(int groupCode, OxDbObjectId* v) {
  // Handles are looked for first, because asking readTyped for an id here would record an
  // eBadDxfSequence that sticks.
  if (m_status == Oxad::eOk && !atEOF() && std::holds_alternative<OxDbHandle>(m_items[m_pos].value)) {
    OxDbHandle handle;
    if (readTyped(groupCode, &handle) != Oxad::eOk) return m_status;
    OxDbObjectId id;
    // A null handle, or a filer with no database, gives a default id and no error.
    if (m_database != nullptr && !handle.isNull()) m_database->getOxDbObjectId(id, false, handle);
    if (v) *v = id;
    return m_status;
  }
  return readTyped(groupCode, v);
}
