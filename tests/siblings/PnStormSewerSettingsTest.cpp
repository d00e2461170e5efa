// The file-interpreter settings: values by record offset, texts in UTF-16LE fields, the rainfall default,
// record and image; pay-item ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ox/OxDbMemoryFiler.h"
#include "siblings/PnPayItemId.h"
#include "siblings/PnStormSewerSettings.h"
#include "siblings/PnUtf16Text.h"
#include "siblings/PnVrkPlatform.h"

namespace {

// These tests check the settings through their typed accessors and again through the bytes of the
// record, so that a wrong offset cannot hide behind a matching getter and setter. Numbers are
// rebuilt from single bytes, which keeps the check independent of the host's byte order. The later
// tests cover the UTF-16 text fields, the platform answer that can be overridden, and the filing
// of pay-item ids.
double doubleAt(const std::uint8_t* at) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(at[i]) << (8 * i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(PnStormSewerSettings, ANewValueHoldsTheRecordsInitialValuesAndTheDefaultRainfallText) {
  const PnStormSewerSettings settings;
  struct Case {
    std::size_t offset;
    double value;
  };
  for (const Case& c : {Case{0, 0.0}, Case{16, 4.0}, Case{32, 3.0}, Case{40, 0.2}, Case{48, 10.0}, Case{56, 12.0},
                        Case{64, 96.0}, Case{72, 0.012}, Case{96, 0.016}, Case{104, 0.3}, Case{112, 0.2},
                        Case{120, 0.5}, Case{128, 0.9}, Case{144, 5.0}}) {
    // Starts at a value no case expects, so a read that leaves it untouched is noticed.
    double value = -1;
    ASSERT_TRUE(settings.getDouble(c.offset, value)) << c.offset;
    EXPECT_EQ(value, c.value) << c.offset;
  }
  std::int32_t whole = 0;
  ASSERT_TRUE(settings.getInt32(8, whole));
  EXPECT_EQ(whole, 2);
  std::uint8_t byte = 9;
  for (std::size_t offset : {80, 81, 136, 138}) {
    ASSERT_TRUE(settings.getByte(offset, byte));
    EXPECT_EQ(byte, 1) << offset;
  }
  // Offsets that hold no value of that type answer false.
  double unused = 0;
  // Offset 8 holds the 32-bit return period and 155 the flag; neither can be read as another type.
  EXPECT_FALSE(settings.getDouble(8, unused));
  EXPECT_FALSE(settings.getInt32(12, whole));
  EXPECT_FALSE(settings.getByte(155, byte));
  EXPECT_EQ(settings.getFlag(), 0);
  const std::wstring text = settings.getRainfallText();
  // With position 0, rfind can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind(L"0\n\"IDF Curves\"\n\"FHA\"\n", 0), 0u);
  // Each of the 22 default lines ends in a newline, the last one included.
  EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 22);
  EXPECT_EQ(PnStormSewerSettings::defaultRainfallLines().size(), 22u);
}

TEST(PnStormSewerSettings, ClearingEmptiesEveryTextAndRestoresTheInitialValues) {
  PnStormSewerSettings settings;
  settings.setDouble(16, 7.5);
  settings.setFlag(3);
  settings.setStringB(L"b");
  settings.clear();
  double value = 0;
  settings.getDouble(16, value);
  EXPECT_EQ(value, 4.0);
  EXPECT_EQ(settings.getFlag(), 0);
  EXPECT_EQ(settings.getStringB(), L"");
  // A cleared value differs from a new one here: the rainfall text stays empty until it is reset.
  EXPECT_EQ(settings.getRainfallText(), L"");
  settings.resetRainfallText();
  EXPECT_EQ(settings.getRainfallText(), PnStormSewerSettings::defaultRainfallText());
}

TEST(PnStormSewerSettings, TheRecordIsLittleEndianWithTheFlagAt155AndZeroTerminatedTexts) {
  PnStormSewerSettings settings;
  settings.setDouble(144, 6.25);
  settings.setFlag(0x5A);
  settings.setStringA(L"A\u00E9");
  settings.setStringC(std::wstring(200, L'c'));
  const PnStormSewerSettings::Record record = settings.toRecord();
  EXPECT_EQ(doubleAt(record.data() + 144), 6.25);
  EXPECT_EQ(record[155], 0x5A);
  EXPECT_EQ(record[156], 'A');
  EXPECT_EQ(record[157], 0);
  EXPECT_EQ(record[158], 0xE9);
  EXPECT_EQ(record[159], 0);
  // U+00E9 is one unit, low byte first: E9 00. The zero at 160 then ends the text.
  EXPECT_EQ(record[160], 0);
  // Text C is cut to 127 characters: unit 127 is the terminating zero.
  EXPECT_EQ(record[668 + 2 * 126], 'c');
  EXPECT_EQ(record[668 + 2 * 127], 0);
  // Text C begins at 668 and takes 128 units of 2 bytes, so it ends at 924, where the padding
  // begins.
  for (std::size_t pad = 924; pad < 928; ++pad) EXPECT_EQ(record[pad], 0);

  PnStormSewerSettings read;
  read.fromRecord(record);
  EXPECT_EQ(read.getStringA(), L"A\u00E9");
  EXPECT_EQ(read.getStringC(), std::wstring(127, L'c'));
  EXPECT_EQ(read.getFlag(), 0x5A);
  const PnStormSewerSettings::Image image = settings.toImage();
  EXPECT_EQ(std::memcmp(image.data(), record.data(), record.size()), 0);
}

TEST(PnUtf16Text, CharactersOutsideTheBasicPlaneTakeTwoUnitsAndACutNeverSplitsThem) {
  const std::wstring wide = L"x\U0001F600y";
  const std::u16string units = PnUtf16Text::encode(wide);
  ASSERT_EQ(units.size(), 4u);
  EXPECT_EQ(PnUtf16Text::decode(units.data(), units.size()), wide);
  // The units are x, a surrogate pair and y; a cut at 2 would fall inside the pair, so only x
  // remains.
  EXPECT_EQ(PnUtf16Text::cut(units, 2), u"x");
  // A high surrogate with no low one after it decodes to the replacement character, and the next
  // unit is still read.
  const std::u16string lone = {0xD800, u'a'};
  EXPECT_EQ(PnUtf16Text::decode(lone.data(), lone.size()), L"\uFFFDa");
  // Filled with ones, so that the zeros found at bytes 6 and 7 must come from the terminator:
  // three characters take bytes 0 to 5.
  std::uint8_t field[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  PnUtf16Text::writeField(field, 4, L"abcdef");
  EXPECT_EQ(PnUtf16Text::readField(field, 4, 4), L"abc");
  EXPECT_EQ(field[6], 0);
  EXPECT_EQ(field[7], 0);
}

TEST(PnVrkPlatform, TheAnswerCanBePinnedAndGivenBack) {
  const bool real = PnVrkPlatform::is64BitPlatform();
  PnVrkPlatform::overrideAnswer(!real);
  EXPECT_EQ(PnVrkPlatform::is64BitPlatform(), !real);
  // The override is shared by the whole process, so it has to be lifted before other tests ask.
  PnVrkPlatform::overrideAnswer(std::nullopt);
  EXPECT_EQ(PnVrkPlatform::is64BitPlatform(), real);
}

TEST(PnPayItemId, AnIdIsFiledAsItsTextAndComparesByIt) {
  OxDbMemoryFiler filer;
  PnPayItemId(L"602-1010").dwgOutFields(&filer, 1214);
  filer.reset();
  PnPayItemId read(L"kept");
  ASSERT_EQ(read.dwgInFields(&filer, 1214), Oxad::eOk);
  EXPECT_EQ(read, PnPayItemId(L"602-1010"));
  EXPECT_NE(read, PnPayItemId(L"602-1011"));
  // The filer held one id and it has been read, so this read fails and must leave the text as it
  // was.
  EXPECT_NE(read.dwgInFields(&filer, 1214), Oxad::eOk);
  EXPECT_EQ(read.text(), L"602-1010");
}

}  // namespace
