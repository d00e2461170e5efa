// Handles stay below the bound drawing files set: a damaged file's handle at or above it is
// refused, the next-handle counter never wraps to handles in use, and a drawing in which two
// objects share a handle is never saved.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "OxDbTestClasses.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbStub.h"
#include "ox/OxDbUtil.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(PN_TEST_DATA_DIR) / "damaged-drawings" / "network";

std::size_t filesIn(const fs::path& folder) {
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++files;
  }
  return files;
}

// The bytes of a small drawing with the fields of its last record changed: its handle and
// its owner, the checksum recomputed.
std::vector<std::uint8_t> drawingWithLastRecord(std::uint64_t handle, std::uint64_t owner) {
  OxDbDatabase db;
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(&db, new OxDbLine(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0)), id), Oxad::eOk);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(OxDbDwgFile::encode(db, bytes), Oxad::eOk);
  OxDbDwgFile::Info info;
  EXPECT_EQ(OxDbDwgFile::inspect(bytes.data(), bytes.size(), info), Oxad::eOk);
  const OxDbDwgFile::RecordInfo& last = info.records.back();
  std::memcpy(bytes.data() + last.offset, &handle, sizeof handle);
  std::memcpy(bytes.data() + last.offset + 12, &owner, sizeof owner);
  fixChecksum(bytes);
  return bytes;
}

}  // namespace

// The two damaged drawings: a line's owner (and in the other a reference) of
// 0xFFFFFFFFFFFFFFFF, and a record handle far above any the drawing gave out. Each is
// refused with a status and leaves the database empty, instead of reading with a counter
// that has wrapped below handles in use.
TEST(OxDbHandleBound, DamagedDrawingsWithHandlesBeyondTheBoundAreRefused) {
  for (const char* name : {"dwg-handle-seed-wrap.oxd", "dwg-handle-seed-below.oxd"}) {
    SCOPED_TRACE(name);
    OxDbDatabase db(false);
    EXPECT_EQ(db.readVexFile(kData / name), Oxad::eDwgObjectImproperlyRead);
    EXPECT_EQ(db.numObjects(true), 0u);
  }
}

// A record's own handle or its owner at the bound or above is refused; just below it reads.
TEST(OxDbHandleBound, RecordHandlesAndOwnersAreCheckedAgainstTheBound) {
  const std::uint64_t limit = OxDbHandle::kLimit;
  struct Case {
    std::uint64_t handle, owner;
    Oxad::ErrorStatus read;
  };
  const Case cases[] = {
      {limit - 1, 2, Oxad::eOk},
      {limit, 2, Oxad::eDwgObjectImproperlyRead},
      {~std::uint64_t{0}, 2, Oxad::eDwgObjectImproperlyRead},
      {9, limit, Oxad::eDwgObjectImproperlyRead},
      {9, ~std::uint64_t{0}, Oxad::eDwgObjectImproperlyRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    const std::vector<std::uint8_t> bytes = drawingWithLastRecord(c.handle, c.owner);
    OxDbDatabase db(false);
    EXPECT_EQ(OxDbDwgFile::decode(db, bytes.data(), bytes.size()), c.read);
  }
  // The structure of such a file still shows, for the shell's info command.
  const std::vector<std::uint8_t> bytes = drawingWithLastRecord(~std::uint64_t{0}, 2);
  OxDbDwgFile::Info info;
  EXPECT_EQ(OxDbDwgFile::inspect(bytes.data(), bytes.size(), info), Oxad::eOk);
  EXPECT_EQ(info.records.back().handle.value(), ~std::uint64_t{0});
}

// A drawing that holds the last handle below the bound gives out no more: adding answers
// a status, and every object keeps a handle of its own.
TEST(OxDbHandleBound, ADrawingAtTheBoundGivesOutNoHandleTwice) {
  const std::vector<std::uint8_t> bytes = drawingWithLastRecord(OxDbHandle::kLimit - 1, 2);
  OxDbDatabase db(false);
  ASSERT_EQ(OxDbDwgFile::decode(db, bytes.data(), bytes.size()), Oxad::eOk);
  EXPECT_EQ(db.handseed().value(), OxDbHandle::kLimit);
  auto* line = new OxDbLine(OxGePoint3d(0, 0, 0), OxGePoint3d(2, 0, 0));
  OxDbObjectId id;
  EXPECT_EQ(db.addOxDbObject(id, line), Oxad::eOutOfRange);
  EXPECT_TRUE(id.isNull());
  delete line;
  std::set<std::uint64_t> handles;
  for (const OxDbObjectId& each : db.objectIds(true)) EXPECT_TRUE(handles.insert(each.handle().value()).second);
  // Nor does a reference make a stub beyond the bound.
  OxDbObjectId beyond;
  EXPECT_EQ(db.getOxDbObjectId(beyond, true, OxDbHandle(OxDbHandle::kLimit)), Oxad::eInvalidInput);
  EXPECT_TRUE(beyond.isNull());
  EXPECT_EQ(db.getOxDbObjectId(beyond, true, OxDbHandle(OxDbHandle::kLimit - 2)), Oxad::eOk);
  EXPECT_EQ(db.handseed().value(), OxDbHandle::kLimit);
}

// However two objects came to share a handle, the save is refused with a status: the file
// on disk stays as it was and no temporary file is left.
TEST(OxDbHandleBound, ADrawingWithTwoObjectsOfOneHandleIsNeverSaved) {
  TempFolder tmp;
  const fs::path path = tmp.file("drawing.oxd");
  OxDbDatabase db;
  const OxDbObjectId first = addClosed(db, new TestNode);
  const OxDbObjectId second = addClosed(db, new TestNode);
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  const std::vector<std::uint8_t> old = readBytes(path);
  second.stub()->handle = first.handle();
  EXPECT_EQ(db.saveAs(path), Oxad::eInvalidInput);
  EXPECT_EQ(readBytes(path), old);
  EXPECT_EQ(filesIn(tmp.file("")), 1u);
  std::vector<std::uint8_t> encoded;
  EXPECT_EQ(OxDbDwgFile::encode(db, encoded), Oxad::eInvalidInput);
}
