// OxDbDwgFile.cpp — drawing file writing, reading and inspection.
#include "ox/OxDbDwgFile.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "ox/OxDbBlockTable.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbFileFiler.h"
#include "ox/OxDbFileWriter.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbObjectAccess.h"
#include "ox/OxDbProxyEntity.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxRxClass.h"
#include "win/WinFileReader.h"
#include "win/WinText.h"

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'O', 'X', 'D', 'R', 'A', 'W', '\r', '\n'};
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 8 * 4;
// The smallest class entry: three empty strings and four numbers.
constexpr std::size_t kMinClassEntry = 3 * 4 + 4 * 4;
// A record frame without items.
constexpr std::size_t kRecordFrame = 8 + 4 + 8 + 2 + 4;
constexpr std::size_t kChecksumSize = 4;
// How many bytes a save gathers before it writes them to the file: within the cache.
constexpr std::size_t kChunk = 256 * 1024;

std::uint32_t zlibCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  // zlib takes lengths of at most 32 bits at a time.
  while (size > 0) {
    const auto piece = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
    crc = static_cast<std::uint32_t>(::crc32(crc, data, piece));
    data += piece;
    size -= piece;
  }
  return crc;
}

#if defined(__x86_64__)
// The checksum of every save and open runs over the whole file, and zlib's table method
// takes about a byte per cycle: with carry-less multiplication (PCLMULQDQ) the same CRC is
// folded 64 bytes at a time and reduced at the end (the standard folding method for the
// reflected polynomial 0xEDB88320). The register holds the CRC without zlib's inversions.
#define OX_CLMUL __attribute__((target("pclmul,sse4.1")))

OX_CLMUL inline __m128i load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// x folded forward over 128 bits (k: x^(n+64) and x^n mod P for a distance n), plus `next`.
OX_CLMUL inline __m128i fold(__m128i x, __m128i k, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// `size` is at least 64 and a multiple of 16.
OX_CLMUL std::uint32_t foldedCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  const __m128i by64 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
  const __m128i by16 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
  const __m128i by4 = _mm_set_epi64x(0, 0x163cd6124);
  const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);  // mu, P
  const __m128i low32 = _mm_setr_epi32(-1, 0, 0, 0);
  __m128i x1 = _mm_xor_si128(load16(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = load16(data + 16);
  __m128i x3 = load16(data + 32);
  __m128i x4 = load16(data + 48);
  data += 64;
  size -= 64;
  for (; size >= 64; data += 64, size -= 64) {
    x1 = fold(x1, by64, load16(data));
    x2 = fold(x2, by64, load16(data + 16));
    x3 = fold(x3, by64, load16(data + 32));
    x4 = fold(x4, by64, load16(data + 48));
  }
  x1 = fold(x1, by16, x2);
  x1 = fold(x1, by16, x3);
  x1 = fold(x1, by16, x4);
  for (; size >= 16; data += 16, size -= 16) x1 = fold(x1, by16, load16(data));
  // 128 bits to 64, to 32, then Barrett's reduction.
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(by16, x1, 0x01));
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, low32), by4, 0x00));
  __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10), low32);
  t = _mm_clmulepi64_si128(t, barrett, 0x00);
  return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool hasClmul() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return has;
}
#endif

// CRC-32 as zlib computes it, continued from `crc` (0 to start).
std::uint32_t crcOf(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
#if defined(__x86_64__)
  if (size >= 64 && hasClmul()) {
    const std::size_t folded = size & ~std::size_t{15};
    crc = ~foldedCrc(~crc, data, folded);
    data += folded;
    size -= folded;
  }
#endif
  return zlibCrc(crc, data, size);
}

class Writer {
public:
  explicit Writer(std::vector<std::uint8_t>& out) : m_out(out) {}
  template <class T>
  void put(T v) {
    const std::size_t at = m_out.size();
    m_out.resize(at + sizeof(T));
    std::memcpy(m_out.data() + at, &v, sizeof(T));
  }
  void putString(const std::wstring& s) {
    const std::string utf8 = winToUtf8(s);
    put(static_cast<std::uint32_t>(utf8.size()));
    m_out.insert(m_out.end(), utf8.begin(), utf8.end());
  }
  std::size_t size() const { return m_out.size(); }
  void patch32(std::size_t at, std::uint32_t v) { std::memcpy(m_out.data() + at, &v, sizeof v); }

private:
  std::vector<std::uint8_t>& m_out;
};

// Reads numbers and strings from a byte range; any read past the end, or a string
// that is not UTF-8, sets the failure and answers zero values from then on.
class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::size_t left() const { return m_size - m_pos; }
  std::size_t pos() const { return m_pos; }
  bool ok() const { return m_ok; }
  void fail() { m_ok = false; }
  template <class T>
  T get() {
    T v{};
    if (!m_ok || left() < sizeof(T)) {
      m_ok = false;
      return v;
    }
    std::memcpy(&v, m_data + m_pos, sizeof(T));
    m_pos += sizeof(T);
    return v;
  }
  std::wstring getString() {
    const auto len = get<std::uint32_t>();
    std::wstring out;
    if (!m_ok || len > left()) {
      m_ok = false;
      return out;
    }
    if (!winFromUtf8Strict(std::string_view(reinterpret_cast<const char*>(m_data + m_pos), len), out)) {
      m_ok = false;
      out.clear();
    }
    m_pos += len;
    return out;
  }
  void skip(std::size_t n) {
    if (!m_ok || n > left()) {
      m_ok = false;
      return;
    }
    m_pos += n;
  }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  bool m_ok = true;
};

OxDbDwgFile::ClassEntry entryOf(const OxDbObject* obj) {
  if (const auto* proxy = OxDbProxyObject::cast(obj)) return proxy->proxyData().classEntry;
  if (const auto* proxy = OxDbProxyEntity::cast(obj)) return proxy->proxyData().classEntry;
  const OxRxClass* cls = obj->isA();
  OxDbDwgFile::ClassEntry e;
  e.className = cls->name();
  e.dxfName = cls->dxfName();
  e.appName = cls->appNameForFile(static_cast<int>(OxDbDwgFile::kFormatVersion));
  e.proxyFlags = cls->proxyFlags();
  e.dwgVersion = cls->dwgVersion();
  e.maintVersion = cls->maintenanceVersion();
  e.flags = cls->isDerivedFrom(OxDbEntity::desc()) ? OxDbDwgFile::kClassIsEntity : 0;
  return e;
}

// The class a reader makes objects of for a class-table entry; null means a proxy.
OxRxClass* readerClass(const OxDbDwgFile::ClassEntry& e) {
  OxRxClass* cls = e.dxfName.empty() ? oxrxFindOxRxClass(e.className.c_str())
                                     : oxrxFindOxRxClassByDxfName(e.dxfName.c_str());
  if (cls == nullptr || cls->constructor() == nullptr || !cls->isDerivedFrom(OxDbObject::desc())) return nullptr;
  // The proxy classes themselves never appear in a file under their own names.
  if (cls->isDerivedFrom(OxDbProxyObject::desc()) || cls->isDerivedFrom(OxDbProxyEntity::desc())) return nullptr;
  return cls;
}

OxDbObject* makeProxy(const OxDbDwgFile::ClassEntry& e) {
  if (e.flags & OxDbDwgFile::kClassIsEntity) {
    auto* proxy = new OxDbProxyEntity;
    proxy->proxyData().classEntry = e;
    return proxy;
  }
  auto* proxy = new OxDbProxyObject;
  proxy->proxyData().classEntry = e;
  return proxy;
}

std::uint64_t ownerHandleOf(const OxDbObject* obj, const OxDbDatabase& db) {
  const OxDbObjectId owner = obj->ownerId();
  return owner.database() == &db ? owner.handle().value() : 0;
}

}  // namespace

std::uint32_t OxDbDwgFile::crc32(const std::uint8_t* data, std::size_t size) { return crcOf(0, data, size); }

namespace {

// Writes the file into `out`. With `flush`, whenever a record ends with at least kChunk
// bytes waiting they are handed on and `out` starts again (a record is never split, so the
// length of its items is patched where it lies); the checksum runs over the bytes as they
// go, while they are still in the cache.
Oxad::ErrorStatus encodeTo(const OxDbDatabase& db, std::vector<std::uint8_t>& out, const OxDbFileWriter::Sink* flush) {
  out.clear();
  const std::vector<OxDbObjectId> ids = db.objectIds(false);
  // Two records of one handle make a file that no longer reads: the save is refused and
  // the file on disk stays as it was. The ids are in handle order, so twins are neighbours.
  const auto twins = [](const OxDbObjectId& a, const OxDbObjectId& b) { return a.handle() == b.handle(); };
  if (std::adjacent_find(ids.begin(), ids.end(), twins) != ids.end()) return Oxad::eInvalidInput;

  // Classes in order of first use, so the same drawing always gives the same table.
  // Known classes are found by their runtime class, proxies by the names they keep.
  std::vector<OxDbDwgFile::ClassEntry> classes;
  std::unordered_map<const OxRxClass*, std::uint32_t> byClass;
  std::unordered_map<std::wstring, std::uint32_t> byName;
  std::vector<std::uint32_t> indexOf(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const OxDbObject* obj = ids[i].stub()->object;
    const auto next = static_cast<std::uint32_t>(classes.size());
    if (!obj->isProxy()) {
      auto [it, added] = byClass.emplace(obj->isA(), next);
      if (added) classes.push_back(entryOf(obj));
      indexOf[i] = it->second;
      continue;
    }
    OxDbDwgFile::ClassEntry e = entryOf(obj);
    auto [it, added] = byName.emplace(e.className + L'\n' + e.dxfName, next);
    if (added) classes.push_back(std::move(e));
    indexOf[i] = it->second;
  }

  out.reserve(flush != nullptr ? kChunk + kChunk / 4 : kHeaderSize + 64 * classes.size() + 128 * ids.size());
  std::uint32_t crc = 0;
  std::size_t checked = 0;  // bytes of `out` the checksum has covered
  const auto handOn = [&]() {
    crc = crcOf(crc, out.data() + checked, out.size() - checked);
    checked = out.size();
    if (flush == nullptr) return true;
    const bool written = (*flush)(out.data(), out.size());
    out.clear();
    checked = 0;
    return written;
  };
  Writer w(out);
  out.insert(out.end(), kMagic.begin(), kMagic.end());
  w.put(OxDbDwgFile::kFormatVersion);
  w.put(std::uint32_t{0});
  w.put(db.handseed().value());
  w.put(db.blockTableId().handle().value());
  w.put(db.layerTableId().handle().value());
  w.put(db.namedObjectsDictionaryId().handle().value());
  w.put(static_cast<std::uint32_t>(classes.size()));
  for (const OxDbDwgFile::ClassEntry& e : classes) {
    w.putString(e.className);
    w.putString(e.dxfName);
    w.putString(e.appName);
    w.put(e.proxyFlags);
    w.put(e.dwgVersion);
    w.put(e.maintVersion);
    w.put(e.flags);
  }
  w.put(static_cast<std::uint32_t>(ids.size()));

  OxDbFileFiler filer(const_cast<OxDbDatabase*>(&db));
  filer.setOutput(&out);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const OxDbObject* obj = ids[i].stub()->object;
    const std::int16_t version = obj->objectVersion();
    w.put(ids[i].handle().value());
    w.put(indexOf[i]);
    w.put(ownerHandleOf(obj, db));
    w.put(version);
    const std::size_t lengthAt = w.size();
    w.put(std::uint32_t{0});
    filer.setObjectVersion(version);
    if (const Oxad::ErrorStatus es = obj->dwgOutFields(&filer); es != Oxad::eOk) return es;
    if (filer.filerStatus() != Oxad::eOk) return filer.filerStatus();
    const std::size_t items = w.size() - lengthAt - 4;
    if (items > std::numeric_limits<std::uint32_t>::max()) return Oxad::eInvalidInput;
    w.patch32(lengthAt, static_cast<std::uint32_t>(items));
    if (out.size() >= kChunk && !handOn()) return Oxad::eFileAccessErr;
  }
  crc = crcOf(crc, out.data() + checked, out.size() - checked);
  w.put(crc);
  if (flush != nullptr && !(*flush)(out.data(), out.size())) return Oxad::eFileAccessErr;
  return Oxad::eOk;
}

}  // namespace

Oxad::ErrorStatus OxDbDwgFile::encode(const OxDbDatabase& db, std::vector<std::uint8_t>& out) {
  return encodeTo(db, out, nullptr);
}

namespace {

// A file's length and magic number: eBadDwgHeader unless it may be a drawing.
Oxad::ErrorStatus checkStart(const std::uint8_t* data, std::uint64_t size) {
  if (data == nullptr || size < kHeaderSize + 8 + kChecksumSize) return Oxad::eBadDwgHeader;
  if (std::memcmp(data, kMagic.data(), kMagic.size()) != 0) return Oxad::eBadDwgHeader;
  return Oxad::eOk;
}

// The header and class table from `r`, which starts at the file's first byte and ends where
// the body (all but the checksum) ends or sooner; `r` is left at the object count.
Oxad::ErrorStatus readHeadFields(Reader& r, OxDbDwgFile::Info& info) {
  info = OxDbDwgFile::Info();
  r.skip(kMagic.size());
  info.formatVersion = r.get<std::uint32_t>();
  const auto flags = r.get<std::uint32_t>();
  if (info.formatVersion != OxDbDwgFile::kFormatVersion || flags != 0) return Oxad::eBadDwgHeader;
  info.handseed = OxDbHandle(r.get<std::uint64_t>());
  info.blockTable = OxDbHandle(r.get<std::uint64_t>());
  info.layerTable = OxDbHandle(r.get<std::uint64_t>());
  info.namedObjects = OxDbHandle(r.get<std::uint64_t>());

  const auto classCount = r.get<std::uint32_t>();
  if (!r.ok() || classCount > r.left() / kMinClassEntry) return Oxad::eDwgObjectImproperlyRead;
  info.classes.reserve(classCount);
  for (std::uint32_t i = 0; i < classCount && r.ok(); ++i) {
    OxDbDwgFile::ClassEntry e;
    e.className = r.getString();
    e.dxfName = r.getString();
    e.appName = r.getString();
    e.proxyFlags = r.get<std::int32_t>();
    e.dwgVersion = r.get<std::int32_t>();
    e.maintVersion = r.get<std::int32_t>();
    e.flags = r.get<std::uint32_t>();
    if (e.className.empty()) r.fail();
    info.classes.push_back(std::move(e));
  }
  return r.ok() ? Oxad::eOk : Oxad::eDwgObjectImproperlyRead;
}

// The header and class table of file bytes whose checksum holds; `r` is left at the object
// count.
Oxad::ErrorStatus readHead(const std::uint8_t* data, std::size_t size, OxDbDwgFile::Info& info, Reader& r) {
  info = OxDbDwgFile::Info();
  if (const Oxad::ErrorStatus es = checkStart(data, size); es != Oxad::eOk) return es;
  const std::size_t body = size - kChecksumSize;
  std::uint32_t stored = 0;
  std::memcpy(&stored, data + body, sizeof stored);
  if (OxDbDwgFile::crc32(data, body) != stored) return Oxad::eDwgCRCError;
  r = Reader(data, body);
  return readHeadFields(r, info);
}

// The object count after the head, checked against the `left` bytes of the body after it.
bool readObjectCount(Reader& r, std::uint64_t left, std::uint32_t& count) {
  count = r.get<std::uint32_t>();
  return r.ok() && count <= left / kRecordFrame;
}

// One record's frame from `r`, with `left` bytes of the body after the frame: false unless
// its items fit them, its handle is one and its class is in the table.
bool readFrame(Reader& r, std::uint64_t left, std::size_t classCount, OxDbDwgFile::RecordInfo& rec) {
  rec.offset = r.pos();
  rec.handle = OxDbHandle(r.get<std::uint64_t>());
  rec.classIndex = r.get<std::uint32_t>();
  rec.owner = OxDbHandle(r.get<std::uint64_t>());
  rec.objectVersion = r.get<std::int16_t>();
  const auto items = r.get<std::uint32_t>();
  if (!r.ok() || items > left || rec.handle.isNull() || rec.classIndex >= classCount) return false;
  rec.itemsOffset = r.pos();
  rec.itemsSize = items;
  rec.size = kRecordFrame + items;
  return true;
}

// Walks the object records after the head, each frame checked against the bytes left, and
// hands each to `visit`, which may end the walk with a status. Nothing but the checksum
// may follow the last record.
template <typename Visit>
Oxad::ErrorStatus walkRecords(Reader r, std::size_t classCount, Visit visit) {
  std::uint32_t objectCount = 0;
  if (!readObjectCount(r, r.left() - std::min<std::size_t>(r.left(), 4), objectCount))
    return Oxad::eDwgObjectImproperlyRead;
  for (std::uint32_t i = 0; i < objectCount; ++i) {
    OxDbDwgFile::RecordInfo rec;
    if (!readFrame(r, r.left() - std::min(r.left(), kRecordFrame), classCount, rec))
      return Oxad::eDwgObjectImproperlyRead;
    r.skip(rec.itemsSize);
    if (const Oxad::ErrorStatus es = visit(rec); es != Oxad::eOk) return es;
  }
  if (!r.ok() || r.left() != 0) return Oxad::eDwgObjectImproperlyRead;
  return Oxad::eOk;
}

// The bytes of a drawing file as they are read: the window [data(), data() + available())
// holds the file from offset() on. The checksum runs over the body (all but the last four
// bytes) as the bytes come in, while they are in the cache; the bytes go into a buffer of
// about a chunk that serves the whole file, not into one block of the file's size.
class FileWindow {
public:
  // `file` is a regular file of at least kChecksumSize bytes.
  explicit FileWindow(WinFileReader& file) : m_file(file), m_size(file.size()), m_body(m_size - kChecksumSize) {}

  // At least `need` bytes from offset() on in the window, fewer only where the file ends
  // (the caller asks for no more than the file holds). False on a read error.
  bool want(std::size_t need) {
    if (available() >= need) return true;
    if (m_begin > 0) {
      std::memmove(m_buffer.data(), m_buffer.data() + m_begin, available());
      m_end -= m_begin;
      m_begin = 0;
    }
    if (m_buffer.size() < std::max(need, kChunk)) m_buffer.resize(std::max(need, kChunk));
    while (available() < need && m_read < m_size && !m_ended) {
      const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(m_buffer.size() - m_end, m_size - m_read));
      std::size_t got = 0;
      if (!m_file.read(m_buffer.data() + m_end, room, got)) return false;
      if (m_read < m_body) m_crc = crcOf(m_crc, m_buffer.data() + m_end, std::min<std::uint64_t>(got, m_body - m_read));
      m_end += got;
      m_read += got;
      m_ended = got < room;  // the file is shorter now than when it was opened
    }
    return true;
  }
  const std::uint8_t* data() const { return m_buffer.data() + m_begin; }
  std::size_t available() const { return m_end - m_begin; }
  std::uint64_t offset() const { return m_read - available(); }
  void advance(std::size_t n) { m_begin += n; }

  // Reads what is left of the file: true when all of it was there and the checksum after
  // the body is the body's. False also on a read error.
  bool checksumHolds() {
    for (;;) {
      // What lies before the end of the body is done with: only the checksum must stay.
      if (offset() < m_body) advance(static_cast<std::size_t>(std::min<std::uint64_t>(available(), m_body - offset())));
      if (m_read >= m_size || m_ended) break;
      if (!want(available() + static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, m_size - m_read)))) return false;
    }
    if (m_ended || offset() != m_body || available() != kChecksumSize) return false;
    std::uint32_t stored = 0;
    std::memcpy(&stored, data(), sizeof stored);
    return stored == m_crc;
  }

private:
  static constexpr std::size_t kChunk = 1024 * 1024;

  WinFileReader& m_file;
  std::uint64_t m_size;
  std::uint64_t m_body;
  std::uint64_t m_read = 0;
  bool m_ended = false;
  std::vector<std::uint8_t> m_buffer;
  std::size_t m_begin = 0;
  std::size_t m_end = 0;
  std::uint32_t m_crc = 0;
};

}  // namespace

namespace {
thread_local bool t_makingRecordObject = false;

// Marks the thread as making a record's object for the scope's life.
class MakingRecordObject {
public:
  MakingRecordObject() : m_previous(t_makingRecordObject) { t_makingRecordObject = true; }
  ~MakingRecordObject() { t_makingRecordObject = m_previous; }
  MakingRecordObject(const MakingRecordObject&) = delete;
  MakingRecordObject& operator=(const MakingRecordObject&) = delete;

private:
  bool m_previous;
};
}  // namespace

bool OxDbDwgFile::makingRecordObject() { return t_makingRecordObject; }

// Makes the objects of a drawing file's records in an empty database, then sets its roots.
class OxDbDwgFile::RecordMaker {
public:
  RecordMaker(OxDbDatabase& db, const Info& info) : m_db(db), m_info(info), m_filer(&db) {
    m_classes.reserve(info.classes.size());
    for (const ClassEntry& e : info.classes) m_classes.push_back(readerClass(e));
  }

  // The object of one record whose items lie at `items`.
  Oxad::ErrorStatus make(const RecordInfo& rec, const std::uint8_t* items) {
    // Handles at or beyond the bound get no stub: such a record is damaged.
    if (rec.handle.value() >= OxDbHandle::kLimit || rec.owner.value() >= OxDbHandle::kLimit)
      return Oxad::eDwgObjectImproperlyRead;
    OxDbStub* stub = m_db.stubFor(rec.handle, true);
    if (stub->object != nullptr) return Oxad::eDwgObjectImproperlyRead;  // a handle twice
    const MakingRecordObject making;
    OxDbObject* obj = nullptr;
    if (OxRxClass* cls = m_classes[rec.classIndex]) {
      OxRxObject* made = cls->create();
      obj = OxDbObject::cast(made);
      if (obj == nullptr) {
        delete made;
        return Oxad::eDwgObjectImproperlyRead;
      }
    } else {
      obj = makeProxy(m_info.classes[rec.classIndex]);
    }
    stub->object = obj;
    obj->m_stub = stub;
    m_db.indexObject(stub);
    if (!rec.owner.isNull()) OxDbObjectAccess::setOwner(obj, OxDbObjectId(m_db.stubFor(rec.owner, true)));

    m_filer.resetFilerStatus();
    m_filer.setInput(items, rec.itemsSize);
    m_filer.setObjectVersion(rec.objectVersion);
    const bool began = OxDbObjectAccess::beginWrite(obj);
    const Oxad::ErrorStatus es = obj->dwgInFields(&m_filer);
    OxDbObjectAccess::endWrite(obj, began, false);
    if (es != Oxad::eOk || m_filer.filerStatus() != Oxad::eOk || !m_filer.atEnd())
      return Oxad::eDwgObjectImproperlyRead;
    return Oxad::eOk;
  }

  // The roots the header names and the handle seed, once every record is read.
  Oxad::ErrorStatus finish() {
    const auto root = [&](OxDbHandle h, OxRxClass* cls, OxDbObjectId& out) {
      OxDbStub* stub = m_db.stubFor(h, false);
      if (stub == nullptr || stub->object == nullptr || !stub->object->isKindOf(cls)) return false;
      out = OxDbObjectId(stub);
      return true;
    };
    if (!root(m_info.blockTable, OxDbBlockTable::desc(), m_db.m_blockTableId) ||
        !root(m_info.layerTable, OxDbLayerTable::desc(), m_db.m_layerTableId) ||
        !root(m_info.namedObjects, OxDbDictionary::desc(), m_db.m_namedObjectsId))
      return Oxad::eDwgObjectImproperlyRead;
    if (m_info.handseed.value() > m_db.m_nextHandle) m_db.m_nextHandle = m_info.handseed.value();
    m_db.bumpSymbolNameGeneration();
    return Oxad::eOk;
  }

private:
  OxDbDatabase& m_db;
  const Info& m_info;
  std::vector<OxRxClass*> m_classes;
  OxDbFileFiler m_filer;
};

std::size_t OxDbDwgFile::firstDamagedByte(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kMagic.size() || std::memcmp(data, kMagic.data(), kMagic.size()) != 0) return 0;
  Reader r(data, size);
  r.skip(kHeaderSize);
  if (!r.ok()) return kMagic.size();
  const std::size_t classesAt = r.pos();
  const auto classCount = r.get<std::uint32_t>();
  if (!r.ok() || classCount > r.left() / kMinClassEntry) return classesAt;
  for (std::uint32_t i = 0; i < classCount; ++i) {
    const std::size_t at = r.pos();
    if (r.getString().empty()) return at;
    r.getString();
    r.getString();
    r.skip(4 * 4);
    if (!r.ok()) return at;
  }
  const std::size_t objectsAt = r.pos();
  const auto objectCount = r.get<std::uint32_t>();
  if (!r.ok() || objectCount > r.left() / kRecordFrame) return objectsAt;
  for (std::uint32_t i = 0; i < objectCount; ++i) {
    const std::size_t at = r.pos();
    r.skip(8);
    const auto classIndex = r.get<std::uint32_t>();
    r.skip(8 + 2);
    const auto items = r.get<std::uint32_t>();
    r.skip(items);
    if (!r.ok() || classIndex >= classCount) return at;
  }
  return r.left() == kChecksumSize ? size : r.pos();
}

Oxad::ErrorStatus OxDbDwgFile::inspect(const std::uint8_t* data, std::size_t size, Info& info) {
  Reader r(nullptr, 0);
  if (const Oxad::ErrorStatus es = readHead(data, size, info, r); es != Oxad::eOk) return es;
  return walkRecords(r, info.classes.size(), [&](const RecordInfo& rec) {
    info.records.push_back(rec);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus OxDbDwgFile::decode(OxDbDatabase& db, const std::uint8_t* data, std::size_t size) {
  Info info;
  Reader r(nullptr, 0);
  if (const Oxad::ErrorStatus es = readHead(data, size, info, r); es != Oxad::eOk) return es;
  // The seed may equal the bound (a drawing that gave out its last handle), never pass it.
  if (info.handseed.value() > OxDbHandle::kLimit) return Oxad::eBadDwgHeader;
  // The records are read in one walk, each frame checked as it comes: a damaged frame ends
  // the read with the objects made so far, which the caller drops.
  RecordMaker maker(db, info);
  const Oxad::ErrorStatus read = walkRecords(
      r, info.classes.size(), [&](const RecordInfo& rec) { return maker.make(rec, data + rec.itemsOffset); });
  return read != Oxad::eOk ? read : maker.finish();
}

Oxad::ErrorStatus OxDbDwgFile::decodeWhileReading(OxDbDatabase& db, WinFileReader& file) {
  const std::uint64_t size = file.size();
  if (size < kHeaderSize + 8 + kChecksumSize) return Oxad::eBadDwgHeader;
  const std::uint64_t body = size - kChecksumSize;
  FileWindow window(file);
  if (!window.want(kMagic.size())) return Oxad::eFileAccessErr;
  if (window.available() < kMagic.size() || checkStart(window.data(), size) != Oxad::eOk) return Oxad::eBadDwgHeader;

  // The checksum is known only once the whole file is read: a damaged file fails on it, as
  // when it was checked first, whatever failed in the records before.
  const auto failed = [&window](Oxad::ErrorStatus es) { return window.checksumHolds() ? es : Oxad::eDwgCRCError; };
  // The bytes of the body after `reader`'s position and the object count after it.
  const auto leftAfterCount = [body](const Reader& reader) {
    const std::uint64_t left = body - reader.pos();
    return left - std::min<std::uint64_t>(left, sizeof(std::uint32_t));
  };

  // The head, in a window grown until the class table and the object count fit, or the
  // whole body is in it.
  Info info;
  Reader head(nullptr, 0);
  std::uint32_t objectCount = 0;
  for (std::uint64_t want = 256;; want *= 2) {
    const auto inBody = static_cast<std::size_t>(std::min(want, body));
    if (!window.want(inBody)) return Oxad::eFileAccessErr;
    const std::size_t seen = std::min(window.available(), inBody);
    head = Reader(window.data(), seen);
    Oxad::ErrorStatus es = readHeadFields(head, info);
    if (es == Oxad::eOk) {
      if (readObjectCount(head, leftAfterCount(head), objectCount)) break;
      es = Oxad::eDwgObjectImproperlyRead;
    }
    if (seen == body || seen < inBody) return failed(es);
  }
  window.advance(head.pos());
  if (info.handseed.value() > OxDbHandle::kLimit) return failed(Oxad::eBadDwgHeader);

  RecordMaker maker(db, info);
  for (std::uint32_t i = 0; i < objectCount; ++i) {
    const std::uint64_t at = window.offset();
    if (body - at < kRecordFrame) return failed(Oxad::eDwgObjectImproperlyRead);
    if (!window.want(kRecordFrame)) return Oxad::eFileAccessErr;
    if (window.available() < kRecordFrame) return failed(Oxad::eDwgObjectImproperlyRead);
    Reader frame(window.data(), kRecordFrame);
    RecordInfo rec;
    if (!readFrame(frame, body - at - kRecordFrame, info.classes.size(), rec))
      return failed(Oxad::eDwgObjectImproperlyRead);
    if (!window.want(rec.size)) return Oxad::eFileAccessErr;
    if (window.available() < rec.size) return failed(Oxad::eDwgObjectImproperlyRead);
    if (const Oxad::ErrorStatus es = maker.make(rec, window.data() + kRecordFrame); es != Oxad::eOk) return failed(es);
    window.advance(rec.size);
  }
  // Nothing but the checksum may follow the last record.
  if (window.offset() != body) return failed(Oxad::eDwgObjectImproperlyRead);
  if (!window.checksumHolds()) return Oxad::eDwgCRCError;
  return maker.finish();
}

Oxad::ErrorStatus OxDbDwgFile::save(const OxDbDatabase& db, const std::filesystem::path& path) {
  // The bytes go to the file as they are made, a chunk at a time; a filing error of an
  // object fails the write, so the file stays as it was.
  std::vector<std::uint8_t> chunk;
  Oxad::ErrorStatus encoded = Oxad::eOk;
  const Oxad::ErrorStatus written = OxDbFileWriter::writeAtomically(path, [&](const OxDbFileWriter::Sink& sink) {
    encoded = encodeTo(db, chunk, &sink);
    return encoded == Oxad::eOk;
  });
  // A filing error says more than the failed write it caused; a failed write of the file
  // is its own status.
  if (encoded != Oxad::eOk && encoded != Oxad::eFileAccessErr) return encoded;
  return written;
}

Oxad::ErrorStatus OxDbDwgFile::read(OxDbDatabase& db, const std::filesystem::path& path) {
  WinFileReader file;
  if (file.open(winFromUtf8(path.string())) != Win::eSuccess) return Oxad::eFileAccessErr;
  if (file.isRegular()) return decodeWhileReading(db, file);
  // A pipe or device has no size to read by: its bytes are read whole first.
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  if (const Oxad::ErrorStatus es = OxDbFileWriter::readAll(path, bytes, size); es != Oxad::eOk) return es;
  return decode(db, bytes.get(), size);
}

Oxad::ErrorStatus OxDbDwgFile::inspectFile(const std::filesystem::path& path, Info& info) {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  if (const Oxad::ErrorStatus es = OxDbFileWriter::readAll(path, bytes, size); es != Oxad::eOk) return es;
  return inspect(bytes.get(), size, info);
}
