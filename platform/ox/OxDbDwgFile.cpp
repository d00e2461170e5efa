// OxDbDwgFile.cpp — drawing file writing, reading and inspection.
#include "ox/OxDbDwgFile.h"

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

// Slicing-by-8 tables: table[0] is the usual byte table, table[k] advances k more bytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

CrcTables makeCrcTables() {
  CrcTables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][i] = c;
  }
  for (std::uint32_t i = 0; i < 256; ++i)
    for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
  return t;
}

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

std::uint32_t OxDbDwgFile::crc32(const std::uint8_t* data, std::size_t size) {
  static const CrcTables t = makeCrcTables();
  std::uint32_t c = 0xFFFFFFFFu;
  while (size >= 8) {
    std::uint32_t lo = 0, hi = 0;
    std::memcpy(&lo, data, 4);
    std::memcpy(&hi, data + 4, 4);
    lo ^= c;
    c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][hi & 0xFF] ^
        t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    data += 8;
    size -= 8;
  }
  while (size-- > 0) c = t[0][(c ^ *data++) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

Oxad::ErrorStatus OxDbDwgFile::encode(const OxDbDatabase& db, std::vector<std::uint8_t>& out) {
  out.clear();
  const std::vector<OxDbObjectId> ids = db.objectIds(false);

  // Classes in order of first use, so the same drawing always gives the same table.
  // Known classes are found by their runtime class, proxies by the names they keep.
  std::vector<ClassEntry> classes;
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
    ClassEntry e = entryOf(obj);
    auto [it, added] = byName.emplace(e.className + L'\n' + e.dxfName, next);
    if (added) classes.push_back(std::move(e));
    indexOf[i] = it->second;
  }

  out.reserve(kHeaderSize + 64 * classes.size() + 128 * ids.size());
  Writer w(out);
  out.insert(out.end(), kMagic.begin(), kMagic.end());
  w.put(kFormatVersion);
  w.put(std::uint32_t{0});
  w.put(db.handseed().value());
  w.put(db.blockTableId().handle().value());
  w.put(db.layerTableId().handle().value());
  w.put(db.namedObjectsDictionaryId().handle().value());
  w.put(static_cast<std::uint32_t>(classes.size()));
  for (const ClassEntry& e : classes) {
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
  }
  w.put(crc32(out.data(), out.size()));
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbDwgFile::inspect(const std::uint8_t* data, std::size_t size, Info& info) {
  info = Info();
  if (data == nullptr || size < kHeaderSize + 8 + kChecksumSize) return Oxad::eBadDwgHeader;
  if (std::memcmp(data, kMagic.data(), kMagic.size()) != 0) return Oxad::eBadDwgHeader;
  const std::size_t body = size - kChecksumSize;
  std::uint32_t stored = 0;
  std::memcpy(&stored, data + body, sizeof stored);
  if (crc32(data, body) != stored) return Oxad::eDwgCRCError;

  Reader r(data, body);
  r.skip(kMagic.size());
  info.formatVersion = r.get<std::uint32_t>();
  const auto flags = r.get<std::uint32_t>();
  if (info.formatVersion != kFormatVersion || flags != 0) return Oxad::eBadDwgHeader;
  info.handseed = OxDbHandle(r.get<std::uint64_t>());
  info.blockTable = OxDbHandle(r.get<std::uint64_t>());
  info.layerTable = OxDbHandle(r.get<std::uint64_t>());
  info.namedObjects = OxDbHandle(r.get<std::uint64_t>());

  const auto classCount = r.get<std::uint32_t>();
  if (!r.ok() || classCount > r.left() / kMinClassEntry) return Oxad::eDwgObjectImproperlyRead;
  info.classes.reserve(classCount);
  for (std::uint32_t i = 0; i < classCount && r.ok(); ++i) {
    ClassEntry e;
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
  const auto objectCount = r.get<std::uint32_t>();
  if (!r.ok() || objectCount > r.left() / kRecordFrame) return Oxad::eDwgObjectImproperlyRead;
  info.records.reserve(objectCount);
  for (std::uint32_t i = 0; i < objectCount; ++i) {
    RecordInfo rec;
    rec.offset = r.pos();
    rec.handle = OxDbHandle(r.get<std::uint64_t>());
    rec.classIndex = r.get<std::uint32_t>();
    rec.owner = OxDbHandle(r.get<std::uint64_t>());
    rec.objectVersion = r.get<std::int16_t>();
    const auto items = r.get<std::uint32_t>();
    if (!r.ok() || items > r.left() || rec.handle.isNull() || rec.classIndex >= info.classes.size())
      return Oxad::eDwgObjectImproperlyRead;
    rec.itemsOffset = r.pos();
    rec.itemsSize = items;
    r.skip(items);
    rec.size = r.pos() - rec.offset;
    info.records.push_back(rec);
  }
  // Nothing but the checksum may follow the last record.
  if (!r.ok() || r.left() != 0) return Oxad::eDwgObjectImproperlyRead;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbDwgFile::decode(OxDbDatabase& db, const std::uint8_t* data, std::size_t size) {
  Info info;
  if (const Oxad::ErrorStatus es = inspect(data, size, info); es != Oxad::eOk) return es;
  std::vector<OxRxClass*> classes;
  classes.reserve(info.classes.size());
  for (const ClassEntry& e : info.classes) classes.push_back(readerClass(e));

  db.m_byHandle.reserve(info.records.size());
  OxDbFileFiler filer(&db);
  for (const RecordInfo& rec : info.records) {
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
    if (es != Oxad::eOk || filer.filerStatus() != Oxad::eOk || !filer.atEnd())
      return Oxad::eDwgObjectImproperlyRead;
  }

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
  std::vector<std::uint8_t> bytes;
  if (const Oxad::ErrorStatus es = encode(db, bytes); es != Oxad::eOk) return es;
  return OxDbFileWriter::writeAtomically(path, bytes.data(), bytes.size());
}

Oxad::ErrorStatus OxDbDwgFile::read(OxDbDatabase& db, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (const Oxad::ErrorStatus es = OxDbFileWriter::readAll(path, bytes); es != Oxad::eOk) return es;
  return decode(db, bytes.data(), bytes.size());
}

Oxad::ErrorStatus OxDbDwgFile::inspectFile(const std::filesystem::path& path, Info& info) {
  std::vector<std::uint8_t> bytes;
  if (const Oxad::ErrorStatus es = OxDbFileWriter::readAll(path, bytes); es != Oxad::eOk) return es;
  return inspect(bytes.data(), bytes.size(), info);
}
