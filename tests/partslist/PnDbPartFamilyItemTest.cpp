// Family items: old and new records, part type and shape names, default ids from the pipe-network settings node.
#include <gtest/gtest.h>

#include "PnPartsListTestSupport.h"
#include "ox/OxDbDwgFiler.h"
#include "partslist/PnPartsListConstants.h"
#include "pnv/PnvDrawingSettings.h"

namespace {

using pntest::beginRecord;
using pntest::readRecord;

// The tests share the drawing that the base fixture supplies as db, and each of them builds its
// own items in it or outside it.
class FamilyItems : public pntest::PartsListDrawing {
protected:
  // Returns just the id, so each test picks its own opening: a write scope where a default may be
  // asked for, a read scope where the setters must show whether they need more. The family id F-1
  // given here is the text the setter test compares against.
  OxDbObjectId addPipeItem() {
    const OxDbObjectId listId = addList(L"FamilyItemTest.List");
    return addItem(listId, newItem(PnDomain::ePipe, L"F-1"), L"C");
  }
};

// An old record: name, id, domain, two old values, then the order index from 336 on.
void writeOldRecord(OxDbMemoryFiler& filer, std::int16_t version, std::int32_t domain) {
  // What beginRecord puts in for PnDbXTreeNode comes first, and the item's own fields follow it.
  // The filer hands values back purely by position, so the order and width of the writes below
  // must stay as the reader expects them.
  beginRecord<PnDbXTreeNode>(filer, version);
  filer.writeString(L"Old family");
  filer.writeString(L"OLD-ID");
  filer.writeInt32(domain);
  // The two values differ from each other and from every expected order index. A reader that
  // skipped only one of them would take its index from 0x2222 instead of the 5 behind it.
  filer.writeInt64(0x1111);
  filer.writeInt64(0x2222);
  if (version >= PnDbPartFamilyItem::kFirstVersionWithOrderIndex) filer.writeInt32(5);
}

TEST_F(FamilyItems, OldRecordsSkipTheTwoOldValuesAndTakeTheirNamesFromTheDomain) {
  struct Case {
    std::int16_t version;
    std::int32_t domain;
    const wchar_t* partType;
    const wchar_t* shape;
    std::int32_t orderIndex;
  };
  // Version 340 has an order index and 300 lies below the first version with one, so its index
  // must come out as 0. Domain 7 shows the fallback: it gets the same structure names as domain 2,
  // yet getDomain still answers 7.
  for (const Case& c : {Case{340, 1, L"Pipe", L"SweptShape_Circular", 5},
                        Case{300, 2, L"Struct_Junction", L"BoundingShape_Cylinder", 0},
                        Case{349, 7, L"Struct_Junction", L"BoundingShape_Cylinder", 5}}) {
    OxDbMemoryFiler filer;
    writeOldRecord(filer, c.version, c.domain);
    PnDbPartFamilyItem item;
    ASSERT_EQ(readRecord(item, filer, c.version), Oxad::eOk) << c.version;
    EXPECT_EQ(item.getFamilyName(), L"Old family");
    EXPECT_EQ(item.getFamilyId(), L"OLD-ID");
    EXPECT_EQ(item.getDomain(), c.domain);
    // The record holds neither name, so both can only have been derived from the domain during
    // reading.
    EXPECT_EQ(item.getPartTypeName(), c.partType) << c.version;
    EXPECT_EQ(item.getShapeName(), c.shape) << c.version;
    EXPECT_EQ(item.getOrderIndex(), c.orderIndex) << c.version;
  }
}

TEST_F(FamilyItems, TheNewRecordCarriesTheNamesAndRoundTrips) {
  PnDbPartFamilyItem item;
  item.setFamilyName(L"Concrete Circular Pipe");
  item.setFamilyId(L"26023F0C");
  item.setDomain(PnDomain::ePipe);
  item.setPartType(PnPartTypeId::ePipe);
  item.setShape(PnDomain::ePipe, PnSweptShape::eCircular);
  // An index of 0 is also what a record without one yields, so 4 is used to make a lost field
  // visible.
  item.setOrderIndex(4);
  OxDbMemoryFiler filer;
  // The version is set before writing and the same one is passed to readRecord, so both sides
  // agree on the layout. Reading goes into a second item, whose values can then only come from the
  // record.
  filer.setObjectVersion(PnDbPartFamilyItem::getCurrentVersion());
  ASSERT_EQ(item.dwgOutFields(&filer), Oxad::eOk);
  PnDbPartFamilyItem read;
  ASSERT_EQ(readRecord(read, filer, PnDbPartFamilyItem::getCurrentVersion()), Oxad::eOk);
  EXPECT_EQ(read.getFamilyName(), L"Concrete Circular Pipe");
  EXPECT_EQ(read.getPartType(), PnPartTypeId::ePipe);
  EXPECT_EQ(read.getShape(), static_cast<int>(PnSweptShape::eCircular));
  EXPECT_EQ(read.getOrderIndex(), 4);
}

TEST_F(FamilyItems, TheShapeFollowsTheDomainsVocabulary) {
  PnDbPartFamilyItem item;
  item.setDomain(PnDomain::eStructure);
  // The domain argument selects the set of shape names. With the structure domain the box becomes
  // BoundingShape_Box, and getShape turns that back into the enum's number as long as the item's
  // own domain is a structure.
  item.setShape(PnDomain::eStructure, PnBoundingShape::eBox);
  EXPECT_EQ(item.getShapeName(), L"BoundingShape_Box");
  EXPECT_EQ(item.getShape(), static_cast<int>(PnBoundingShape::eBox));
  // Domain 0 has no shape set to look a name up in, so the number falls back to 0.
  item.setDomain(0);
  EXPECT_EQ(item.getShape(), 0);
  // Domain 3 has no shape names either: the call ends with an empty name, not with that of the
  // circular sweep.
  item.setShape(3, PnSweptShape::eCircular);
  EXPECT_EQ(item.getShapeName(), L"");
}

TEST_F(FamilyItems, ADefaultStyleComesFromTheDrawingOnceAndIsThenTheNodesValue) {
  // With the entry gone from the node, the first question has to go on to the drawing through the
  // style slot. Left in place, it would answer at once and the slot count would stay 0.
  removeRootSettings({PnPartsListSetting::kPipeStyle});
  const OxDbObjectId itemId = addPipeItem();
  EvWriteScope<PnDbPartFamilyItem> item(itemId);
  const OxDbObjectId style = item->getDefaultSettingId(PnPartsListSetting::kPipeStyle);
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(style, pntest::standardStyle<pntest::kPipeStyleKey>(&db, false));
  EXPECT_EQ(pntest::g_styleSlotCalls, 1);
  OxDbObjectId stored;
  // Reading the node directly shows that the item's question also stored its answer there, which
  // is why the next question leaves the slot count at 1.
  ASSERT_TRUE(PnvDrawingSettings::getObjectId(&db, L"PnPipeNetwork", PnPartsListSetting::kPipeStyle, stored));
  EXPECT_EQ(stored, style);
  EXPECT_EQ(item->getDefaultSettingId(PnPartsListSetting::kPipeStyle), style);
  EXPECT_EQ(pntest::g_styleSlotCalls, 1);  // the node answered
  EXPECT_EQ(item->getSettingsNodeId(), PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork", false));
}

TEST_F(FamilyItems, InANewDrawingTheNodeAlreadyNamesTheStyleAndTheDrawingIsNotAsked) {
  const OxDbObjectId itemId = addPipeItem();
  EvWriteScope<PnDbPartFamilyItem> item(itemId);
  // The item's question makes the node; the base module prepares it then.
  const OxDbObjectId style = item->getDefaultSettingId(PnPartsListSetting::kPipeStyle);
  OxDbObjectId prepared;
  ASSERT_TRUE(PnvDrawingSettings::getObjectId(&db, L"PnPipeNetwork", PnPartsListSetting::kPipeStyle, prepared));
  EXPECT_FALSE(prepared.isNull());
  EXPECT_EQ(style, prepared);
  // Equal ids alone would not tell the node's answer from the drawing's; the count of 0 does.
  EXPECT_EQ(pntest::g_styleSlotCalls, 0);
}

TEST_F(FamilyItems, AnAttributeWithoutADefaultAnswersNullAndStoresNothing) {
  const OxDbObjectId itemId = addPipeItem();
  EvWriteScope<PnDbPartFamilyItem> item(itemId);
  EXPECT_TRUE(item->getDefaultSettingId(0x1005C10E).isNull());
  OxDbObjectId stored;
  // The lookup itself must fail: a null answer is not written to the node as an entry.
  EXPECT_FALSE(PnvDrawingSettings::getObjectId(&db, L"PnPipeNetwork", 0x1005C10E, stored));
  // The material default is the drawing's current material.
  EXPECT_EQ(item->getDefaultSettingId(PnPartsListSetting::kRenderMaterial), db.currentMaterialId());
}

TEST_F(FamilyItems, WithoutTheStylesCodeThereIsNoDefaultStyle) {
  pnPartsListSlots().defaultPipeStyleId = nullptr;
  // Clearing the slot is not enough. The node's own prepared style would still answer, so the
  // entry is removed as well and the question reaches the empty slot, which must give null and not
  // be called.
  removeRootSettings({PnPartsListSetting::kPipeStyle});
  const OxDbObjectId itemId = addPipeItem();
  EvWriteScope<PnDbPartFamilyItem> item(itemId);
  EXPECT_TRUE(item->getDefaultSettingId(PnPartsListSetting::kPipeStyle).isNull());
  // An item outside any drawing has no settings node to ask.
  PnDbPartFamilyItem loose;
  // The material is asked for here because inside a drawing it does have a default, so the null
  // comes from the lack of a drawing.
  EXPECT_TRUE(loose.getDefaultSettingId(PnPartsListSetting::kRenderMaterial).isNull());
}

TEST_F(FamilyItems, SettersCompareExactlyBeforeAskingForWriteAccess) {
  const OxDbObjectId itemId = addPipeItem();
  // Read access is the probe: a setter that finds the value unchanged returns eOk, while one that
  // has something to change must ask for write access and fails with eNotOpenForWrite.
  EvReadScope<PnDbPartFamilyItem> item(itemId);
  EXPECT_EQ(item->setFamilyId(L"F-1"), Oxad::eOk);
  // Only the case of one letter differs, which already counts as a change.
  EXPECT_EQ(item->setFamilyId(L"f-1"), Oxad::eNotOpenForWrite);
  EXPECT_EQ(item->setDomain(PnDomain::ePipe), Oxad::eOk);
  EXPECT_EQ(item->setDomain(PnDomain::eStructure), Oxad::eNotOpenForWrite);
}

}  // namespace
