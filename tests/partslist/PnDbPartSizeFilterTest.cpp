// Size filters: records of every version, material references, pay items, part data access and hostile counts.
#include <gtest/gtest.h>

#include "PnPartsListTestSupport.h"
#include "catalog/PnDataField.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbUtil.h"
#include "parts/PnNetworkPartRecord.h"

namespace {

using pntest::beginRecord;
using pntest::readRecord;

// Fields made here differ only in their value. Two of them in one record share a context id, which
// the test of access by position uses.
PnDataField diameter(double value) {
  PnDataField field;
  PnDataFieldHeader* header = field.getHeader();
  header->setContextId(PnContextId::ePipeInnerDiameter);
  header->setContextName(L"PipeInnerDiameter");
  header->setCode(L"PID");
  header->setDataType(PnDataType::eDouble);
  header->setDataSource(PnDataSource::eBasicTable);
  field.setDoubleValue(value);
  return field;
}

// The tests write a record by hand in the layout of a chosen version and let a filter read it.
// writeRecord gives the part common to the versions used here, writeIds the order index and the
// three references that follow from version 700 on, and the test itself adds the pay items. The
// order of these calls is the order of the record.
class SizeFilters : public pntest::PartsListDrawing {
protected:
  // An object of the drawing to stand for a style or rule set.
  OxDbObjectId addReference(const wchar_t* key) {
    OxDbObjectId id;
    // EXPECT, since the ASSERT macros return without a value and cannot be used in a function that
    // returns an id.
    EXPECT_EQ(oxdbAddToNamedObjects(&db, key, new PnDbStyle, id), Oxad::eOk);
    return id;
  }
  // A record of `version`: the record with one field, then the fields after it.
  void writeRecord(OxDbMemoryFiler& filer, std::int16_t version) {
    // The base class part comes first, and the same version goes to it and to the part record, as
    // the reader is given only one.
    beginRecord<PnDbXTreeNode>(filer, version);
    PnNetworkPartRecord record;
    record.addDataField(diameter(0.45));
    ASSERT_EQ(record.vexOutFields(&filer, version), Oxad::eOk);
  }
  void writeIds(OxDbMemoryFiler& filer, const OxDbObjectId& style, const OxDbObjectId& rules,
                const OxDbObjectId& material) {
    // The order index, which the test of version 700 reads back as 3. The references after it are
    // all hard pointers, so only their order tells style, rule set and material apart.
    filer.writeInt32(3);
    filer.writeHardPointerId(style);
    filer.writeHardPointerId(rules);
    filer.writeHardPointerId(material);
  }
};

TEST_F(SizeFilters, ARecordOfVersion300SkipsOneTextAndLeavesTheIdsNull) {
  OxDbMemoryFiler filer;
  writeRecord(filer, 300);
  // The reader consumes this text and drops it; order index and references are not in such a
  // record and keep their defaults.
  filer.writeString(L"an old text");
  PnDbPartSizeFilter filter;
  ASSERT_EQ(readRecord(filter, filer, 300), Oxad::eOk);
  EXPECT_EQ(filter.getPartDataFieldCount(), 1);
  EXPECT_EQ(filter.getOrderIndex(), 0);
  EXPECT_TRUE(filter.getStyleId().isNull());
  EXPECT_TRUE(filter.getRuleSetId().isNull());
  EXPECT_TRUE(filter.getMaterialId().isNull());
}

TEST_F(SizeFilters, ARecordOfVersion700ReadsTheIdsAndKeepsThePayItems) {
  const OxDbObjectId style = addReference(L"SizeFilterTest.Style");
  const OxDbObjectId rules = addReference(L"SizeFilterTest.Rules");
  const OxDbObjectId material = db.globalMaterialId();
  OxDbMemoryFiler filer;
  writeRecord(filer, 700);
  writeIds(filer, style, rules, material);
  PnDbPartSizeFilter filter;
  // Set before reading: a record of version 700 has no pay item count, so reading must leave the
  // list as it was.
  filter.setPayItems({PnPayItemId(L"kept")});
  ASSERT_EQ(readRecord(filter, filer, 700), Oxad::eOk);
  EXPECT_EQ(filter.getOrderIndex(), 3);
  EXPECT_EQ(filter.getStyleId(), style);
  EXPECT_EQ(filter.getRuleSetId(), rules);
  EXPECT_EQ(filter.getMaterialId(), material);
  EXPECT_EQ(filter.getPayItems(), std::vector<PnPayItemId>{PnPayItemId(L"kept")});
}

TEST_F(SizeFilters, FromVersion744TheCountReplacesThePayItemsAlsoWithNone) {
  OxDbMemoryFiler filer;
  writeRecord(filer, 744);
  writeIds(filer, {}, {}, db.globalMaterialId());
  // A count of zero is still an answer: it clears the two items set below, where a record of
  // version 700 would have kept them.
  filer.writeUInt32(0);
  PnDbPartSizeFilter filter;
  filter.setPayItems({PnPayItemId(L"a"), PnPayItemId(L"b")});
  ASSERT_EQ(readRecord(filter, filer, 744), Oxad::eOk);
  EXPECT_TRUE(filter.getPayItems().empty());
}

TEST_F(SizeFilters, APayItemCountBeyondTheRecordReservesNothingAndFailsTheRead) {
  OxDbMemoryFiler filer;
  writeRecord(filer, 1214);
  writeIds(filer, {}, {}, db.globalMaterialId());
  // 2147483647 items are announced and one text follows. The count is refused before the first
  // item, so even "only one" does not arrive in the list.
  filer.writeUInt32(0x7FFFFFFF);
  filer.writeString(L"only one");
  PnDbPartSizeFilter filter;
  EXPECT_EQ(readRecord(filter, filer, 1214), Oxad::eFilerError);
  EXPECT_TRUE(filter.getPayItems().empty());

  // A count the record can hold but whose items run out stops at the first missing one.
  OxDbMemoryFiler shorter;
  writeRecord(shorter, 1214);
  writeIds(shorter, {}, {}, db.globalMaterialId());
  // Two items pass the check of the count. The first is read, then a number stands where a text is
  // expected, and the read fails with "first" kept.
  shorter.writeUInt32(2);
  shorter.writeString(L"first");
  shorter.writeInt32(0);  // not a pay item
  EXPECT_NE(readRecord(filter, shorter, 1214), Oxad::eOk);
  EXPECT_EQ(filter.getPayItems(), std::vector<PnPayItemId>{PnPayItemId(L"first")});
}

// The rule set lives in a drawing other than the fixture's, so the expected id shows which drawing
// the material came from.
TEST_F(SizeFilters, ANullMaterialBecomesTheGlobalMaterialOfTheRuleSetsDrawing) {
  OxDbDatabase rulesDrawing;
  OxDbObjectId rules;
  ASSERT_EQ(oxdbAddToNamedObjects(&rulesDrawing, L"SizeFilterTest.Rules", new PnDbStyle, rules), Oxad::eOk);
  OxDbMemoryFiler filer;
  writeRecord(filer, 1214);
  writeIds(filer, {}, rules, {});
  filer.writeUInt32(0);
  PnDbPartSizeFilter filter;
  ASSERT_EQ(readRecord(filter, filer, 1214), Oxad::eOk);
  EXPECT_EQ(filter.getMaterialId(), rulesDrawing.globalMaterialId());
  EXPECT_FALSE(filter.getMaterialId().isNull());

  // Without a rule set there is no drawing to take it from.
  OxDbMemoryFiler none;
  writeRecord(none, 1214);
  writeIds(none, {}, {}, {});
  none.writeUInt32(0);
  PnDbPartSizeFilter unset;
  ASSERT_EQ(readRecord(unset, none, 1214), Oxad::eOk);
  // With material and rule set both null the id stays null; the fixture's drawing is not used as a
  // substitute.
  EXPECT_TRUE(unset.getMaterialId().isNull());
}

// The reference is resolved while reading: a style that carries a material gives that material, an
// empty style gives the global one, and an object that is no material style keeps its own id.
TEST_F(SizeFilters, AMaterialStyleStandsForTheMaterialItCarriesOrTheGlobalOne) {
  auto* carrying = new PnDbRenderMaterialMapping;
  OxDbObjectId carryingId;
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"SizeFilterTest.Carrying", carrying, carryingId), Oxad::eOk);
  const OxDbObjectId brick = addReference(L"SizeFilterTest.Brick");
  {
    // The block closes the style again before any record refers to it.
    EvWriteScope<PnDbRenderMaterialMapping> style(carryingId);
    ASSERT_EQ(style->setMaterialId(brick), Oxad::eOk);
  }
  OxDbObjectId emptyId;
  ASSERT_EQ(oxdbAddToNamedObjects(&db, L"SizeFilterTest.Empty", new PnDbRenderMaterialMapping, emptyId), Oxad::eOk);
  // A PnDbStyle, so the reader has nothing to look inside and passes the id through.
  const OxDbObjectId other = addReference(L"SizeFilterTest.NotAStyle");
  struct Case {
    OxDbObjectId material;
    OxDbObjectId expected;
  };
  for (const Case& c : {Case{carryingId, brick}, Case{emptyId, db.globalMaterialId()}, Case{other, other}}) {
    OxDbMemoryFiler filer;
    writeRecord(filer, 1214);
    writeIds(filer, {}, {}, c.material);
    filer.writeUInt32(0);
    PnDbPartSizeFilter filter;
    ASSERT_EQ(readRecord(filter, filer, 1214), Oxad::eOk);
    EXPECT_EQ(filter.getMaterialId(), c.expected);
  }
}

TEST_F(SizeFilters, PartDataFieldsAreCopiedByPositionWithTheRecordsCodes) {
  PnDbPartSizeFilter filter;
  PnDataField out;
  EXPECT_EQ(filter.getPartDataField(0, out), -201);  // an empty record
  ASSERT_EQ(filter.addPartDataField(diameter(0.3)), 0);
  // Also 0 for the second field, so the result is a status and not the position of the new field.
  ASSERT_EQ(filter.addPartDataField(diameter(0.6)), 0);
  EXPECT_EQ(filter.getPartDataField(2, out), -201);
  // A negative position has a code of its own, 15, while one past the end gives -201, as in the
  // empty record.
  EXPECT_EQ(filter.getPartDataField(-1, out), 15);
  EXPECT_EQ(filter.getPartDataField(1, out), 0);
  EXPECT_EQ(out.getDoubleValue(), 0.6);
  // The copy has its own header, so changing the field handed out cannot change the record.
  EXPECT_NE(out.getHeader(), filter.getPartDataRecord()->getFieldAt(1)->getDataField()->getHeader());
  // -211 answers for a context id that no field has; the record keeps both diameters.
  EXPECT_EQ(filter.removePartDataField(PnContextId::eWallThickness, 0), -211);
  EXPECT_EQ(filter.removePartDataField(PnContextId::ePipeInnerDiameter, 0), 0);
  EXPECT_EQ(filter.getPartDataFieldCount(), 1);
  // Starts at -1 so that a status left untouched cannot pass for -201.
  int status = -1;
  filter.getCatalogField(status, 5, out);
  EXPECT_EQ(status, -201);
}

// A setter compares first and asks for write access only when the value differs. On a filter open
// for reading the same style, list and index give eOk, while "q" and 4 give eNotOpenForWrite.
TEST_F(SizeFilters, SettersOfTheSameValueNeedNoWriteAccess) {
  const OxDbObjectId style = addReference(L"SizeFilterTest.SameStyle");
  const OxDbObjectId listId = addList(L"SizeFilterTest.List");
  const OxDbObjectId itemId = addItem(listId, newItem(1, L"F"), L"C");
  auto* made = new PnDbPartSizeFilter;
  // Filled before it joins the drawing; afterwards it is reached through filterId.
  made->setStyleId(style);
  made->setPayItems({PnPayItemId(L"p")});
  const OxDbObjectId filterId = addFilter(itemId, made);
  EvReadScope<PnDbPartSizeFilter> filter(filterId);
  EXPECT_EQ(filter->setStyleId(style), Oxad::eOk);
  EXPECT_EQ(filter->setPayItems({PnPayItemId(L"p")}), Oxad::eOk);
  EXPECT_EQ(filter->setOrderIndex(0), Oxad::eOk);
  EXPECT_EQ(filter->setPayItems({PnPayItemId(L"q")}), Oxad::eNotOpenForWrite);
  EXPECT_EQ(filter->setOrderIndex(4), Oxad::eNotOpenForWrite);
}

TEST_F(SizeFilters, TheCurrentRecordRoundTripsAndAnOldOneGetsTheTextItsReaderSkips) {
  PnDbPartSizeFilter filter;
  filter.addPartDataField(diameter(0.9));
  filter.setOrderIndex(2);
  filter.setStyleId(addReference(L"SizeFilterTest.RoundStyle"));
  filter.setMaterialId(db.globalMaterialId());
  filter.setPayItems({PnPayItemId(L"x"), PnPayItemId(L"y")});
  OxDbMemoryFiler filer;
  filer.setObjectVersion(PnDbPartSizeFilter::getCurrentVersion());
  ASSERT_EQ(filter.dwgOutFields(&filer), Oxad::eOk);
  PnDbPartSizeFilter read;
  ASSERT_EQ(readRecord(read, filer, PnDbPartSizeFilter::getCurrentVersion()), Oxad::eOk);
  EXPECT_EQ(read.getOrderIndex(), 2);
  EXPECT_EQ(read.getStyleId(), filter.getStyleId());
  EXPECT_EQ(read.getMaterialId(), filter.getMaterialId());
  EXPECT_EQ(read.getPayItems(), filter.getPayItems());
  EXPECT_EQ(read.getPartDataFieldCount(), 1);

  OxDbMemoryFiler old;
  // For version 300 the writer leaves out index, references and pay items and puts one text in
  // their place. Without that text the reader, which always skips one, would run past the end.
  old.setObjectVersion(300);
  ASSERT_EQ(filter.dwgOutFields(&old), Oxad::eOk);
  PnDbPartSizeFilter oldRead;
  ASSERT_EQ(readRecord(oldRead, old, 300), Oxad::eOk);
  EXPECT_EQ(oldRead.getPartDataFieldCount(), 1);
  std::wstring extra;
  EXPECT_NE(old.readString(&extra), Oxad::eOk);  // nothing is left behind
}

}  // namespace
