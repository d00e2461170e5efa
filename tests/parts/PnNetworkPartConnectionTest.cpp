// The connection value record: its free state, copies and its filing at the caller's version.
#include <gtest/gtest.h>

#include "PnConnectorTestSupport.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/PnNetworkPartConnection.h"

namespace {

class ConnectionRecordTest : public pntest::ConnectorDrawing {
protected:
  // Every value and text is different, so a mix-up of two members shows in the checks. The numbers
  // are passed as 10, 12, 11, 13, 14 because set takes value 2 before value 1; read by index they
  // are 10 to 14 in order.
  PnNetworkPartConnection filled() {
    PnNetworkPartConnection record;
    record.set(OxGePoint3d(1, 2, 3), OxGeVector3d(0, 0, 1), 10.0, 12.0, 11.0, 13.0, 14.0, L"name", L"one", L"two",
               L"three", L"four", L"five");
    // The link is set apart from the other data, and it is what makes the record no longer free.
    record.setConnection(4, addPart());
    return record;
  }
  // Writes and reads back at one version, which must be the same on both sides because the
  // caller's version decides which fields are present. Reaching the end of the filer shows that
  // the reader took exactly what the writer left.
  static PnNetworkPartConnection roundTrip(const PnNetworkPartConnection& record, std::int16_t version,
                                           Oxad::ErrorStatus& status) {
    OxDbMemoryFiler filer(OxDb::kCopyFiler);
    record.vexOutFields(&filer, version);
    filer.reset();
    PnNetworkPartConnection read;
    status = read.vexInFields(&filer, version);
    EXPECT_TRUE(filer.atEnd());
    return read;
  }
};

}  // namespace

TEST_F(ConnectionRecordTest, SetTakesItsValuesInItsOwnOrder) {
  const PnNetworkPartConnection record = filled();
  for (int n = 0; n < PnNetworkPartConnection::kValueCount; ++n) EXPECT_EQ(record.getValue(n), 10.0 + n);
  EXPECT_EQ(record.getText(1), L"one");
  EXPECT_EQ(record.getText(5), L"five");
  // Values count from 0 and texts from 1. Text 0 and value 5 lie outside and give an empty text
  // and 0.0.
  EXPECT_EQ(record.getText(0), L"");
  EXPECT_EQ(record.getValue(5), 0.0);
  EXPECT_EQ(record.getConnectionIndex(), 4);
  EXPECT_FALSE(record.isFree());
}

TEST_F(ConnectionRecordTest, ResetAndCloneKeepTheirOwnParts) {
  PnNetworkPartConnection record = filled();
  // Taken before the reset, so the checks on the copy show that it has its own link and data.
  const std::unique_ptr<PnPartConnection> copy = record.clone();
  record.reset();
  EXPECT_TRUE(record.isFree());
  EXPECT_EQ(record.getConnectionIndex(), -1);
  EXPECT_EQ(record.getName(), L"name");  // only the link goes
  const auto* copied = static_cast<const PnNetworkPartConnection*>(copy.get());
  EXPECT_FALSE(copied->isFree());
  EXPECT_EQ(copied->getConnectionIndex(), 4);
  EXPECT_EQ(copied->getPoint().y, 2.0);
  EXPECT_EQ(copied->getText(3), L"three");
}

TEST_F(ConnectionRecordTest, FieldsFileFromTheirVersionsOn) {
  const PnNetworkPartConnection record = filled();
  // There are two thresholds: values 1 to 4 and the name are filed from 1013, the five texts from
  // 1027. The cases sit on both sides of each. Point, direction, value 0 and the link are expected
  // at every version.
  struct Case {
    std::int16_t version;
    bool valuesAndName;
    bool texts;
  };
  for (const Case& c : {Case{1012, false, false}, Case{1013, true, false}, Case{1014, true, false},
                        Case{1015, true, false}, Case{1026, true, false}, Case{1027, true, true},
                        Case{1214, true, true}}) {
    SCOPED_TRACE(c.version);
    // Starts as an error, so that eOk can only come from the read.
    Oxad::ErrorStatus status = Oxad::eNotImplemented;
    const PnNetworkPartConnection read = roundTrip(record, c.version, status);
    ASSERT_EQ(status, Oxad::eOk);
    EXPECT_EQ(read.getPoint().z, 3.0);
    EXPECT_EQ(read.getDirection().z, 1.0);
    EXPECT_EQ(read.getValue(0), 10.0);
    EXPECT_EQ(read.getConnectedId(), record.getConnectedId());
    EXPECT_EQ(read.getConnectionIndex(), 4);
    EXPECT_EQ(read.getValue(1), c.valuesAndName ? 11.0 : 0.0);
    EXPECT_EQ(read.getValue(4), c.valuesAndName ? 14.0 : 0.0);
    EXPECT_EQ(read.getName(), c.valuesAndName ? L"name" : L"");
    for (int n = 1; n <= PnNetworkPartConnection::kTextCount; ++n)
      EXPECT_EQ(read.getText(n), c.texts ? record.getText(n) : L"");
  }
}

TEST_F(ConnectionRecordTest, ReadsTheTwoDroppedTextsOfVersion1014AndTheTextsInFileOrder) {
  // A record as a 1014 writer left it: the two texts after the name are dropped.
  OxDbMemoryFiler old(OxDb::kFileFiler);
  // The order of these calls is the file layout: point, direction, value 0, connected id, index,
  // values 1 to 4, name. Thus 1.5 is value 0 and 5.5 is value 4.
  old.writePoint3d(OxGePoint3d(5, 0, 0));
  old.writeVector3d(OxGeVector3d(1, 0, 0));
  old.writeDouble(1.5);
  old.writeSoftPointerId(OxDbObjectId::kNull);
  old.writeInt32(2);
  for (double v : {2.5, 3.5, 4.5, 5.5}) old.writeDouble(v);
  old.writeString(L"inlet");
  old.writeString(L"dropped a");
  old.writeString(L"dropped b");
  old.reset();
  PnNetworkPartConnection read;
  ASSERT_EQ(read.vexInFields(&old, 1014), Oxad::eOk);
  // Shows that both dropped texts were consumed. If they were left, whatever follows the record
  // would be read from the wrong place.
  EXPECT_TRUE(old.atEnd());
  EXPECT_EQ(read.getName(), L"inlet");
  EXPECT_EQ(read.getValue(4), 5.5);

  // From 1027 the texts follow as text 2, 3, 1, 4, 5.
  const PnNetworkPartConnection record = filled();
  OxDbMemoryFiler filer(OxDb::kFileFiler);
  record.vexOutFields(&filer, 1027);
  filer.reset();
  OxGePoint3d p;
  OxGeVector3d v;
  double d = 0;
  OxDbSoftPointerId id;
  std::int32_t index = 0;
  filer.readPoint3d(&p);
  filer.readVector3d(&v);
  filer.readDouble(&d);
  filer.readSoftPointerId(&id);
  filer.readInt32(&index);
  // Values 1 to 4 are read only to move on to the name, so one variable takes them all.
  for (int i = 0; i < 4; ++i) filer.readDouble(&d);
  std::wstring text;
  filer.readString(&text);
  EXPECT_EQ(text, L"name");
  std::vector<std::wstring> texts(5);
  for (std::wstring& t : texts) filer.readString(&t);
  // The texts follow the name directly here, without the two dropped ones of 1014.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"two", L"three", L"one", L"four", L"five"}));
}
