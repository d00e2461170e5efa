// OxDbDwgFile.cpp — drawing file writing, reading and inspection.
#include "ox/OxDbDwgFile.h"

#include <zlib.h>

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

// CRC-32 as zlib computes it, continued from `crc` (0 to start).
std::uint32_t crcOf(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  // zlib takes lengths of at most 32 bits at a time.
  while (size > 0) {
    const auto piece = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
    crc = static_cast<std::uint32_t>(::crc32(crc, data, piece));
    data += piece;
    size -= piece;
  }
  return crc;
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
  e.appName = cls->appName();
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

// The header and class table of file bytes whose checksum holds; `r` is left at the object
// count.
Oxad::ErrorStatus readHead(const std::uint8_t* data, std::size_t size, OxDbDwgFile::Info& info, Reader& r) {
  info = OxDbDwgFile::Info();
  if (data == nullptr || size < kHeaderSize + 8 + kChecksumSize) return Oxad::eBadDwgHeader;
  if (std::memcmp(data, kMagic.data(), kMagic.size()) != 0) return Oxad::eBadDwgHeader;
  const std::size_t body = size - kChecksumSize;
  std::uint32_t stored = 0;
  std::memcpy(&stored, data + body, sizeof stored);
  if (OxDbDwgFile::crc32(data, body) != stored) return Oxad::eDwgCRCError;

  r = Reader(data, body);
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

// Walks the object records after the head, each frame checked against the bytes left, and
// hands each to `visit`, which may end the walk with a status. Nothing but the checksum
// may follow the last record.
template <typename Visit>
Oxad::ErrorStatus walkRecords(Reader r, std::size_t classCount, Visit visit) {
  const auto objectCount = r.get<std::uint32_t>();
  if (!r.ok() || objectCount > r.left() / kRecordFrame) return Oxad::eDwgObjectImproperlyRead;
  for (std::uint32_t i = 0; i < objectCount; ++i) {
    OxDbDwgFile::RecordInfo rec;
    rec.offset = r.pos();
    rec.handle = OxDbHandle(r.get<std::uint64_t>());
    rec.classIndex = r.get<std::uint32_t>();
    rec.owner = OxDbHandle(r.get<std::uint64_t>());
    rec.objectVersion = r.get<std::int16_t>();
    const auto items = r.get<std::uint32_t>();
    if (!r.ok() || items > r.left() || rec.handle.isNull() || rec.classIndex >= classCount)
      return Oxad::eDwgObjectImproperlyRead;
    rec.itemsOffset = r.pos();
    rec.itemsSize = items;
    r.skip(items);
    rec.size = r.pos() - rec.offset;
    if (const Oxad::ErrorStatus es = visit(rec); es != Oxad::eOk) return es;
  }
  if (!r.ok() || r.left() != 0) return Oxad::eDwgObjectImproperlyRead;
  return Oxad::eOk;
}

}  // namespace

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
  // Every frame is checked before any object is made, its handles against the bound (the
  // database makes no stub beyond it); the records are then walked again rather than kept.
  std::size_t records = 0;
  const auto count = [&records](const RecordInfo& rec) {
    ++records;
    const bool bounded = rec.handle.value() < OxDbHandle::kLimit && rec.owner.value() < OxDbHandle::kLimit;
    return bounded ? Oxad::eOk : Oxad::eDwgObjectImproperlyRead;
  };
  if (const Oxad::ErrorStatus es = walkRecords(r, info.classes.size(), count); es != Oxad::eOk) return es;
  std::vector<OxRxClass*> classes;
  classes.reserve(info.classes.size());
  for (const ClassEntry& e : info.classes) classes.push_back(readerClass(e));

  db.m_byHandle.reserve(records);
  OxDbFileFiler filer(&db);
  const Oxad::ErrorStatus read = walkRecords(r, info.classes.size(), [&](const RecordInfo& rec) {
    OxDbStub* stub = db.stubFor(rec.handle, true);
    if (stub->object != nullptr) return Oxad::eDwgObjectImproperlyRead;  // a handle twice
    OxDbObject* obj = nullptr;
    if (OxRxClass* cls = classes[rec.classIndex]) {
      OxRxObject* made = cls->create();
      obj = OxDbObject::cast(made);
      if (obj == nullptr) {
        delete made;
        return Oxad::eDwgObjectImproperlyRead;
      }
    } else {
      obj = makeProxy(info.classes[rec.classIndex]);
    }
    stub->object = obj;
    obj->m_stub = stub;
    db.indexObject(stub);
    if (!rec.owner.isNull()) OxDbObjectAccess::setOwner(obj, OxDbObjectId(db.stubFor(rec.owner, true)));

    filer.resetFilerStatus();
    filer.setInput(data + rec.itemsOffset, rec.itemsSize);
    filer.setObjectVersion(rec.objectVersion);
    const bool began = OxDbObjectAccess::beginWrite(obj);
    const Oxad::ErrorStatus es = obj->dwgInFields(&filer);
    OxDbObjectAccess::endWrite(obj, began, false);
    if (es != Oxad::eOk || filer.filerStatus() != Oxad::eOk || !filer.atEnd()) return Oxad::eDwgObjectImproperlyRead;
    return Oxad::eOk;
  });
  if (read != Oxad::eOk) return read;

  const auto root = [&](OxDbHandle h, OxRxClass* cls, OxDbObjectId& out) {
    OxDbStub* stub = db.stubFor(h, false);
    if (stub == nullptr || stub->object == nullptr || !stub->object->isKindOf(cls)) return false;
    out = OxDbObjectId(stub);
    return true;
  };
  if (!root(info.blockTable, OxDbBlockTable::desc(), db.m_blockTableId) ||
      !root(info.layerTable, OxDbLayerTable::desc(), db.m_layerTableId) ||
      !root(info.namedObjects, OxDbDictionary::desc(), db.m_namedObjectsId))
    return Oxad::eDwgObjectImproperlyRead;
  if (info.handseed.value() > db.m_nextHandle) db.m_nextHandle = info.handseed.value();
  db.bumpSymbolNameGeneration();
  return Oxad::eOk;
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
