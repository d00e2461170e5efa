// The file interpreter's fixed records: little-endian fields at their offsets, bounded texts, whole-record replacement.
#include <gtest/gtest.h>

#include <vector>

#include "siblings/PnFiPipeHydraulics.h"
#include "siblings/PnStormSewerSettings.h"

TEST(PnFiRecordBytes, NumbersLieLittleEndianAtTheirOffsets) {
  PnFiPipeHydraulics record;
  record.setDouble(PnFiPipeHydraulics::kHglUp, 1.0);
  // 1.0 is 0x3FF0000000000000.
  const std::vector<std::uint8_t> expected{0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  EXPECT_EQ(std::vector<std::uint8_t>(record.bytes().begin() + 120, record.bytes().begin() + 128), expected);
  record.setInt32(PnFiPipeHydraulics::kInletLocation, -2);
  EXPECT_EQ(std::vector<std::uint8_t>(record.bytes().begin() + 256, record.bytes().begin() + 260),
            (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(record.getInt32(PnFiPipeHydraulics::kInletLocation), -2);
  EXPECT_EQ(record.getDouble(PnFiPipeHydraulics::kHglUp), 1.0);
  // A field that would reach past the record reads as zero and writes nothing.
  const PnFiPipeHydraulics before = record;
  record.setDouble(PnFiPipeHydraulics::kSize - 4, 5.0);
  EXPECT_EQ(record, before);
  EXPECT_EQ(record.getDouble(PnFiPipeHydraulics::kSize - 4), 0.0);
}

TEST(PnFiRecordBytes, OnlyAWholeRecordReplacesTheBytes) {
  PnFiPipeHydraulics record;
  std::vector<std::uint8_t> bytes(PnFiPipeHydraulics::kSize, 7);
  EXPECT_FALSE(record.setBytes(bytes.data(), bytes.size() - 1));
  EXPECT_FALSE(record.setBytes(nullptr, bytes.size()));
  EXPECT_EQ(record, PnFiPipeHydraulics());
  ASSERT_TRUE(record.setBytes(bytes.data(), bytes.size()));
  EXPECT_EQ(record.bytes()[1823], 7);
  PnFiPipeHydraulics copy;
  ASSERT_EQ(record.copyTo(copy), Oxad::eOk);
  EXPECT_EQ(copy, record);
}

TEST(PnFiRecordBytes, TextsStopAtTheirFirstZeroAndNeverPassTheirField) {
  PnFiPipeHydraulics record;
  record.setText(L"Pipe - (12)");
  EXPECT_EQ(record.text(), L"Pipe - (12)");
  // A text longer than the field keeps its first 127 units and the terminator.
  record.setText(std::wstring(300, L'x'));
  EXPECT_EQ(record.text(), std::wstring(127, L'x'));
  // A field without any terminator still gives no more than its width.
  std::vector<std::uint8_t> bytes(PnFiPipeHydraulics::kSize, 0x41);
  ASSERT_TRUE(record.setBytes(bytes.data(), bytes.size()));
  EXPECT_EQ(record.text().size(), PnFiPipeHydraulics::kLabelUnits);
}

TEST(PnFiRecordBytes, ACharacterBeyondTheFirstPlaneTakesTwoUnitsAndIsNeverCutInHalf) {
  PnFiPipeHydraulics record;
  const std::wstring wide = L"Pipe \U0001F4A7";
  record.setText(wide);
  EXPECT_EQ(record.text(), wide);
  // 126 characters leave one unit of the 127: the pair does not fit and is left out whole.
  record.setText(std::wstring(126, L'x') + L"\U0001F4A7");
  EXPECT_EQ(record.text(), std::wstring(126, L'x'));
}

TEST(PnStormSewerSettings, ANewValueHoldsTheInitialSettings) {
  const PnStormSewerSettings settings;
  EXPECT_EQ(settings.returnPeriod(), 2);
  const auto realAt = [&settings](std::size_t offset) {
    double value = -1;
    EXPECT_TRUE(settings.getDouble(offset, value)) << offset;
    return value;
  };
  EXPECT_EQ(realAt(16), 4.0);
  EXPECT_EQ(realAt(72), 0.012);
  EXPECT_EQ(realAt(144), 5.0);
  EXPECT_EQ(settings.values()[80], 1);
  EXPECT_EQ(settings.getFlag(), 0);
  EXPECT_TRUE(settings.getStringA().empty());
  const PnStormSewerSettings::Record record = settings.toRecord();
  EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 8, record.begin() + 12),
            (std::vector<std::uint8_t>{2, 0, 0, 0}));
}
