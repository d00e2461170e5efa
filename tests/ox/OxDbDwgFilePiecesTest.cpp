// Drawing files read in pieces: records across the pieces and larger than one, and the same answers as a whole read.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "OxDbTestClasses.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

namespace {

// An object of a value and a run of bytes of any length.
class BlobNode : public OxDbObject {
  OX_DECLARE_MEMBERS(BlobNode)
public:
  static OxRxObject* create() { return new BlobNode; }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* f) const override {
    f->writeInt32(value);
    f->writeBytes(blob.data(), blob.size());
    return f->filerStatus();
  }
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* f) override {
    f->readInt32(&value);
    f->readBytes(&blob);
    return f->filerStatus();
  }
  std::int32_t value = 0;
  std::vector<std::uint8_t> blob;
};

}  // namespace

OX_DEFINE_MEMBERS_EX(BlobNode, OxDbObject, 25, 0, 0x81, &BlobNode::create, L"TEST_BLOB_NODE", L"OxTest")

namespace {

constexpr std::size_t kPiece = 1024 * 1024;  // what a read takes at a time

std::vector<std::uint8_t> blobOf(int i, std::size_t size) {
  std::vector<std::uint8_t> blob(size);
  for (std::size_t k = 0; k < size; ++k) blob[k] = static_cast<std::uint8_t>(i * 31 + k * 7);
  return blob;
}

// Records of every length up to a few thousand bytes, so their frames and items fall across
// the pieces at ever other places, and one record larger than three pieces.
std::vector<OxDbHandle> saveLargeDrawing(const std::filesystem::path& path) {
  BlobNode::desc();
  OxDbDatabase db;
  std::vector<OxDbHandle> handles;
  for (int i = 0; i < 3000; ++i) {
    auto* node = new BlobNode;
    node->value = i;
    node->blob = blobOf(i, i == 1500 ? 3 * kPiece + 12345 : static_cast<std::size_t>(i * 37 % 2900));
    handles.push_back(addClosed(db, node).handle());
  }
  EXPECT_EQ(db.saveAs(path), Oxad::eOk);
  return handles;
}

}  // namespace

TEST(OxDbDwgFilePieces, ALargeDrawingReadInPiecesHoldsEveryRecordAsWritten) {
  TempFolder tmp;
  const std::vector<OxDbHandle> handles = saveLargeDrawing(tmp.file("large.oxd"));
  ASSERT_GT(readBytes(tmp.file("large.oxd")).size(), 6 * kPiece);
  OxDbDatabase db(false);
  ASSERT_EQ(db.readVexFile(tmp.file("large.oxd")), Oxad::eOk);
  for (std::size_t i = 0; i < handles.size(); ++i) {
    OxDbObjectId id;
    ASSERT_EQ(db.getOxDbObjectId(id, false, handles[i]), Oxad::eOk) << i;
    BlobNode* node = nullptr;
    ASSERT_EQ(oxdbOpenObject(node, id, OxDb::kForRead), Oxad::eOk) << i;
    EXPECT_EQ(node->value, static_cast<int>(i));
    EXPECT_EQ(node->blob, blobOf(static_cast<int>(i), i == 1500 ? 3 * kPiece + 12345 : i * 37 % 2900)) << i;
    node->close();
  }
  EXPECT_FALSE(db.blockTableId().isNull());
}

TEST(OxDbDwgFilePieces, DamageAndCutsAroundThePiecesAnswerAsAWholeReadDoes) {
  TempFolder tmp;
  saveLargeDrawing(tmp.file("large.oxd"));
  const std::vector<std::uint8_t> whole = readBytes(tmp.file("large.oxd"));
  OxDbDwgFile::Info info;
  ASSERT_EQ(OxDbDwgFile::inspect(whole.data(), whole.size(), info), Oxad::eOk);
  // Places around the ends of the pieces, inside the largest record, in the head and the
  // class table, and at the last bytes before the checksum.
  std::vector<std::size_t> places = {0, 8, 12, 48, 52, 60, info.records.front().offset - 4, whole.size() - 5,
                                     whole.size() - 4, whole.size() - 1};
  for (std::size_t piece = kPiece; piece < whole.size(); piece += kPiece)
    for (std::size_t d = 0; d < 6; ++d) places.push_back(piece - 3 + d);
  const auto sameAnswers = [&](const std::vector<std::uint8_t>& bytes, const char* what, std::size_t at) {
    SCOPED_TRACE(testing::Message() << what << " at " << at);
    OxDbDatabase memory(false);
    const Oxad::ErrorStatus expected = OxDbDwgFile::decode(memory, bytes.data(), bytes.size());
    writeBytes(tmp.file("variant.oxd"), bytes);
    OxDbDatabase file(false);
    EXPECT_EQ(file.readVexFile(tmp.file("variant.oxd")), expected);
    if (expected != Oxad::eOk) {
      EXPECT_EQ(file.numObjects(true), 0u);
    }
  };
  for (const std::size_t at : places) {
    if (at >= whole.size()) continue;
    std::vector<std::uint8_t> flipped = whole;
    flipped[at] ^= 0x5A;
    sameAnswers(flipped, "flipped byte", at);
    // With the checksum made to hold again, the damage reaches the frames and the items.
    if (at + 4 < whole.size()) {
      fixChecksum(flipped);
      sameAnswers(flipped, "flipped byte behind a valid checksum", at);
    }
    sameAnswers(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at)), "cut", at);
  }
  // Bytes after the checksum, and a record count one short.
  std::vector<std::uint8_t> longer = whole;
  longer.push_back(0);
  sameAnswers(longer, "a byte appended", whole.size());
  std::vector<std::uint8_t> fewer = whole;
  const std::size_t countAt = info.records.front().offset - 4;
  fewer[countAt] = static_cast<std::uint8_t>(fewer[countAt] - 1);
  fixChecksum(fewer);
  sameAnswers(fewer, "one record less counted", countAt);
}
