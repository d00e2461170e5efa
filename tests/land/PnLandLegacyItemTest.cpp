// The land module's label item of old drawings: its values by attribute id and its record.
#include <gtest/gtest.h>

#include "land/PnLandLegacyItem.h"
#include "ox/OxDbUndoFiler.h"
#include "pnv/PnAttribute.h"

TEST(PnLandLegacyItem, ItKeepsItsValuesAndFilesThem) {
  PnLandLegacyItem item;
  PnAttribute flag(0x0300B213);
  flag.setBoolValue(true);
  // 1 means the value was taken. The same call with attribute id 0 answers 0, as does reading an
  // id that has no value yet.
  ASSERT_EQ(item.setAttribute(flag, nullptr), 1);
  PnAttribute point(0x0800B212);
  EXPECT_EQ(item.getAttribute(point, nullptr), 0);
  EXPECT_EQ(item.setAttribute(PnAttribute(0), nullptr), 0);
  OxDbUndoFiler filer;
  ASSERT_EQ(item.dwgOutFields(&filer, 500), Oxad::eOk);
  // One filer serves both directions: after the reset, reading starts at the first value written.
  filer.reset();
  PnLandLegacyItem read;
  ASSERT_EQ(read.dwgInFields(&filer, 500), Oxad::eOk);
  EXPECT_EQ(read.valueCount(), 1u);
  PnAttribute back(0x0300B213);
  ASSERT_EQ(read.getAttribute(back, nullptr), 1);
  EXPECT_TRUE(back.boolValue());
}

TEST(PnLandLegacyItem, ADamagedRecordLeavesTheItemAsItWas) {
  PnLandLegacyItem item;
  PnAttribute flag(0x0300B04F);
  flag.setBoolValue(true);
  item.setAttribute(flag, nullptr);
  OxDbUndoFiler filer;
  // The record is this one number with nothing behind it. Reading must fail before it replaces
  // anything, so the item still holds its single value.
  filer.writeUInt32(5000000);
  filer.reset();
  EXPECT_NE(item.dwgInFields(&filer, 500), Oxad::eOk);
  EXPECT_EQ(item.valueCount(), 1u);
}
