// OxDbDxfFiler.h — exchange filing: group codes with typed values and subclass markers.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;

// One exchange item: a group code and its value.
struct OxDbDxfItem {
  using Value = std::variant<std::monostate, bool, std::int16_t, std::int32_t, std::int64_t, double, std::wstring,
                             OxGePoint3d, OxDbHandle, OxDbObjectId>;
  int groupCode = 0;
  Value value;
};

// Group code of subclass markers: each class writes (100, its class name) before
// its own items, and its reader checks the marker with atSubclassData.
inline constexpr int kOxDxfSubclassMarker = 100;

// The items an object writes in order; the reader walks them with readItem or the
// typed reads. The in-memory form is OxDbDxfBagFiler (filer type 3), the text
// form on disk OxDbDxfTextFiler (filer type 0). Like the drawing-file filer, the text
// form refuses a real or point that is not finite (eFilerError), written or read.
class OxDbDxfFiler : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbDxfFiler)
public:
  ~OxDbDxfFiler() override = default;

  virtual OxDb::FilerType filerType() const = 0;
  Oxad::ErrorStatus filerStatus() const { return m_status; }
  const std::wstring& errorMessage() const { return m_message; }
  void setError(Oxad::ErrorStatus status, const std::wstring& message = std::wstring());
  void resetFilerStatus() {
    m_status = Oxad::eOk;
    m_message.clear();
  }
  // Reads again from the first item.
  void reset() {
    resetFilerStatus();
    m_pos = 0;
  }
  OxDbDatabase* database() const { return m_database; }
  void setDatabase(OxDbDatabase* db) { m_database = db; }

  Oxad::ErrorStatus writeItem(int groupCode, OxDbDxfItem::Value value);
  Oxad::ErrorStatus writeString(int groupCode, const std::wstring& v) { return writeItem(groupCode, v); }
  Oxad::ErrorStatus writeBool(int groupCode, bool v) { return writeItem(groupCode, v); }
  Oxad::ErrorStatus writeInt16(int groupCode, std::int16_t v) { return writeItem(groupCode, v); }
  Oxad::ErrorStatus writeInt32(int groupCode, std::int32_t v) { return writeItem(groupCode, v); }
  Oxad::ErrorStatus writeInt64(int groupCode, std::int64_t v) { return writeItem(groupCode, v); }
  Oxad::ErrorStatus writeDouble(int groupCode, double v) { return writeItem(groupCode, v); }
  Oxad::ErrorStatus writePoint3d(int groupCode, const OxGePoint3d& v) { return writeItem(groupCode, v); }
  Oxad::ErrorStatus writeHandle(int groupCode, const OxDbHandle& v) { return writeItem(groupCode, v); }
  Oxad::ErrorStatus writeObjectId(int groupCode, const OxDbObjectId& v) { return writeItem(groupCode, v); }
  Oxad::ErrorStatus writeSubclassMarker(const std::wstring& className) {
    return writeItem(kOxDxfSubclassMarker, className);
  }

  bool atEOF() const { return m_pos >= m_items.size(); }
  // The next item, consumed; eEndOfFile when there is none.
  Oxad::ErrorStatus readItem(OxDbDxfItem* item);
  // Steps back over the item just read.
  void pushBackItem() {
    if (m_pos > 0) --m_pos;
  }
  // True, and the marker consumed, when the next item is (100, className).
  bool atSubclassData(const std::wstring& className);
  // Typed reads of the next item with the group code expected: another code or value
  // type is eBadDxfSequence (the item stays unread).
  Oxad::ErrorStatus readString(int groupCode, std::wstring* v);
  Oxad::ErrorStatus readBool(int groupCode, bool* v);
  Oxad::ErrorStatus readInt16(int groupCode, std::int16_t* v);
  Oxad::ErrorStatus readInt32(int groupCode, std::int32_t* v);
  Oxad::ErrorStatus readInt64(int groupCode, std::int64_t* v);
  Oxad::ErrorStatus readDouble(int groupCode, double* v);
  Oxad::ErrorStatus readPoint3d(int groupCode, OxGePoint3d* v);
  Oxad::ErrorStatus readHandle(int groupCode, OxDbHandle* v);
  // Accepts an id or a handle (the text form holds handles; they are looked up in database()).
  Oxad::ErrorStatus readObjectId(int groupCode, OxDbObjectId* v);

  const std::vector<OxDbDxfItem>& items() const { return m_items; }
  void clear() {
    m_items.clear();
    reset();
  }

protected:
  std::vector<OxDbDxfItem>& mutableItems() { return m_items; }

private:
  template <class T>
  Oxad::ErrorStatus readTyped(int groupCode, T* v);
  // False, with the error recorded, for a non-finite number in a filer of files.
  bool acceptsItem(const OxDbDxfItem::Value& value);

  std::vector<OxDbDxfItem> m_items;
  std::size_t m_pos = 0;
  Oxad::ErrorStatus m_status = Oxad::eOk;
  std::wstring m_message;
  OxDbDatabase* m_database = nullptr;
};
