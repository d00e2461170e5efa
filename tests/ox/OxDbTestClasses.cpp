// OxDbTestClasses.cpp — filing of the test classes and test helpers.
#include "OxDbTestClasses.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "ox/OxDbDwgFile.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

// Registers the test classes and gives them their filing, along with helpers for temporary
// folders, raw file bytes and checksums. Each class files its base class part first and stops if
// that fails, then reads its own fields in exactly the order they were written, since nothing in
// the stream names a field. The filer's status, returned at the end, stands for all the calls in
// between. The byte helpers let a test load a file, alter it and write it back with a matching
// checksum.
OX_DEFINE_MEMBERS_EX(TestAllItems, OxDbObject, 25, 0, 0x81, &TestAllItems::create, L"TEST_ALL_ITEMS", L"OxTest")
OX_DEFINE_MEMBERS_EX(TestNode, OxDbObject, 25, 0, 0x81, &TestNode::create, L"TEST_NODE", L"OxTest")
OX_DEFINE_MEMBERS_EX(TestEntity, OxDbEntity, 25, 0, 0x81, &TestEntity::create, L"TEST_ENTITY", L"OxTest")
OX_DEFINE_MEMBERS_EX(TestPersistentReactor, OxDbObject, 25, 0, 0x81, &TestPersistentReactor::create,
                     L"TEST_PERSISTENT_REACTOR", L"OxTest")

std::int16_t TestAllItems::s_writeVersion = 1214;
// Shared by all instances: the version of the filer last used, with -1 meaning that none has been
// used yet.
std::int16_t TestAllItems::s_lastWritten = -1;
std::int16_t TestAllItems::s_lastRead = -1;

// Any change to the order or type of a field here needs the same change in dwgInFields, or every
// later field is read from the wrong place.
Oxad::ErrorStatus TestAllItems::dwgOutFields(OxDbDwgFiler* f) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(f); es != Oxad::eOk) return es;
  s_lastWritten = f->objectVersion();
  f->writeBool(b);
  f->writeInt8(i8);
  f->writeUInt8(u8);
  f->writeInt16(i16);
  f->writeUInt16(u16);
  f->writeInt32(i32);
  f->writeUInt32(u32);
  f->writeInt64(i64);
  f->writeUInt64(u64);
  f->writeDouble(real);
  f->writePoint2d(p2);
  f->writePoint3d(p3);
  f->writeVector2d(v2);
  f->writeVector3d(v3);
  f->writeString(text);
  f->writeBytes(bytes.data(), bytes.size());
  f->writeBytes(guid, sizeof guid);
  f->writeHandle(handle);
  f->writeHardPointerId(hardPtr);
  f->writeSoftPointerId(softPtr);
  f->writeHardOwnershipId(hardOwn);
  f->writeSoftOwnershipId(softOwn);
  // Filed only from version 628 on; the reader must test the same limit, or it would read past
  // what was written.
  if (f->objectVersion() >= 628) f->writeInt32(gated);
  return f->filerStatus();
}

Oxad::ErrorStatus TestAllItems::dwgInFields(OxDbDwgFiler* f) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(f); es != Oxad::eOk) return es;
  s_lastRead = f->objectVersion();
  f->readBool(&b);
  f->readInt8(&i8);
  f->readUInt8(&u8);
  f->readInt16(&i16);
  f->readUInt16(&u16);
  f->readInt32(&i32);
  f->readUInt32(&u32);
  f->readInt64(&i64);
  f->readUInt64(&u64);
  f->readDouble(&real);
  f->readPoint2d(&p2);
  f->readPoint3d(&p3);
  f->readVector2d(&v2);
  f->readVector3d(&v3);
  f->readString(&text);
  // This overload sizes the vector from the stream, while the guid below has a fixed length and is
  // read in place.
  f->readBytes(&bytes);
  f->readBytes(guid, sizeof guid);
  f->readHandle(&handle);
  f->readHardPointerId(&hardPtr);
  f->readSoftPointerId(&softPtr);
  f->readHardOwnershipId(&hardOwn);
  f->readSoftOwnershipId(&softOwn);
  // Cleared first, so that an object read from a version below 628 ends with 0 and not with the
  // value it held before.
  gated = 0;
  if (f->objectVersion() >= 628) f->readInt32(&gated);
  return f->filerStatus();
}

// Picks values at the edges of their types, where a wrong width or sign would show. The two ids go
// to the pointer fields, and the first also to the soft owner.
void TestAllItems::fill(const OxDbObjectId& a, const OxDbObjectId& c) {
  b = true;
  i8 = -128;
  u8 = 255;
  i16 = -32768;
  u16 = 65535;
  // The smallest value is written as a subtraction because 2147483648 does not fit an int as a
  // literal.
  i32 = -2147483647 - 1;
  u32 = 4294967295u;
  i64 = -9223372036854775807LL - 1;
  u64 = 18446744073709551615ULL;
  real = -0.1234567890123456789e-300;
  p2 = {1.5, -2.25};
  p3 = {1e300, -1e-300, 3.141592653589793};
  v2 = {0.1, 0.2};
  v3 = {-0.3, 0.4, 0.5};
  // The last symbol lies above U+FFFF and takes two units in UTF-16, so it tests more than the
  // other characters do.
  text = L"Gr\u00fc\u00dfe \u6f22\u5b57 \U0001F600 tab\tend";
  bytes = {0, 1, 2, 0xFE, 0xFF};
  for (int k = 0; k < 16; ++k) guid[k] = static_cast<std::uint8_t>(0xA0 + k);
  handle = OxDbHandle(0x123456789ABCDEFULL);
  hardPtr = a;
  softPtr = c;
  hardOwn = OxDbObjectId();
  softOwn = a;
  // Not zero, so sameAs tells a copy filed below version 628, which holds 0, from the original.
  gated = 628;
}

// The four object ids are left out, so a caller that cares about them must compare them itself.
// The real is compared by its bytes, which tells 0.0 from -0.0.
bool TestAllItems::sameAs(const TestAllItems& o) const {
  // Exact comparisons: filing must not round anything.
  return b == o.b && i8 == o.i8 && u8 == o.u8 && i16 == o.i16 && u16 == o.u16 && i32 == o.i32 && u32 == o.u32 &&
         i64 == o.i64 && u64 == o.u64 && std::memcmp(&real, &o.real, sizeof real) == 0 && p2.x == o.p2.x &&
         p2.y == o.p2.y && p3.x == o.p3.x && p3.y == o.p3.y && p3.z == o.p3.z && v2.x == o.v2.x && v2.y == o.v2.y &&
         v3.x == o.v3.x && v3.y == o.v3.y && v3.z == o.v3.z && text == o.text && bytes == o.bytes &&
         std::memcmp(guid, o.guid, sizeof guid) == 0 && handle == o.handle && gated == o.gated;
}

// The number of owned ids goes ahead of them, so the reader knows how many to take.
Oxad::ErrorStatus TestNode::dwgOutFields(OxDbDwgFiler* f) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(f); es != Oxad::eOk) return es;
  f->writeInt32(value);
  f->writeUInt32(static_cast<std::uint32_t>(owned.size()));
  for (const OxDbObjectId& id : owned) f->writeHardOwnershipId(id);
  f->writeHardPointerId(hard);
  f->writeSoftPointerId(soft);
  return f->filerStatus();
}

Oxad::ErrorStatus TestNode::dwgInFields(OxDbDwgFiler* f) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(f); es != Oxad::eOk) return es;
  f->readInt32(&value);
  // The list is refilled by appending, so old entries must go first.
  owned.clear();
  std::uint32_t n = 0;
  f->readUInt32(&n);
  // The status is tested at each step, so a count larger than the data ends the loop at the first
  // failed read.
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Oxad::eOk; ++i) {
    OxDbHardOwnershipId id;
    f->readHardOwnershipId(&id);
    owned.push_back(id);
  }
  OxDbHardPointerId h;
  OxDbSoftPointerId s;
  f->readHardPointerId(&h);
  f->readSoftPointerId(&s);
  hard = h;
  soft = s;
  return f->filerStatus();
}

// The value stays as it was unless the object is open for write. Assigning the public field
// directly skips this check.
Oxad::ErrorStatus TestNode::setValue(std::int32_t v) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  value = v;
  return Oxad::eOk;
}

Oxad::ErrorStatus TestEntity::dwgOutFields(OxDbDwgFiler* f) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(f); es != Oxad::eOk) return es;
  f->writeInt32(value);
  f->writeSoftPointerId(soft);
  return f->filerStatus();
}

Oxad::ErrorStatus TestEntity::dwgInFields(OxDbDwgFiler* f) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(f); es != Oxad::eOk) return es;
  f->readInt32(&value);
  OxDbSoftPointerId s;
  f->readSoftPointerId(&s);
  soft = s;
  return f->filerStatus();
}

// Counts entries equal to the whole text, not those that merely contain it.
int TestRecorder::count(const std::wstring& what) const {
  return static_cast<int>(std::count(log.begin(), log.end(), what));
}

// Leaves the object closed, so callers must open it by the returned id. If adding fails, the id is
// returned as the failed call left it and the object is not closed.
OxDbObjectId addClosed(OxDbDatabase& db, OxDbObject* obj, const OxDbObjectId& owner) {
  OxDbObjectId id;
  if (db.addOxDbObject(id, obj, owner) != Oxad::eOk) return id;
  obj->close();
  return id;
}

TempFolder::TempFolder() {
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string. If
  // it fails, m_path stays empty.
  std::string pattern = (std::filesystem::temp_directory_path() / "oxdb-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failure there, not by a filesystem exception leaving
  // the destructor.
  std::error_code ec;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The last four bytes hold the CRC of all bytes before them: for 100 bytes it covers 0 to 95 and
// is stored at 96 to 99, in the machine's byte order. Call it after the last change to the
// content. Anything shorter than four bytes is left alone.
void fixChecksum(std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 4) return;
  const std::uint32_t crc = OxDbDwgFile::crc32(bytes.data(), bytes.size() - 4);
  std::memcpy(bytes.data() + bytes.size() - 4, &crc, 4);
}
