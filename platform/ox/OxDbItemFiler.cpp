// OxDbItemFiler.cpp — writing and checked reading of tagged items.
#include "ox/OxDbItemFiler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

#include "ox/OxRxClass.h"
#include "win/WinText.h"

// Payloads are copied as they lie in memory; the format is little-endian.
static_assert(std::endian::native == std::endian::little, "the item format is little-endian");

// Turns typed values into tagged items in a byte vector and reads them back from a byte range.
// Writes append to the vector behind m_out; reads move m_cur towards m_end once begin has matched
// the kind byte and the room. While the filer status is not eOk, reads take nothing and give zero
// or empty values, but writes still append. What was written to the own buffer becomes readable
// through reset, which has to be called again after more writes because the vector may have moved.
OX_DEFINE_MEMBERS(OxDbItemFiler, OxDbDwgFiler)

namespace {

// The kind byte is the index, so the names must stand in the order of the kind values, and a new
// kind needs its name at the same place. A kind byte from a damaged stream can hold anything,
// hence the bound check before the lookup.
const wchar_t* typeName(std::uint8_t t) {
  static constexpr const wchar_t* kNames[] = {
      L"none",       L"Boolean",   L"int8",     L"uint8",       L"int16",       L"uint16",
      L"int32",      L"uint32",    L"int64",    L"uint64",      L"real",        L"2D point",
      L"3D point",   L"2D vector", L"3D vector", L"string",     L"bytes",       L"handle",
      L"hard pointer id", L"soft pointer id", L"hard ownership id", L"soft ownership id"};
  return t <= OxDbItem::kLastType ? kNames[t] : L"unknown";
}

// Payload of 2D points and vectors: two doubles, 16 bytes, so the whole item takes 17. put and
// take copy the struct as it lies, which makes the member order part of the format.
struct Xy {
  double x, y;
};
struct Xyz {
  double x, y, z;
};

}  // namespace

// Until setOutput names another vector, writes go to the filer's own buffer.
OxDbItemFiler::OxDbItemFiler() : m_out(&m_own) {}

OxDbItemFiler::~OxDbItemFiler() = default;

// Null data gives an empty range whatever the size says. The filer status is left as it is, so an
// earlier error goes on blocking reads from the new range.
void OxDbItemFiler::setInput(const std::uint8_t* data, std::size_t size) {
  m_cur = data;
  m_end = data ? data + size : data;
}

// Takes the pointers from the vector afresh, since writes may have reallocated it. Input set by
// setInput is dropped, and a vector given to setOutput is not read.
void OxDbItemFiler::reset() {
  resetFilerStatus();
  setInput(m_own.data(), m_own.size());
}

// Emptying the buffer must be followed by reset, or the cursor would still span the removed bytes.
// A vector given to setOutput keeps its content.
void OxDbItemFiler::clear() {
  m_own.clear();
  reset();
}

// Repeats the tests of begin one by one to find the error to record. An earlier error is kept, and
// the room is tested before *m_cur is read, because at the end of the range there is no kind byte.
// A real needs 1 + 8 = 9 bytes; with 8 left the result is eEndOfFile, whatever the kind.
bool OxDbItemFiler::beginFailed(OxDbItem::Type type, std::size_t payload) {
  if (filerStatus() != Oxad::eOk) return false;
  if (bytesLeft() < 1 + payload) {
    setError(Oxad::eEndOfFile, std::wstring(L"no ") + typeName(type) + L" item left");
    return false;
  }
  if (*m_cur != type) {
    setError(Oxad::eFilerError,
             std::wstring(L"found a ") + typeName(*m_cur) + L" item where a " + typeName(type) + L" was expected");
    return false;
  }
  return true;
}

// One NaN or infinity is enough to refuse the whole set, but only if refusesNonFinite says so;
// otherwise such values pass.
bool OxDbItemFiler::acceptsNumbers(std::initializer_list<double> values, const wchar_t* what) {
  // The finite test comes first: it is what nearly every number takes.
  if (std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }) || !refusesNonFinite())
    return true;
  setError(Oxad::eFilerError, std::wstring(L"a ") + what + L" that is not finite");
  return false;
}

Oxad::ErrorStatus OxDbItemFiler::writeDouble(double v) {
  // Tested before put, so a refused real leaves no bytes in the output.
  if (!acceptsNumbers({v}, L"real")) return filerStatus();
  return put(OxDbItem::kDouble, v);
}

Oxad::ErrorStatus OxDbItemFiler::readDouble(double* v) {
  double value = 0.0;
  // take has already moved past the item when the number is tested; a refusal resets the value but
  // does not move the cursor back.
  if (take(OxDbItem::kDouble, &value) == Oxad::eOk && !acceptsNumbers({value}, L"real")) value = 0.0;
  if (v) *v = value;
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::writeBool(bool v) { return put(OxDbItem::kBool, static_cast<std::uint8_t>(v ? 1 : 0)); }

Oxad::ErrorStatus OxDbItemFiler::readBool(bool* v) {
  std::uint8_t raw = 0;
  // Read by hand instead of through take, because the value must be checked before the cursor
  // moves.
  if (begin(OxDbItem::kBool, 1)) {
    raw = m_cur[1];
    if (raw > 1) {
      setError(Oxad::eFilerError, L"a Boolean item holds neither 0 nor 1");
      // The cursor stays on the refused item; a byte of 2, for example, gives the caller false and
      // eFilerError.
      raw = 0;
    } else {
      m_cur += 2;
    }
  }
  if (v) *v = raw != 0;
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::writePoint2d(const OxGePoint2d& v) {
  if (!acceptsNumbers({v.x, v.y}, L"2D point")) return filerStatus();
  return put(OxDbItem::kPoint2d, Xy{v.x, v.y});
}
Oxad::ErrorStatus OxDbItemFiler::writePoint3d(const OxGePoint3d& v) {
  if (!acceptsNumbers({v.x, v.y, v.z}, L"3D point")) return filerStatus();
  return put(OxDbItem::kPoint3d, Xyz{v.x, v.y, v.z});
}
Oxad::ErrorStatus OxDbItemFiler::writeVector2d(const OxGeVector2d& v) {
  if (!acceptsNumbers({v.x, v.y}, L"2D vector")) return filerStatus();
  return put(OxDbItem::kVector2d, Xy{v.x, v.y});
}
Oxad::ErrorStatus OxDbItemFiler::writeVector3d(const OxGeVector3d& v) {
  if (!acceptsNumbers({v.x, v.y, v.z}, L"3D vector")) return filerStatus();
  return put(OxDbItem::kVector3d, Xyz{v.x, v.y, v.z});
}

// A point or vector read is all zero on any failure, a refused number included.
Oxad::ErrorStatus OxDbItemFiler::readPoint2d(OxGePoint2d* v) {
  Xy p{0, 0};
  if (take(OxDbItem::kPoint2d, &p) == Oxad::eOk && !acceptsNumbers({p.x, p.y}, L"2D point")) p = {0, 0};
  if (v) *v = OxGePoint2d(p.x, p.y);
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::readPoint3d(OxGePoint3d* v) {
  Xyz p{0, 0, 0};
  if (take(OxDbItem::kPoint3d, &p) == Oxad::eOk && !acceptsNumbers({p.x, p.y, p.z}, L"3D point")) p = {0, 0, 0};
  if (v) *v = OxGePoint3d(p.x, p.y, p.z);
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::readVector2d(OxGeVector2d* v) {
  Xy p{0, 0};
  if (take(OxDbItem::kVector2d, &p) == Oxad::eOk && !acceptsNumbers({p.x, p.y}, L"2D vector")) p = {0, 0};
  if (v) *v = OxGeVector2d(p.x, p.y);
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::readVector3d(OxGeVector3d* v) {
  Xyz p{0, 0, 0};
  if (take(OxDbItem::kVector3d, &p) == Oxad::eOk && !acceptsNumbers({p.x, p.y, p.z}, L"3D vector")) p = {0, 0, 0};
  if (v) *v = OxGeVector3d(p.x, p.y, p.z);
  return filerStatus();
}

// Lays out the kind byte, a 4-byte length and the bytes: 3 bytes of data make an item of 1 + 4 + 3
// = 8. The data must not lie in the output vector itself, as the resize may move its storage.
Oxad::ErrorStatus OxDbItemFiler::putSized(OxDbItem::Type type, const void* data, std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    setError(Oxad::eInvalidInput, L"an item longer than 4 GiB");
    return filerStatus();
  }
  std::vector<std::uint8_t>& out = *m_out;
  const std::size_t at = out.size();
  const auto len = static_cast<std::uint32_t>(size);
  out.resize(at + 1 + sizeof(len) + size);
  out[at] = type;
  std::memcpy(out.data() + at + 1, &len, sizeof(len));
  // An empty item may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (size != 0) std::memcpy(out.data() + at + 1 + sizeof(len), data, size);
  return filerStatus();
}

bool OxDbItemFiler::takeSized(OxDbItem::Type type, const std::uint8_t*& data, std::uint32_t& size) {
  // This proves only the 5 bytes of kind and length, and so keeps the subtraction below from
  // wrapping. With 12 bytes left, 7 remain for the content: a length of 7 passes, 8 is refused.
  if (!begin(type, sizeof(std::uint32_t))) return false;
  std::uint32_t len = 0;
  std::memcpy(&len, m_cur + 1, sizeof(len));
  // The length is checked against the bytes left before anything is taken.
  if (bytesLeft() - 1 - sizeof(len) < len) {
    setError(Oxad::eEndOfFile, std::wstring(L"a ") + typeName(type) + L" item longer than the data left");
    return false;
  }
  // Set only on success, and no copy is made: the pointer is good for as long as the input bytes
  // are.
  data = m_cur + 1 + sizeof(len);
  size = len;
  m_cur += 1 + sizeof(len) + len;
  return true;
}

Oxad::ErrorStatus OxDbItemFiler::writeString(const std::wstring& v) {
  // The UTF-8 goes straight into the stream after a length that is filled in afterwards.
  std::vector<std::uint8_t>& out = *m_out;
  // Kept as an index, since appending the text can move the vector's storage.
  const std::size_t at = out.size();
  out.resize(at + 1 + sizeof(std::uint32_t));
  out[at] = OxDbItem::kString;
  winAppendUtf8(out, v);
  // What was appended less kind and length: for "abc" the vector grows by 8, and 8 - 1 - 4 gives
  // 3.
  const std::size_t size = out.size() - at - 1 - sizeof(std::uint32_t);
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    // Removes the unfinished item, so the output ends with the item before it.
    out.resize(at);
    setError(Oxad::eInvalidInput, L"an item longer than 4 GiB");
    return filerStatus();
  }
  const auto len = static_cast<std::uint32_t>(size);
  std::memcpy(out.data() + at + 1, &len, sizeof(len));
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::readString(std::wstring* v) {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  std::wstring scratch;
  // Decoded where it is kept; what is given back is the text or, on any failure, nothing.
  std::wstring& text = v != nullptr ? *v : scratch;
  if (!takeSized(OxDbItem::kString, data, size)) {
    text.clear();
  } else if (!winFromUtf8Strict(std::string_view(reinterpret_cast<const char*>(data), size), text)) {
    // The item has been taken by now, so the cursor stands behind the text that was refused.
    setError(Oxad::eFilerError, L"a string item that is not UTF-8");
    text.clear();
  }
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::writeBytes(const void* data, std::size_t size) {
  return putSized(OxDbItem::kBytes, data, size);
}

Oxad::ErrorStatus OxDbItemFiler::readBytes(std::vector<std::uint8_t>* v) {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  if (!takeSized(OxDbItem::kBytes, data, size)) {
    if (v) v->clear();
    return filerStatus();
  }
  if (v) v->assign(data, data + size);
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::readBytes(void* out, std::size_t expected) {
  // Kept so that an item of the wrong length can be given back to the input.
  const std::uint8_t* start = m_cur;
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  if (takeSized(OxDbItem::kBytes, data, size) && size != expected) {
    m_cur = start;
    setError(Oxad::eFilerError, L"a bytes item of another length than expected");
  }
  // Without a destination the item is still checked and skipped.
  if (out == nullptr) return filerStatus();
  if (filerStatus() != Oxad::eOk) {
    // A failed read fills the caller's whole block with zeros instead of leaving old content in
    // it.
    std::memset(out, 0, expected);
    return filerStatus();
  }
  // With the status still eOk the item's length equals `expected`, so the copy stays inside the
  // item.
  if (expected != 0) std::memcpy(out, data, expected);
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::readHandle(OxDbHandle* v) {
  std::uint64_t raw = 0;
  take(OxDbItem::kHandle, &raw);
  if (v) *v = OxDbHandle(raw);
  return filerStatus();
}

// The kind serves twice: as the tag in the stream and as the hint to the subclass on how to encode
// the id.
Oxad::ErrorStatus OxDbItemFiler::putId(OxDbItem::Type kind, const OxDbObjectId& id) {
  return put(kind, idToBits(id, kind));
}

Oxad::ErrorStatus OxDbItemFiler::takeId(OxDbItem::Type kind, OxDbObjectId* id) {
  std::uint64_t bits = 0;
  OxDbObjectId found;
  // Zero bits give a default id without asking the subclass, so idFromBits need not handle 0.
  if (take(kind, &bits) == Oxad::eOk && bits != 0) found = idFromBits(bits, kind);
  if (id) *id = found;
  return filerStatus();
}

Oxad::ErrorStatus OxDbItemFiler::writeHardPointerId(const OxDbHardPointerId& v) { return putId(OxDbItem::kHardPointerId, v); }
Oxad::ErrorStatus OxDbItemFiler::writeSoftPointerId(const OxDbSoftPointerId& v) { return putId(OxDbItem::kSoftPointerId, v); }
Oxad::ErrorStatus OxDbItemFiler::writeHardOwnershipId(const OxDbHardOwnershipId& v) {
  return putId(OxDbItem::kHardOwnershipId, v);
}
Oxad::ErrorStatus OxDbItemFiler::writeSoftOwnershipId(const OxDbSoftOwnershipId& v) {
  return putId(OxDbItem::kSoftOwnershipId, v);
}

// The tag has to match the reference kind: an id written as a soft pointer fails here with
// eFilerError. On failure the caller gets a default id.
Oxad::ErrorStatus OxDbItemFiler::readHardPointerId(OxDbHardPointerId* v) {
  OxDbObjectId id;
  takeId(OxDbItem::kHardPointerId, &id);
  if (v) *v = id;
  return filerStatus();
}
Oxad::ErrorStatus OxDbItemFiler::readSoftPointerId(OxDbSoftPointerId* v) {
  OxDbObjectId id;
  takeId(OxDbItem::kSoftPointerId, &id);
  if (v) *v = id;
  return filerStatus();
}
Oxad::ErrorStatus OxDbItemFiler::readHardOwnershipId(OxDbHardOwnershipId* v) {
  OxDbObjectId id;
  takeId(OxDbItem::kHardOwnershipId, &id);
  if (v) *v = id;
  return filerStatus();
}
Oxad::ErrorStatus OxDbItemFiler::readSoftOwnershipId(OxDbSoftOwnershipId* v) {
  OxDbObjectId id;
  takeId(OxDbItem::kSoftOwnershipId, &id);
  if (v) *v = id;
  return filerStatus();
}
