// Drawing files: proxies of unknown classes, damaged files, failed saves.
#include <gtest/gtest.h>

#include <cstring>

#include "OxDbTestClasses.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFileWriter.h"
#include "ox/OxDbProxyObject.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"

namespace {

// A class only the writing side knows: registered by hand, deleted before reading.
OxRxClass* g_secretClass = nullptr;

// Its class is whatever g_secretClass points at, so an instance can live only while that class is
// registered. The test relies on this split: the class exists while the first file is written and
// is deleted before that file is read.
class SecretObject : public OxDbObject {
public:
  OxRxClass* isA() const override { return g_secretClass; }
  // Writes a string, a double and a hard pointer after the base data, so the record holds several
  // kinds of item that the reading side has no class to interpret and must carry through
  // unchanged.
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* f) const override {
    OxDbObject::dwgOutFields(f);
    f->writeString(L"kept as it is");
    f->writeDouble(2.5);
    f->writeHardPointerId(target);
    return f->filerStatus();
  }
  // An unusual version that the test later expects back from the proxy, which shows that it
  // travelled through the file.
  std::int16_t objectVersion() const override { return 777; }
  OxDbObjectId target;
};

OxRxObject* makeSecret() { return new SecretObject; }

// A drawing with a few objects of several classes, saved to `path`.
void saveSample(const std::filesystem::path& path) {
  OxDbDatabase db;
  auto* node = new TestNode;
  node->value = 5;
  OxDbObjectId nodeId;
  oxdbAddToNamedObjects(&db, L"Node", node, nodeId);
  auto* ent = new TestEntity;
  ent->value = 9;
  OxDbObjectId entId;
  oxdbAppendToModelSpace(&db, ent, entId);
  // A fatal assertion leaves only this helper, not the test that called it; a caller then fails on
  // its own when it reads the file.
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
}

// A node that files its value, then fails: a save reaching it cannot finish.
class UnfilableNode : public TestNode {
public:
  // The base class files its items without trouble and the error is only in the returned status,
  // so a save has to look at what dwgOutFields returns and not just at the state of the filer.
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override {
    TestNode::dwgOutFields(filer);
    return Oxad::eNotImplemented;
  }
};

// A drawing of `count` nodes whose values spread over many bytes, far more than a save
// gathers before it writes.
void addNodes(OxDbDatabase& db, int count) {
  for (int i = 0; i < count; ++i) {
    auto* node = new TestNode;
    // With 40000 nodes the largest value is 39999 * 7919 = 316752081, which still fits in a 32-bit
    // int.
    node->value = i * 7919;
    addClosed(db, node);
  }
}

// Counts each entry directly in the folder, so a temporary file left beside the drawing raises the
// result above one.
std::size_t filesIn(const std::filesystem::path& folder) {
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++files;
  }
  return files;
}

}  // namespace

// A save writes the file as it encodes it, piece by piece: what lands on disk is byte for
// byte what encoding the drawing in one go gives, and it reads back whole.
TEST(OxDbDwgFile, ASaveWrittenInPiecesHoldsExactlyTheEncodedBytes) {
  TempFolder tmp;
  OxDbDatabase db;
  addNodes(db, 40000);
  std::vector<std::uint8_t> encoded;
  // The same unchanged drawing is encoded here and again by the save. The two can match only if
  // nothing in the bytes depends on when or how often the drawing is written.
  ASSERT_EQ(OxDbDwgFile::encode(db, encoded), Oxad::eOk);
  // Guards the test itself: a small drawing might be written in one go and prove nothing about
  // pieces.
  ASSERT_GT(encoded.size(), 1000000u);
  ASSERT_EQ(db.saveAs(tmp.file("large.oxd")), Oxad::eOk);
  EXPECT_EQ(readBytes(tmp.file("large.oxd")), encoded);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(tmp.file("large.oxd")), Oxad::eOk);
  EXPECT_EQ(reopened.numObjects(false), db.numObjects(false));
}

// An object that fails to file, after much has been written already, fails the save with
// its own status; the old file stays as it was and no temporary file is left.
TEST(OxDbDwgFile, AnObjectThatFailsToFileFailsTheSaveAndLeavesTheOldFile) {
  TempFolder tmp;
  const std::filesystem::path path = tmp.file("drawing.oxd");
  saveSample(path);
  const std::vector<std::uint8_t> old = readBytes(path);
  OxDbDatabase db;
  addNodes(db, 40000);
  // Added after the 40000 others, so that much of the drawing is encoded before the failure.
  addClosed(db, new UnfilableNode);
  EXPECT_EQ(db.saveAs(path), Oxad::eNotImplemented);
  EXPECT_EQ(readBytes(path), old);
  // An empty name gives the folder itself, and the old drawing must be the one file in it.
  EXPECT_EQ(filesIn(tmp.file("")), 1u);
  std::vector<std::uint8_t> encoded;
  // Encoding into memory gives the same status, so it comes from the object and not from the file
  // being written.
  EXPECT_EQ(OxDbDwgFile::encode(db, encoded), Oxad::eNotImplemented);
}

// Runs in three stages: write a drawing while the class is registered, delete the class and read
// the file, then save again and compare the object's record in both files byte for byte.
TEST(OxDbDwgFile, UnknownClassOpensAsProxyAndSavesTheSameRecordBytes) {
  TempFolder tmp;
  OxDbHandle secretHandle;
  {
    // The new class names its parent by string, so the parent's descriptor is brought up first.
    OxDbObject::desc();
    g_secretClass = newOxRxClass(L"TestSecretObject", L"OxDbObject", 25, 0, OxProxyFlags::kEraseAllowed,
                                 &makeSecret, L"TEST_SECRET", L"SecretApp");
    OxDbDatabase db;
    auto* secret = new SecretObject;
    secret->target = db.layerZeroId();
    OxDbObjectId id;
    ASSERT_EQ(oxdbAddToNamedObjects(&db, L"Secret", secret, id), Oxad::eOk);
    // Ids belong to the drawing, which ends with this block. The handle is stored in the file and
    // finds the object again after the reopen.
    secretHandle = id.handle();
    ASSERT_EQ(db.saveAs(tmp.file("first.oxd")), Oxad::eOk);
  }
  // The first drawing is already gone here, and with it the object whose isA returns this class.
  // Deleting the class earlier would leave that object with a dangling class pointer.
  deleteOxRxClass(g_secretClass);
  g_secretClass = nullptr;

  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(tmp.file("first.oxd")), Oxad::eOk);
  OxDbObjectId id;
  ASSERT_EQ(db.getOxDbObjectId(id, false, secretHandle), Oxad::eOk);
  OxDbDictionary* typed = nullptr;
  // Opening the object as some real class tells the caller that it is a proxy, which is different
  // from an ordinary mismatch of classes.
  EXPECT_EQ(oxdbOpenObject(typed, id, OxDb::kForRead), Oxad::eWasProxy);
  OxDbProxyObject* proxy = nullptr;
  ASSERT_EQ(oxdbOpenObject(proxy, id, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(proxy->originalClassName(), L"TestSecretObject");
  EXPECT_EQ(proxy->originalDxfName(), L"TEST_SECRET");
  EXPECT_EQ(proxy->objectVersion(), 777);
  proxy->close();
  ASSERT_EQ(db.saveAs(tmp.file("second.oxd")), Oxad::eOk);

  OxDbDwgFile::Info first, second;
  ASSERT_EQ(OxDbDwgFile::inspectFile(tmp.file("first.oxd"), first), Oxad::eOk);
  ASSERT_EQ(OxDbDwgFile::inspectFile(tmp.file("second.oxd"), second), Oxad::eOk);
  // Cuts the object's whole record out of a file by the offset and size that inspect reports. A
  // missing handle gives an empty vector, so the caller must rule that out first, or two missing
  // records would compare as equal.
  const auto recordOf = [&](const OxDbDwgFile::Info& info, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readBytes(path);
    for (const auto& r : info.records)
      if (r.handle == secretHandle)
        return std::vector<std::uint8_t>(bytes.begin() + r.offset, bytes.begin() + r.offset + r.size);
    return std::vector<std::uint8_t>();
  };
  const std::vector<std::uint8_t> before = recordOf(first, tmp.file("first.oxd"));
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(recordOf(second, tmp.file("second.oxd")), before);
  // The class-table entry is kept too.
  bool kept = false;
  // All four properties must match in one and the same entry; matches spread over several entries
  // do not count.
  for (const auto& c : second.classes)
    kept |= c.className == L"TestSecretObject" && c.dxfName == L"TEST_SECRET" && c.appName == L"SecretApp" &&
            c.proxyFlags == OxProxyFlags::kEraseAllowed;
  EXPECT_TRUE(kept);
}

// Tries each length from 0 to one byte less than the whole, both from memory and from a file. The
// drawing must hold no objects after either failure, so a broken file never leaves a partly filled
// drawing.
TEST(OxDbDwgFile, FileCutShortAtAnyByteOpensWithStatusAndNoObjects) {
  TempFolder tmp;
  saveSample(tmp.file("whole.oxd"));
  const std::vector<std::uint8_t> whole = readBytes(tmp.file("whole.oxd"));
  ASSERT_GT(whole.size(), 100u);
  for (std::size_t n = 0; n < whole.size(); ++n) {
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    // The exact-size buffer lets AddressSanitizer catch any read past its end.
    cut.shrink_to_fit();
    OxDbDatabase db(false);
    EXPECT_NE(OxDbDwgFile::decode(db, cut.data(), cut.size()), Oxad::eOk) << "cut at " << n;
    writeBytes(tmp.file("cut.oxd"), cut);
    EXPECT_NE(db.readVexFile(tmp.file("cut.oxd")), Oxad::eOk) << "cut at " << n;
    EXPECT_EQ(db.numObjects(true), 0u) << "cut at " << n;
  }
}

// The checksum is left as it was. A change within one byte is always caught by a 32-bit CRC, so
// the exact status can be expected for every position in every record.
TEST(OxDbDwgFile, FlippedByteInAnObjectRecordOpensWithStatusAndNoObjects) {
  TempFolder tmp;
  saveSample(tmp.file("whole.oxd"));
  const std::vector<std::uint8_t> whole = readBytes(tmp.file("whole.oxd"));
  OxDbDwgFile::Info info;
  ASSERT_EQ(OxDbDwgFile::inspect(whole.data(), whole.size(), info), Oxad::eOk);
  for (const auto& rec : info.records) {
    for (std::size_t at = rec.offset; at < rec.offset + rec.size; ++at) {
      std::vector<std::uint8_t> bad = whole;
      bad[at] ^= 0x5A;
      writeBytes(tmp.file("bad.oxd"), bad);
      OxDbDatabase db(false);
      EXPECT_EQ(db.readVexFile(tmp.file("bad.oxd")), Oxad::eDwgCRCError);
      EXPECT_EQ(db.numObjects(true), 0u);
    }
  }
}

TEST(OxDbDwgFile, DamageBehindAValidChecksumNeverReadsPastTheBuffer) {
  // With the checksum recomputed, every flipped byte reaches the structural
  // checks; each outcome is a status or a complete drawing, never a crash.
  TempFolder tmp;
  saveSample(tmp.file("whole.oxd"));
  const std::vector<std::uint8_t> whole = readBytes(tmp.file("whole.oxd"));
  // The last four bytes are left out because they hold the checksum, which is recomputed anyway.
  for (std::size_t at = 0; at + 4 < whole.size(); ++at) {
    // The flips change the lowest bit, the highest bit and all bits. A count byte of 5 becomes 4,
    // 133 or 250, so counts and lengths are tried slightly wrong as well as far too large.
    for (std::uint8_t flip : {std::uint8_t(0x01), std::uint8_t(0x80), std::uint8_t(0xFF)}) {
      std::vector<std::uint8_t> bad = whole;
      bad[at] ^= flip;
      fixChecksum(bad);
      bad.shrink_to_fit();
      OxDbDatabase db(false);
      const Oxad::ErrorStatus es = OxDbDwgFile::decode(db, bad.data(), bad.size());
      // A refusal is a good outcome here. Only a drawing that was accepted has to show that its
      // block table is there.
      if (es != Oxad::eOk) continue;
      EXPECT_FALSE(db.blockTableId().isNull());
    }
  }
}

// Puts impossible numbers into the places where the reader learns how much follows. Each must be
// checked against the bytes that remain before it is used to reserve memory or to advance.
TEST(OxDbDwgFile, CountLargerThanTheRestOfTheFileIsRefused) {
  TempFolder tmp;
  saveSample(tmp.file("whole.oxd"));
  const std::vector<std::uint8_t> whole = readBytes(tmp.file("whole.oxd"));
  OxDbDwgFile::Info info;
  ASSERT_EQ(OxDbDwgFile::inspect(whole.data(), whole.size(), info), Oxad::eOk);
  const std::size_t classCountAt = 48;
  // A count or length is a four-byte number directly before what it measures, so it is found four
  // bytes ahead of the first record, and likewise ahead of that record's items.
  const std::size_t objectCountAt = info.records.front().offset - 4;
  const std::size_t firstItemsLengthAt = info.records.front().itemsOffset - 4;
  // The first class entry starts with the length of its name, right behind the class count: 48 + 4
  // = 52.
  const std::size_t firstClassNameLengthAt = classCountAt + 4;
  struct Case {
    const char* name;
    std::size_t at;
  };
  for (const Case& c : {Case{"class count", classCountAt}, Case{"object count", objectCountAt},
                        Case{"item byte count", firstItemsLengthAt}, Case{"string length", firstClassNameLengthAt}}) {
    // The values are the largest signed and the largest unsigned 32-bit number, where careless
    // sums wrap around, and the size of the file, which is always more than what is left behind
    // the field.
    for (std::uint32_t value : {0x7FFFFFFFu, 0xFFFFFFFFu, static_cast<std::uint32_t>(whole.size())}) {
      SCOPED_TRACE(c.name);
      std::vector<std::uint8_t> bad = whole;
      // Copied as bytes because the position need not be aligned for a 32-bit write.
      std::memcpy(bad.data() + c.at, &value, 4);
      fixChecksum(bad);
      writeBytes(tmp.file("bad.oxd"), bad);
      OxDbDatabase db(false);
      // The checksum is valid again, so this status has to come from the structural checks.
      EXPECT_EQ(db.readVexFile(tmp.file("bad.oxd")), Oxad::eDwgObjectImproperlyRead);
      EXPECT_EQ(db.numObjects(true), 0u);
    }
  }
  // A count inside a record (the dictionary's entry count) fails the same way.
  OxDbDatabase probe(false);
  // The undamaged file is read once to learn the handle of the named objects dictionary, by which
  // its record is picked below.
  ASSERT_EQ(probe.readVexFile(tmp.file("whole.oxd")), Oxad::eOk);
  for (const auto& rec : info.records) {
    if (rec.handle != probe.namedObjectsDictionaryId().handle()) continue;
    std::vector<std::uint8_t> bad = whole;
    // Base data: u32 reactor count item (5 bytes), ext dict id (9), then the entry count item.
    const std::size_t entryCountAt = rec.itemsOffset + 5 + 9 + 1;
    // An item is one leading byte and then its value, 1 + 4 for the reactor count and 1 + 8 for
    // the id. The entry count's own four bytes therefore begin 5 + 9 + 1 = 15 bytes into the
    // items.
    const std::uint32_t huge = 0x10000000u;
    std::memcpy(bad.data() + entryCountAt, &huge, 4);
    fixChecksum(bad);
    writeBytes(tmp.file("bad.oxd"), bad);
    OxDbDatabase db(false);
    EXPECT_EQ(db.readVexFile(tmp.file("bad.oxd")), Oxad::eDwgObjectImproperlyRead);
    EXPECT_EQ(db.numObjects(true), 0u);
  }
}

// The text is 200 bytes long, so it is refused for what its header says, while a missing file
// gives a different status. One drawing takes both failures in turn and stays empty.
TEST(OxDbDwgFile, NotADrawingOrAMissingFileGivesAStatus) {
  TempFolder tmp;
  writeBytes(tmp.file("text.oxd"), std::vector<std::uint8_t>(200, 'x'));
  OxDbDatabase db(false);
  EXPECT_EQ(db.readVexFile(tmp.file("text.oxd")), Oxad::eBadDwgHeader);
  EXPECT_EQ(db.readVexFile(tmp.file("missing.oxd")), Oxad::eFileAccessErr);
  EXPECT_EQ(db.numObjects(true), 0u);
}

TEST(OxDbDwgFile, FailedSaveLeavesTheOldFileAsItWas) {
  TempFolder tmp;
  const std::filesystem::path path = tmp.file("drawing.oxd");
  saveSample(path);
  const std::vector<std::uint8_t> old = readBytes(path);
  for (OxDbFileWriter::Step failing : {OxDbFileWriter::Step::kCreate, OxDbFileWriter::Step::kWrite,
                                       OxDbFileWriter::Step::kSync, OxDbFileWriter::Step::kRename}) {
    // This drawing differs from the saved sample, so a file that was replaced in spite of the
    // failure would show in the comparison below.
    OxDbDatabase db;
    addClosed(db, new TestNode);
    // The hook is asked at each step of the save and makes the one it answers true for fail.
    OxDbFileWriter::setFaultHook([failing](OxDbFileWriter::Step s) { return s == failing; });
    EXPECT_EQ(db.saveAs(path), Oxad::eFileAccessErr);
    // The hook is set on the class and not on one writer, so left in place it would make later
    // saves fail too, in other tests as well.
    OxDbFileWriter::setFaultHook({});
    EXPECT_EQ(readBytes(path), old);
    // No temporary file is left beside it.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
      (void)entry;
      ++files;
    }
    EXPECT_EQ(files, 1u);
  }
}

// The seed is noted before the save. After the reopen a new object must get a handle at or above
// it, or it could take the handle of an object that was loaded.
TEST(OxDbDwgFile, ReopenedDrawingKeepsHandlesRootsAndGivesNewHandlesAfterThem) {
  TempFolder tmp;
  OxDbHandle seed;
  {
    OxDbDatabase db;
    addClosed(db, new TestNode);
    seed = db.handseed();
    ASSERT_EQ(db.saveAs(tmp.file("a.oxd")), Oxad::eOk);
  }
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(tmp.file("a.oxd")), Oxad::eOk);
  EXPECT_FALSE(db.modelSpaceId().isNull());
  EXPECT_FALSE(db.layerZeroId().isNull());
  const OxDbObjectId fresh = addClosed(db, new TestNode);
  EXPECT_GE(fresh.handle().value(), seed.value());
}

TEST(OxDbDwgFile, ChecksumIsTheStandardCrc32) {
  const char* text = "123456789";
  // This is the published check value of CRC-32 for the nine digits.
  EXPECT_EQ(OxDbDwgFile::crc32(reinterpret_cast<const std::uint8_t*>(text), 9), 0xCBF43926u);
  // Lengths around the 8-byte steps agree with the byte-wise form.
  std::vector<std::uint8_t> data(37);
  // The cast wraps values above 255: the bytes start 11, 48, 85, and the last, 36 * 37 + 11 =
  // 1343, becomes 63.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // Lengths 0 to 37 cover the empty input, lengths below one step, and each possible remainder
  // after whole steps.
  for (std::size_t n = 0; n <= data.size(); ++n) {
    // The reference works bit by bit: start with all ones, shift right through the reflected
    // polynomial, and invert at the end. With no bytes it gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
      c ^= data[i];
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    EXPECT_EQ(OxDbDwgFile::crc32(data.data(), n), c ^ 0xFFFFFFFFu) << n;
  }
}

TEST(OxDbDwgFile, TheFirstDamagedByteOfACutFileIsWithinTheRecordThatRunsPastTheEnd) {
  TempFolder tmp;
  saveSample(tmp.file("whole.oxd"));
  const std::vector<std::uint8_t> whole = readBytes(tmp.file("whole.oxd"));
  OxDbDwgFile::Info info;
  ASSERT_EQ(OxDbDwgFile::inspect(whole.data(), whole.size(), info), Oxad::eOk);
  ASSERT_FALSE(info.records.empty());
  EXPECT_EQ(OxDbDwgFile::firstDamagedByte(whole.data(), whole.size()), whole.size()) << "a whole file holds";
  // Cut inside a record: the place told is that record's first byte, never past the cut.
  const OxDbDwgFile::RecordInfo& last = info.records.back();
  // The cuts fall one byte into the last record, one byte before its end, in the middle of the
  // file and near its head. For these only the bounds are checked; the first cut is checked
  // exactly below.
  for (const std::size_t cut : {last.offset + 1, last.offset + last.size - 1, whole.size() / 2, std::size_t{60}}) {
    const std::size_t at = OxDbDwgFile::firstDamagedByte(whole.data(), cut);
    EXPECT_GT(at, 0u) << cut;
    EXPECT_LE(at, cut) << cut;
  }
  // One byte of the last record is left, so the place told is where that record begins.
  EXPECT_EQ(OxDbDwgFile::firstDamagedByte(whole.data(), last.offset + 1), last.offset);
  // A flipped byte only the checksum sees cannot be placed; other bytes are no drawing.
  std::vector<std::uint8_t> flipped = whole;
  flipped[last.itemsOffset] ^= 0x5A;
  // The answer equals the size, just as for a whole file, so that result alone does not prove that
  // the checksum holds.
  EXPECT_EQ(OxDbDwgFile::firstDamagedByte(flipped.data(), flipped.size()), flipped.size());
  const std::uint8_t text[] = "not a drawing at all";
  EXPECT_EQ(OxDbDwgFile::firstDamagedByte(text, sizeof text), 0u);
  // With no bytes at all the answer is 0, which is also the size.
  EXPECT_EQ(OxDbDwgFile::firstDamagedByte(nullptr, 0), 0u);
}
