// Typed items: every kind round-trips through files and memory; wrong kinds fail with a status.
#include <gtest/gtest.h>

#include <functional>

#include "OxDbTestClasses.h"
#include "ox/OxDbCopyFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUndoFiler.h"

// Covers typed filing from whole drawings down to single items. Objects are saved, read into a
// second database and found again by handle, while memory filers are written, reset and read to
// show how a wrong kind or a missing item is reported. The version a TestAllItems record is
// written with, and the version last read, are static members shared by the tests, so each drawing
// test sets the write version before it saves. The last test copies an object without any file.
TEST(OxDbFiling, EveryItemKindRoundTripsThroughSaveAndOpenWithItsVersion) {
  TempFolder tmp;
  OxDbHandle handle, handleA, handleC;
  {
    OxDbObjectId id, a, c;
    OxDbDatabase db;
    // Two stored objects give the reference items real targets that can be looked up after
    // reading.
    a = addClosed(db, new TestNode);
    c = addClosed(db, new TestNode);
    auto* obj = new TestAllItems;
    obj->fill(a, c);
    ASSERT_EQ(db.addOxDbObject(id, obj), Oxad::eOk);
    obj->close();
    TestAllItems::s_writeVersion = 1214;
    ASSERT_EQ(db.saveAs(tmp.file("all.oxd")), Oxad::eOk);
    EXPECT_EQ(TestAllItems::s_lastWritten, 1214);
    // Handles are kept because they are filed with the drawing, whereas the ids belong to this
    // database, which is destroyed at the end of the block.
    handle = id.handle();
    handleA = a.handle();
    handleC = c.handle();
  }
  OxDbDatabase db(false);
  // Cleared to a value no record carries, so the 1214 expected below can only come from this read.
  TestAllItems::s_lastRead = -1;
  ASSERT_EQ(db.readVexFile(tmp.file("all.oxd")), Oxad::eOk);
  EXPECT_EQ(TestAllItems::s_lastRead, 1214);

  OxDbObjectId readId, readA, readC;
  ASSERT_EQ(db.getOxDbObjectId(readId, false, handle), Oxad::eOk);
  ASSERT_EQ(db.getOxDbObjectId(readA, false, handleA), Oxad::eOk);
  ASSERT_EQ(db.getOxDbObjectId(readC, false, handleC), Oxad::eOk);
  TestAllItems* back = nullptr;
  ASSERT_EQ(oxdbOpenObject(back, readId, OxDb::kForRead), Oxad::eOk);
  TestAllItems expected;
  // Filled with the ids looked up in the second database, since the references read back must
  // point at its objects and not at those of the first.
  expected.fill(readA, readC);
  EXPECT_TRUE(back->sameAs(expected));
  EXPECT_EQ(back->hardPtr, readA);
  EXPECT_EQ(back->softPtr, readC);
  // A null reference has to survive as null, beside the three that have targets.
  EXPECT_TRUE(back->hardOwn.isNull());
  EXPECT_EQ(back->softOwn, readA);
  back->close();
}

TEST(OxDbFiling, RecordOfAnOlderVersionLeavesOutGatedItems) {
  TempFolder tmp;
  OxDbHandle handle;
  {
    OxDbDatabase db;
    auto* obj = new TestAllItems;
    obj->fill(OxDbObjectId(), OxDbObjectId());
    handle = addClosed(db, obj).handle();
    // Lower than the 1214 of the full record, so the gated item is left out when writing, and the
    // reader must skip it too or it would take the next item in its place.
    TestAllItems::s_writeVersion = 627;
    ASSERT_EQ(db.saveAs(tmp.file("old.oxd")), Oxad::eOk);
    // The static outlives this test, so it is put back to the full version.
    TestAllItems::s_writeVersion = 1214;
  }
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(tmp.file("old.oxd")), Oxad::eOk);
  EXPECT_EQ(TestAllItems::s_lastRead, 627);
  OxDbObjectId id;
  db.getOxDbObjectId(id, false, handle);
  TestAllItems* back = nullptr;
  ASSERT_EQ(oxdbOpenObject(back, id, OxDb::kForRead), Oxad::eOk);
  // The gated item was not in the record, so the member holds 0 and not the value fill() gave it.
  EXPECT_EQ(back->gated, 0);
  // The smallest 64-bit integer, spelled as a subtraction because 9223372036854775808 does not fit
  // a signed literal. Its arrival also shows that leaving out the gated item did not shift the
  // others.
  EXPECT_EQ(back->i64, -9223372036854775807LL - 1);
  back->close();
}

TEST(OxDbFiling, ReadingAnotherItemKindFailsWithStatusAndStaysFailed) {
  struct Case {
    const char* name;
    std::function<void(OxDbDwgFiler&)> write;
    std::function<Oxad::ErrorStatus(OxDbDwgFiler&)> read;
  };
  // Several pairs match in size and differ only in kind, such as int16 and uint16, or a point and
  // a vector of three doubles, so comparing byte counts would not catch them. In the last pair the
  // kind agrees and the length does not.
  const Case cases[] = {
      {"int32 as string", [](OxDbDwgFiler& f) { f.writeInt32(7); },
       [](OxDbDwgFiler& f) { std::wstring s; return f.readString(&s); }},
      {"string as int32", [](OxDbDwgFiler& f) { f.writeString(L"x"); },
       [](OxDbDwgFiler& f) { std::int32_t v; return f.readInt32(&v); }},
      {"int16 as uint16", [](OxDbDwgFiler& f) { f.writeInt16(-1); },
       [](OxDbDwgFiler& f) { std::uint16_t v; return f.readUInt16(&v); }},
      {"hard pointer as soft pointer", [](OxDbDwgFiler& f) { f.writeHardPointerId(OxDbObjectId()); },
       [](OxDbDwgFiler& f) { OxDbSoftPointerId v; return f.readSoftPointerId(&v); }},
      {"point3d as vector3d", [](OxDbDwgFiler& f) { f.writePoint3d({1, 2, 3}); },
       [](OxDbDwgFiler& f) { OxGeVector3d v; return f.readVector3d(&v); }},
      {"5 bytes as 16 bytes", [](OxDbDwgFiler& f) { f.writeBytes("abcde", 5); },
       [](OxDbDwgFiler& f) { std::uint8_t buf[16]; return f.readBytes(buf, sizeof buf); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OxDbMemoryFiler filer;
    c.write(filer);
    // A valid item after the mismatched one, which would read as 99 if the filer recovered.
    filer.writeInt32(99);
    filer.reset();
    EXPECT_EQ(c.read(filer), Oxad::eFilerError);
    // Sticky: the item after it is not read either.
    std::int32_t next = -1;
    EXPECT_EQ(filer.readInt32(&next), Oxad::eFilerError);
    // The failed read overwrites the -1 with 0, so a caller that ignores the status gets zero and
    // not its old value.
    EXPECT_EQ(next, 0);
  }
}

TEST(OxDbFiling, ReadingPastTheEndIsEndOfFile) {
  OxDbMemoryFiler filer;
  filer.writeDouble(1.0);
  filer.reset();
  double d = 0;
  EXPECT_EQ(filer.readDouble(&d), Oxad::eOk);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(filer.readDouble(&d), Oxad::eEndOfFile);
  // Running out of data gives eEndOfFile, unlike the eFilerError of a wrong kind, and it too
  // zeroes the output, which held 1.0 from the read before.
  EXPECT_EQ(d, 0.0);
}

TEST(OxDbFiling, FilersReportTheirTypes) {
  EXPECT_EQ(OxDbCopyFiler().filerType(), OxDb::kCopyFiler);
  EXPECT_EQ(OxDbUndoFiler().filerType(), OxDb::kUndoFiler);
  // Pins the numeric values, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(OxDb::kFileFiler), 0);
  EXPECT_EQ(static_cast<int>(OxDb::kCopyFiler), 1);
  EXPECT_EQ(static_cast<int>(OxDb::kBagFiler), 3);
}

TEST(OxDbFiling, CloneCopiesThroughTheCopyFilerOutsideTheDatabase) {
  OxDbDatabase db;
  const OxDbObjectId target = addClosed(db, new TestNode);
  auto* node = new TestNode;
  node->value = 42;
  node->hard = target;
  addClosed(db, node);
  // The clone belongs to no database, so the caller owns it and the unique_ptr deletes it.
  std::unique_ptr<OxRxObject> copy(node->clone());
  auto* cloned = TestNode::cast(copy.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_FALSE(cloned->isDatabaseResident());
  EXPECT_EQ(cloned->value, 42);
  // The reference is copied as it stands: the clone points at the same target object, not at a
  // copy of it.
  EXPECT_EQ(cloned->hard, target);
}
