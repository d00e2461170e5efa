// Exchange filing: subclass markers, text form, filer types.
#include <gtest/gtest.h>

#include "OxDbTestClasses.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbDxfTextFiler.h"
#include "ox/OxDbUtil.h"

// Checks the exchange filers at three levels: the type each reports, an entity filing itself
// through the bag filer, and raw group-code items passing through the text filer and a file on
// disk. Items are read back in the order they were written, each under its own group code, and a
// written bag is reset before reading. Bad input is expected to give eBadDxfSequence.
TEST(OxDbDxfFiler, InMemoryFormIsTheBagFilerAndDiskFormIsTheFileFiler) {
  EXPECT_EQ(OxDbDxfBagFiler().filerType(), OxDb::kBagFiler);
  EXPECT_EQ(OxDbDxfTextFiler().filerType(), OxDb::kFileFiler);
}

TEST(OxDbDxfFiler, EntityWritesItsSubclassMarkerAndReadsBackThroughIt) {
  OxDbDatabase db;
  OxDbObjectId id;
  auto* ent = new TestEntity;
  ent->setColorIndex(3);
  oxdbAppendToModelSpace(&db, ent, id);
  OxDbDxfBagFiler bag;
  bag.setDatabase(&db);
  ASSERT_EQ(ent->dxfOutFields(&bag), Oxad::eOk);
  // Rewinds the bag so that the copy reads from the first item written.
  bag.reset();
  auto copy = std::make_unique<TestEntity>();
  EXPECT_EQ(copy->dxfInFields(&bag), Oxad::eOk);
  EXPECT_EQ(copy->colorIndex(), 3);
  // Without the marker the reader refuses with 52.
  OxDbDxfBagFiler wrong;
  wrong.writeHandle(5, OxDbHandle(1));
  // A marker is present here but carries another name, so the refusal depends on the name and not
  // just on a marker being there.
  wrong.writeSubclassMarker(L"SomethingElse");
  EXPECT_EQ(copy->dxfInFields(&wrong), Oxad::eBadDxfSequence);
}

TEST(OxDbDxfFiler, TextFormRoundTripsEveryValueKindThroughAFile) {
  TempFolder tmp;
  OxDbDxfTextFiler out;
  // Tab and newline also delimit the fields and lines of the text form, and backslash starts an
  // escape, so this string reads back whole only if all three are escaped.
  out.writeSubclassMarker(L"Tab\tand\nnew line \\ \u00e9");
  out.writeBool(290, true);
  out.writeInt16(70, -3);
  out.writeInt32(90, 123456789);
  // Needs more than 32 bits, so a narrowed value would show.
  out.writeInt64(160, -1234567890123LL);
  out.writeDouble(40, 0.1);
  out.writePoint3d(10, {1.5, -2.5, 1e-300});
  out.writeHandle(5, OxDbHandle(0xABC));
  ASSERT_EQ(out.writeFile(tmp.file("x.txt")), Oxad::eOk);
  OxDbDxfTextFiler in;
  ASSERT_EQ(in.readFile(tmp.file("x.txt")), Oxad::eOk);
  ASSERT_EQ(in.items().size(), out.items().size());
  EXPECT_TRUE(in.atSubclassData(L"Tab\tand\nnew line \\ \u00e9"));
  bool b = false;
  std::int16_t s = 0;
  std::int32_t i = 0;
  std::int64_t l = 0;
  double d = 0;
  OxGePoint3d p;
  OxDbHandle h;
  EXPECT_EQ(in.readBool(290, &b), Oxad::eOk);
  EXPECT_EQ(in.readInt16(70, &s), Oxad::eOk);
  EXPECT_EQ(in.readInt32(90, &i), Oxad::eOk);
  EXPECT_EQ(in.readInt64(160, &l), Oxad::eOk);
  EXPECT_EQ(in.readDouble(40, &d), Oxad::eOk);
  EXPECT_EQ(in.readPoint3d(10, &p), Oxad::eOk);
  EXPECT_EQ(in.readHandle(5, &h), Oxad::eOk);
  EXPECT_TRUE(b);
  EXPECT_EQ(s, -3);
  EXPECT_EQ(i, 123456789);
  EXPECT_EQ(l, -1234567890123LL);
  // Exact equality on purpose: the text must carry enough digits to restore the same double.
  EXPECT_EQ(d, 0.1);
  EXPECT_EQ(p.z, 1e-300);
  EXPECT_EQ(h, OxDbHandle(0xABC));
  EXPECT_TRUE(in.atEOF());
}

TEST(OxDbDxfFiler, MalformedTextIsRefusedAndLeavesNoItems) {
  // In order: X in the kind column, a group code that is no number, 99999 where a 16-bit integer
  // ends at 32767, a point with two coordinates, and the unknown escape \q.
  for (const char* text : {"100\tX\tvalue\n", "abc\tT\tx\n", "70\tS\t99999\n", "10\tP\t1,2\n", "1\tT\tbad\\q\n"}) {
    OxDbDxfTextFiler f;
    EXPECT_EQ(f.fromText(text), Oxad::eBadDxfSequence) << text;
    EXPECT_TRUE(f.items().empty());
  }
}
