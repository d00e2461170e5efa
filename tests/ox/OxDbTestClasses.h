// OxDbTestClasses.h — small persistent classes and recorders shared by the database tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbObjectReactor.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"

// Files one item of every kind; remembers the versions its filing was handed.
class TestAllItems : public OxDbObject {
  OX_DECLARE_MEMBERS(TestAllItems)
public:
  static OxRxObject* create() { return new TestAllItems; }
  std::int16_t objectVersion() const override { return s_writeVersion; }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  // Sets every field to distinct values that need all their bits.
  void fill(const OxDbObjectId& a, const OxDbObjectId& b);
  bool sameAs(const TestAllItems& o) const;

  static std::int16_t s_writeVersion;
  static std::int16_t s_lastWritten;
  static std::int16_t s_lastRead;

  bool b = false;
  std::int8_t i8 = 0;
  std::uint8_t u8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  double real = 0;
  OxGePoint2d p2;
  OxGePoint3d p3;
  OxGeVector2d v2;
  OxGeVector3d v3;
  std::wstring text;
  std::vector<std::uint8_t> bytes;
  std::uint8_t guid[16] = {};
  OxDbHandle handle;
  OxDbHardPointerId hardPtr;
  OxDbSoftPointerId softPtr;
  OxDbHardOwnershipId hardOwn;
  OxDbSoftOwnershipId softOwn;
  // Items that exist only from version 628 on.
  std::int32_t gated = 0;
};

// A node that owns children, points at others and holds a value.
class TestNode : public OxDbObject {
  OX_DECLARE_MEMBERS(TestNode)
public:
  static OxRxObject* create() { return new TestNode; }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus setValue(std::int32_t v);

  std::int32_t value = 0;
  std::vector<OxDbObjectId> owned;  // hard ownership
  OxDbObjectId hard;                // hard pointer
  OxDbObjectId soft;                // soft pointer
};

// An entity with a value and a soft pointer.
class TestEntity : public OxDbEntity {
  OX_DECLARE_MEMBERS(TestEntity)
public:
  static OxRxObject* create() { return new TestEntity; }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  std::int32_t value = 0;
  OxDbObjectId soft;
};

// A persistent reactor that counts what it hears (counts are not filed).
class TestPersistentReactor : public OxDbObject {
  OX_DECLARE_MEMBERS(TestPersistentReactor)
public:
  static OxRxObject* create() { return new TestPersistentReactor; }
  void modified(const OxDbObject*) override { ++modifiedCount; }
  void erased(const OxDbObject*, bool erasing) override { erasing ? ++erasedCount : ++unerasedCount; }
  int modifiedCount = 0;
  int erasedCount = 0;
  int unerasedCount = 0;
};

// A transient reactor that logs every notification as text.
class TestRecorder : public OxDbObjectReactor {
public:
  void openedForModify(const OxDbObject*) override { log.push_back(L"openedForModify"); }
  void modified(const OxDbObject* obj) override {
    log.push_back(obj->isUndoing() ? L"modified(undoing)" : L"modified");
  }
  void erased(const OxDbObject*, bool erasing) override { log.push_back(erasing ? L"erased" : L"unerased"); }
  void copied(const OxDbObject*, const OxDbObject* c) override {
    log.push_back(L"copied");
    copy = c->objectId();
  }
  void goodbye(const OxDbObject*) override { log.push_back(L"goodbye"); }
  int count(const std::wstring& what) const;
  std::vector<std::wstring> log;
  OxDbObjectId copy;
};

// Adds a new object to `db` with an owner and closes it; answers its id.
OxDbObjectId addClosed(OxDbDatabase& db, OxDbObject* obj, const OxDbObjectId& owner = OxDbObjectId());

// A temporary folder for one test, removed with it.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  std::filesystem::path file(const std::string& name) const { return m_path / name; }

private:
  std::filesystem::path m_path;
};

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// Recomputes the trailing checksum, so a test can reach the checks behind it.
void fixChecksum(std::vector<std::uint8_t>& bytes);
