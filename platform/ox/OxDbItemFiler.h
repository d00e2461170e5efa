// OxDbItemFiler.h — the tagged item stream behind the drawing-file and in-memory filers.
#pragma once
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "ox/OxDbDwgFiler.h"

// Writes items as a kind byte and a little-endian payload (strings and bytes with
// a 32-bit length) into a byte buffer and reads them back from a byte range. Every
// read checks the kind and the bytes left before it takes anything, so a damaged
// stream ends in a status, never in a read past the range. Subclasses decide the
// filer type and how ids become 64-bit values (handles in files, stubs in memory).
class OxDbItemFiler : public OxDbDwgFiler {
  OX_DECLARE_MEMBERS(OxDbItemFiler)
public:
  OxDbItemFiler();
  ~OxDbItemFiler() override;

  // Writes go to `out` (appended); null writes to the filer's own buffer.
  void setOutput(std::vector<std::uint8_t>* out) { m_out = out ? out : &m_own; }
  // Reads come from [data, data + size); the bytes must outlive the reading.
  void setInput(const std::uint8_t* data, std::size_t size);
  // Reads what was written to the filer's own buffer, from the start.
  void reset() override;
  void clear();

  const std::vector<std::uint8_t>& buffer() const { return m_own; }
  std::size_t bytesLeft() const override { return static_cast<std::size_t>(m_end - m_cur); }
  bool atEnd() const { return m_cur == m_end; }

  Oxad::ErrorStatus writeBool(bool v) override;
  Oxad::ErrorStatus writeInt8(std::int8_t v) override { return put(OxDbItem::kInt8, v); }
  Oxad::ErrorStatus writeUInt8(std::uint8_t v) override { return put(OxDbItem::kUInt8, v); }
  Oxad::ErrorStatus writeInt16(std::int16_t v) override { return put(OxDbItem::kInt16, v); }
  Oxad::ErrorStatus writeUInt16(std::uint16_t v) override { return put(OxDbItem::kUInt16, v); }
  Oxad::ErrorStatus writeInt32(std::int32_t v) override { return put(OxDbItem::kInt32, v); }
  Oxad::ErrorStatus writeUInt32(std::uint32_t v) override { return put(OxDbItem::kUInt32, v); }
  Oxad::ErrorStatus writeInt64(std::int64_t v) override { return put(OxDbItem::kInt64, v); }
  Oxad::ErrorStatus writeUInt64(std::uint64_t v) override { return put(OxDbItem::kUInt64, v); }
  Oxad::ErrorStatus writeDouble(double v) override;
  Oxad::ErrorStatus writePoint2d(const OxGePoint2d& v) override;
  Oxad::ErrorStatus writePoint3d(const OxGePoint3d& v) override;
  Oxad::ErrorStatus writeVector2d(const OxGeVector2d& v) override;
  Oxad::ErrorStatus writeVector3d(const OxGeVector3d& v) override;
  Oxad::ErrorStatus writeString(const std::wstring& v) override;
  Oxad::ErrorStatus writeBytes(const void* data, std::size_t size) override;
  Oxad::ErrorStatus writeHandle(const OxDbHandle& v) override { return put(OxDbItem::kHandle, v.value()); }
  Oxad::ErrorStatus writeHardPointerId(const OxDbHardPointerId& v) override;
  Oxad::ErrorStatus writeSoftPointerId(const OxDbSoftPointerId& v) override;
  Oxad::ErrorStatus writeHardOwnershipId(const OxDbHardOwnershipId& v) override;
  Oxad::ErrorStatus writeSoftOwnershipId(const OxDbSoftOwnershipId& v) override;

  Oxad::ErrorStatus readBool(bool* v) override;
  Oxad::ErrorStatus readInt8(std::int8_t* v) override { return take(OxDbItem::kInt8, v); }
  Oxad::ErrorStatus readUInt8(std::uint8_t* v) override { return take(OxDbItem::kUInt8, v); }
  Oxad::ErrorStatus readInt16(std::int16_t* v) override { return take(OxDbItem::kInt16, v); }
  Oxad::ErrorStatus readUInt16(std::uint16_t* v) override { return take(OxDbItem::kUInt16, v); }
  Oxad::ErrorStatus readInt32(std::int32_t* v) override { return take(OxDbItem::kInt32, v); }
  Oxad::ErrorStatus readUInt32(std::uint32_t* v) override { return take(OxDbItem::kUInt32, v); }
  Oxad::ErrorStatus readInt64(std::int64_t* v) override { return take(OxDbItem::kInt64, v); }
  Oxad::ErrorStatus readUInt64(std::uint64_t* v) override { return take(OxDbItem::kUInt64, v); }
  Oxad::ErrorStatus readDouble(double* v) override;
  Oxad::ErrorStatus readPoint2d(OxGePoint2d* v) override;
  Oxad::ErrorStatus readPoint3d(OxGePoint3d* v) override;
  Oxad::ErrorStatus readVector2d(OxGeVector2d* v) override;
  Oxad::ErrorStatus readVector3d(OxGeVector3d* v) override;
  Oxad::ErrorStatus readString(std::wstring* v) override;
  Oxad::ErrorStatus readBytes(std::vector<std::uint8_t>* v) override;
  Oxad::ErrorStatus readBytes(void* data, std::size_t size) override;
  Oxad::ErrorStatus readHandle(OxDbHandle* v) override;
  Oxad::ErrorStatus readHardPointerId(OxDbHardPointerId* v) override;
  Oxad::ErrorStatus readSoftPointerId(OxDbSoftPointerId* v) override;
  Oxad::ErrorStatus readHardOwnershipId(OxDbHardOwnershipId* v) override;
  Oxad::ErrorStatus readSoftOwnershipId(OxDbSoftOwnershipId* v) override;
  Oxad::ErrorStatus writeAnyDouble(double v) override { return put(OxDbItem::kDouble, v); }
  Oxad::ErrorStatus readAnyDouble(double* v) override { return take(OxDbItem::kDouble, v); }

protected:
  // How an id is stored and found again. `kind` is the reference kind being filed.
  virtual std::uint64_t idToBits(const OxDbObjectId& id, OxDbItem::Type kind) = 0;
  virtual OxDbObjectId idFromBits(std::uint64_t bits, OxDbItem::Type kind) = 0;

  std::vector<std::uint8_t>& output() { return *m_out; }
  const std::uint8_t* readCursor() const { return m_cur; }
  void skipInput(std::size_t n) { m_cur += n; }

private:
  template <class T>
  Oxad::ErrorStatus put(OxDbItem::Type type, const T& v) {
    std::uint8_t item[1 + sizeof(T)];
    item[0] = type;
    std::memcpy(item + 1, &v, sizeof(T));
    m_out->insert(m_out->end(), item, item + sizeof item);
    return filerStatus();
  }
  template <class T>
  Oxad::ErrorStatus take(OxDbItem::Type type, T* v) {
    T value{};
    if (begin(type, sizeof(T))) {
      std::memcpy(&value, m_cur + 1, sizeof(T));
      m_cur += 1 + sizeof(T);
    }
    if (v) *v = value;
    return filerStatus();
  }
  // True when an item of `type` with at least `payload` bytes is next; else records the error.
  // The usual case is decided here, the rest (and the error) by beginFailed.
  bool begin(OxDbItem::Type type, std::size_t payload) {
    if (filerStatus() == Oxad::eOk && static_cast<std::size_t>(m_end - m_cur) >= 1 + payload && *m_cur == type)
      return true;
    return beginFailed(type, payload);
  }
  bool beginFailed(OxDbItem::Type type, std::size_t payload);
  // False, with the error recorded, when this filer refuses the numbers (not all finite).
  bool acceptsNumbers(std::initializer_list<double> values, const wchar_t* what);
  Oxad::ErrorStatus putSized(OxDbItem::Type type, const void* data, std::size_t size);
  // Reads a length-prefixed item; `data` points into the input on success.
  bool takeSized(OxDbItem::Type type, const std::uint8_t*& data, std::uint32_t& size);
  Oxad::ErrorStatus putId(OxDbItem::Type kind, const OxDbObjectId& id);
  Oxad::ErrorStatus takeId(OxDbItem::Type kind, OxDbObjectId* id);

  std::vector<std::uint8_t> m_own;
  std::vector<std::uint8_t>* m_out;
  const std::uint8_t* m_cur = nullptr;
  const std::uint8_t* m_end = nullptr;
};
