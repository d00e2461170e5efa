// The network catalog definition: records of every version, retired fields, storm-sewer settings in their
// three forms, rainfall texts, attribute field names, the synchronisation with the catalog; one definition
// per drawing, reached by pipes through their slots, its settings kept through a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "PnPartsListTestSupport.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbUtil.h"
#include "ox/OxDbUndoFiler.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "partslist/PnStormSewerLegacyBlock.h"
#include "pipe/PnPipeSlots.h"
#include "siblings/PnUtf16Text.h"
#include "siblings/PnVrkPlatform.h"
#include "win/ScratchFolder.h"

namespace {

using pntest::readRecord;

// Makes a field definition of type double. The code also serves as the description, which the
// field name test relies on, and tests that need another type overwrite it afterwards.
PnDataField coded(const wchar_t* code, int contextId = PnContextId::ePipeInnerDiameter, int index = 0) {
  PnDataField field;
  PnDataFieldHeader* header = field.getHeader();
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  header->setIndex(index);
  header->setCode(code);
  header->setDescription(code);
  header->setDataType(PnDataType::eDouble);
  header->setDataSource(PnDataSource::eBasicTable);
  return field;
}

// A record of `version`: the tree-node part with the node text, the field record.
void beginDefinition(OxDbMemoryFiler& filer, std::int16_t version, std::initializer_list<PnDataField> fields,
                     const wchar_t* nodeText = L"") {
  // The filer's version is set before anything is written, and the field record is given the same
  // one. A caller appends the lists, the settings and the rainfall text in that order, because the
  // reader takes them one after the other.
  filer.setObjectVersion(version);
  PnDbTreeNode base;
  base.setNodeText(nodeText);
  ASSERT_EQ(base.dwgOutFields(&filer), Oxad::eOk);
  PnNetworkPartRecord record;
  for (const PnDataField& field : fields) record.addDataField(field);
  ASSERT_EQ(record.vexOutFields(&filer, version), Oxad::eOk);
}

// The names list and the three old lists, empty.
void writeEmptyLists(OxDbMemoryFiler& filer) {
  // Four zero counts: the first for the attribute field names, the other three for the old lists.
  // With a count of zero no entries follow.
  for (int i = 0; i < 4; ++i) filer.writeInt16(0);
}

// The rainfall text as units with a count.
void writeRainfall(OxDbMemoryFiler& filer, std::int16_t count, const std::u16string& units) {
  // The count is in UTF-16 units and includes the terminator, if there is one. With zero or a
  // negative count no bytes follow it. The count is passed separately so that a test can give one,
  // such as -4, that no text could have.
  filer.writeInt16(count);
  if (count > 0) {
    const std::vector<std::uint8_t> bytes = PnUtf16Text::toBytes(units);
    filer.writeBytes(bytes.data(), bytes.size());
  }
}

// Without an argument this writes untouched settings, for tests that look at another part of the
// record but still need a complete one.
void writeRecordBlock(OxDbMemoryFiler& filer, const PnStormSewerSettings& settings = PnStormSewerSettings()) {
  const PnStormSewerSettings::Record record = settings.toRecord();
  filer.writeBytes(record.data(), record.size());
}

// Returns the codes in record order, so comparing two lists also checks that the remaining fields
// kept their places.
std::vector<std::wstring> codesOf(const PnDbNetworkCatalogDef& definition) {
  std::vector<std::wstring> codes;
  const PnNetworkPartRecord* record = definition.getCatalogFieldRecord();
  for (int i = 0; i < record->getFieldCount(); ++i)
    codes.push_back(record->getFieldAt(i)->getDataField()->getHeader()->getCode());
  return codes;
}

class CatalogDefinitions : public pntest::PartsListDrawing {
protected:
  // Uses EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failure
  // the caller gets whatever the settings hold.
  PnStormSewerSettings settingsOf(const PnDbNetworkCatalogDef& definition) {
    PnStormSewerSettings settings;
    EXPECT_EQ(definition.getFileInterpreterSettings(settings), Oxad::eOk);
    return settings;
  }
  // Writes the definition at `version` and reads it back into a new one.
  void roundTrip(const PnDbNetworkCatalogDef& source, std::int16_t version, PnDbNetworkCatalogDef& read) {
    // Writer and reader must use the same version, because it decides which of the three settings
    // forms is in the record. A failed ASSERT ends this helper only, so the test goes on with a
    // definition that may not have been read.
    OxDbMemoryFiler filer;
    filer.setObjectVersion(version);
    ASSERT_EQ(source.dwgOutFields(&filer), Oxad::eOk);
    ASSERT_EQ(readRecord(read, filer, version), Oxad::eOk);
  }
};

TEST_F(CatalogDefinitions, From1016To1026TheRetiredCodesAreRemovedExactly) {
  const wchar_t* retiredCodes[] = {
      L"PartFamilyID",  L"PartSizeID",   L"PartFamilyName", L"ConnectionPointCount", L"CompatibleStandard",
      L"Manufacturer",  L"MaximumPressure", L"SDR",         L"PressureClass",        L"Class",
      L"Schedule",      L"Series",       L"InsideLiningMaterial", L"OuterDiameter",  L"NominalDiameter",
      L"Deflection",    L"JointEndType", L"EngagementLength", L"CutLength",          L"OutsideDiameter",
      L"MinFlexRadius", L"Angle",        L"CutBackAngle",   L"CurveRadius",          L"Length",
      L"BranchAngle1",  L"BranchAngle2", L"PumpCurves",     L"ValveType",
  };
  // Neighbours are removed one after the other; the same words in other letter case stay.
  std::vector<std::wstring> all;
  // Each of the 29 codes goes in twice, as it is and in lower case, and PID once. That makes 59
  // fields, of which 30 remain when the retired ones are removed.
  std::vector<std::wstring> kept;
  for (const wchar_t* code : retiredCodes) {
    all.push_back(code);
    std::wstring lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::towlower);
    all.push_back(lower);
    kept.push_back(lower);
  }
  all.push_back(L"PID");
  kept.push_back(L"PID");
  // 1016 and 1026 are the two ends of the range and 1015 and 1027 lie just outside it, so a limit
  // that is off by one fails here.
  for (const std::int16_t version : {1015, 1016, 1020, 1026, 1027}) {
    OxDbMemoryFiler filer;
    filer.setObjectVersion(version);
    PnDbTreeNode base;
    ASSERT_EQ(base.dwgOutFields(&filer), Oxad::eOk);
    PnNetworkPartRecord record;
    // All fields have the same context id and index, so the code alone decides which are removed.
    for (const std::wstring& code : all) record.addDataField(coded(code.c_str()));
    ASSERT_EQ(record.vexOutFields(&filer, version), Oxad::eOk);
    writeEmptyLists(filer);
    writeRecordBlock(filer);
    // A count of 1 with a single zero unit is an empty text with its terminator, which is valid
    // and not replaced by the default.
    writeRainfall(filer, 1, std::u16string(1, u'\0'));
    PnDbNetworkCatalogDef definition;
    ASSERT_EQ(readRecord(definition, filer, version), Oxad::eOk) << version;
    const bool retired = version >= 1016 && version <= 1026;
    EXPECT_EQ(codesOf(definition), retired ? kept : all) << version;
  }
}

TEST_F(CatalogDefinitions, ASettingsTextWithoutTerminatorIsReadUpTo127Characters) {
  // Overwrites the whole first text of a valid record and leaves no zero in it. The units are two
  // bytes each with the low byte first, so 'a' followed by 0 is one letter.
  PnStormSewerSettings::Record record = PnStormSewerSettings().toRecord();
  for (std::size_t unit = 0; unit < PnStormSewerSettings::kStringUnits; ++unit) {
    record[PnStormSewerSettings::kStringOffsets[0] + 2 * unit] = 'a';
    record[PnStormSewerSettings::kStringOffsets[0] + 2 * unit + 1] = 0;
  }
  OxDbMemoryFiler filer;
  beginDefinition(filer, 1214, {});
  writeEmptyLists(filer);
  filer.writeBytes(record.data(), record.size());
  writeRainfall(filer, 1, std::u16string(1, u'\0'));
  PnDbNetworkCatalogDef definition;
  ASSERT_EQ(readRecord(definition, filer, 1214), Oxad::eOk);
  // Every unit of the buffer holds a letter, yet only 127 come back: the reader stops there and
  // does not run on into the bytes behind the text.
  EXPECT_EQ(settingsOf(definition).getStringA(), std::wstring(127, L'a'));
}

TEST_F(CatalogDefinitions, TheRainfallTextIsTakenByItsTerminatorOrItsEndMarkerElseTheDefault) {
  // The quotation marks and the line feed are part of the marker, which makes 14 characters.
  // Without the line feed it does not count.
  const std::wstring marker = L"\"End of file\"\n";
  struct Case {
    std::int16_t count;
    std::u16string units;
    std::wstring expected;
  };
  const std::wstring fallback = PnStormSewerSettings::defaultRainfallText();
  // Texts with a zero inside are built with an explicit length, because a plain literal would end
  // at its first zero. In the marker case 2 + 14 = 16 of the 20 units are kept and "tail" is
  // dropped. A zero in the middle does not help when the last unit is not zero.
  const Case cases[] = {
      {5, u"abcde", fallback},                              // no terminator, no marker
      {0, u"", fallback},                                   // no text
      {-4, u"", fallback},                                  // a negative count counts as none
      {4, std::u16string(u"ab\0c", 4), fallback},          // the last unit is no terminator
      {5, std::u16string(u"ab\0c\0", 5), L"ab"},          // the text ends at its first zero
      {3, std::u16string(u"xy\0", 3), L"xy"},
      {20, u"1\n\"End of file\"\ntail", L"1\n" + marker},  // cut right after the marker's line feed
      {14, u"\"End of file\"x", fallback},                  // the marker without its line feed
  };
  for (const Case& c : cases) {
    OxDbMemoryFiler filer;
    beginDefinition(filer, 1214, {});
    writeEmptyLists(filer);
    writeRecordBlock(filer);
    writeRainfall(filer, c.count, c.units);
    PnDbNetworkCatalogDef definition;
    // The read succeeds in every case: an unusable rainfall text is replaced by the default and is
    // not an error of the record.
    ASSERT_EQ(readRecord(definition, filer, 1214), Oxad::eOk) << c.count;
    EXPECT_EQ(settingsOf(definition).getRainfallText(), c.expected) << c.count;
  }
}

TEST_F(CatalogDefinitions, ARainfallCountBeyondTheRecordFailsTheReadWithoutReadingIt) {
  OxDbMemoryFiler filer;
  beginDefinition(filer, 1214, {});
  writeEmptyLists(filer);
  writeRecordBlock(filer);
  // 30000 units would need 60000 bytes, and only two follow. Unlike a text without a terminator,
  // this makes the read fail.
  filer.writeInt16(30000);
  filer.writeBytes("ab", 2);
  PnDbNetworkCatalogDef definition;
  EXPECT_EQ(readRecord(definition, filer, 1214), Oxad::eFilerError);
}

TEST_F(CatalogDefinitions, ANamesCountBeyondTheRecordIsRefusedAndANegativeOneIsNone) {
  OxDbMemoryFiler huge;
  beginDefinition(huge, 700, {});
  // The count announces 32000 entries where only the first text of one follows. The read fails and
  // no half-read entry may stay in the names.
  huge.writeInt16(32000);
  huge.writeString(L"one");
  PnDbNetworkCatalogDef definition;
  EXPECT_EQ(readRecord(definition, huge, 700), Oxad::eFilerError);
  EXPECT_TRUE(definition.getAttributeFieldNames().empty());

  OxDbMemoryFiler negative;
  beginDefinition(negative, 700, {});
  // All four counts are negative. Each stands for an empty list, so no entry is looked for, and at
  // version 700 nothing has to follow the lists.
  negative.writeInt16(-5);
  for (int i = 0; i < 3; ++i) negative.writeInt16(-1);
  PnDbNetworkCatalogDef read;
  EXPECT_EQ(readRecord(read, negative, 700), Oxad::eOk);
  EXPECT_TRUE(read.getAttributeFieldNames().empty());
}

TEST_F(CatalogDefinitions, LegacyNodeTextsKeepEverySecondLine) {
  struct Case {
    const wchar_t* nodeText;
    const wchar_t* rainfall;
  };
  // In the first text a and c are dropped, and b and d stay with their line feeds. In the second,
  // c has no line feed and is kept as the rest behind the last one, although it is the third line.
  // For the same reason a text without any line feed comes back whole.
  for (const Case& c : {Case{L"a\nb\nc\nd\n", L"b\nd\n"}, Case{L"a\nb\nc", L"b\nc"}, Case{L"only", L"only"}}) {
    OxDbMemoryFiler filer;
    beginDefinition(filer, 750, {}, c.nodeText);
    // At version 750 the rainfall text comes from the node text, so nothing is written after the
    // legacy block.
    writeEmptyLists(filer);
    const std::vector<std::uint8_t> block = PnStormSewerLegacyBlock::prefilled();
    filer.writeBytes(block.data(), block.size());
    PnDbNetworkCatalogDef definition;
    ASSERT_EQ(readRecord(definition, filer, 750), Oxad::eOk);
    EXPECT_EQ(settingsOf(definition).getRainfallText(), c.rainfall) << c.nodeText;
  }
  EXPECT_EQ(PnStormSewerLegacyBlock::keepEverySecondLine(L""), L"");
}

TEST_F(CatalogDefinitions, AnUntouchedLegacyBlockGivesTheInitialValuesAndTheDefaultRainfallLines) {
  OxDbMemoryFiler filer;
  // The node text is empty here, and it is the source of the rainfall lines at this version. The
  // default lines must then take their place.
  beginDefinition(filer, 719, {});
  writeEmptyLists(filer);
  const std::vector<std::uint8_t> block = PnStormSewerLegacyBlock::prefilled();
  filer.writeBytes(block.data(), block.size());
  PnDbNetworkCatalogDef definition;
  ASSERT_EQ(readRecord(definition, filer, 719), Oxad::eOk);
  const PnStormSewerSettings read = settingsOf(definition);
  EXPECT_EQ(read.values(), PnStormSewerSettings::initialValues());
  EXPECT_EQ(read.getRainfallText(), PnStormSewerSettings::defaultRainfallText());
}

TEST_F(CatalogDefinitions, ALegacyRecordRoundTripsItsValuesTextsAndRainfall) {
  PnDbNetworkCatalogDef source;
  PnStormSewerSettings settings;
  // The first argument is the value's offset in the settings, not a running number. One value of
  // each type is changed.
  settings.setDouble(72, 0.014);
  settings.setInt32(84, -3);
  settings.setByte(153, 9);
  settings.setFlag(1);
  settings.setStringA(L"first");
  settings.setStringB(L"second");
  settings.setStringC(L"third");
  // A version 750 read keeps every second line of the node text. These three lines can therefore
  // come back whole only if the writer puts another line before each of them. The last one has 127
  // characters, to check that a long line is not cut.
  settings.setRainfallText(L"line one\nline two\n" + std::wstring(127, L'x') + L"\n");
  ASSERT_EQ(source.setFileInterpreterSettings(settings), Oxad::eOk);
  PnDbNetworkCatalogDef read;
  roundTrip(source, 750, read);
  EXPECT_EQ(settingsOf(read), settings);
  EXPECT_EQ(read.getSettingsFlag(), 1);
}

TEST_F(CatalogDefinitions, TheRecordRoundTripsEveryValueAndCutsTextsTo127) {
  PnDbNetworkCatalogDef source;
  PnStormSewerSettings settings;
  // Each value is derived from its own offset, so two fields that were swapped or written to the
  // wrong place would differ after the round trip. A double at offset 72 gets 72.25 and an integer
  // at 84 gets -84. For a byte the offset wraps at 256.
  for (const PnStormSewerSettings::ValueField& field : PnStormSewerSettings::valueFields()) {
    switch (field.type) {
      case PnStormSewerSettings::ValueType::eDouble: settings.setDouble(field.offset, field.offset + 0.25); break;
      case PnStormSewerSettings::ValueType::eInt32: settings.setInt32(field.offset, -static_cast<int>(field.offset)); break;
      case PnStormSewerSettings::ValueType::eByte: settings.setByte(field.offset, static_cast<std::uint8_t>(field.offset)); break;
    }
  }
  settings.setFlag(7);
  // 200 characters are more than a settings text can hold. 127 come back, and the settings read
  // still compare equal to those that were set.
  settings.setStringB(std::wstring(200, L'b'));
  settings.setRainfallText(L"rain\n");
  source.setFileInterpreterSettings(settings);
  PnDbNetworkCatalogDef read;
  roundTrip(source, 1214, read);
  const PnStormSewerSettings back = settingsOf(read);
  EXPECT_EQ(back, settings);
  EXPECT_EQ(back.getStringB().size(), 127u);
  EXPECT_EQ(back.getRainfallText(), L"rain\n");
}

TEST_F(CatalogDefinitions, ARainfallTextThatDoesNotFitTheCountIsWrittenAsTheDefault) {
  struct Case {
    std::size_t length;
    bool kept;
  };
  // The count is a signed 16-bit number that includes the terminator, so its limit is 32767. A
  // text of 32766 characters needs exactly that and is kept. One of 32767 would need 32768, so the
  // default text is written in its place.
  for (const Case& c : {Case{32766, true}, Case{32767, false}}) {
    PnDbNetworkCatalogDef source;
    PnStormSewerSettings settings;
    settings.setRainfallText(std::wstring(c.length, L'r'));
    source.setFileInterpreterSettings(settings);
    OxDbMemoryFiler filer;
    filer.setObjectVersion(1214);
    ASSERT_EQ(source.dwgOutFields(&filer), Oxad::eOk);
    // Skip to the count: node part, record, names, three lists, settings record.
    filer.reset();
    PnDbTreeNode base;
    base.dwgInFields(&filer);
    PnNetworkPartRecord record;
    record.vexInFields(&filer, 1214);
    std::int16_t count = 0;
    // Passes over the names count and the three list counts, all of which must be zero for this to
    // work. The variable is used again below for the rainfall count.
    for (int i = 0; i < 4; ++i) filer.readInt16(&count);
    std::vector<std::uint8_t> block;
    filer.readBytes(&block);
    filer.readInt16(&count);
    // Checks the number in the file itself, since reading the definition back would show only the
    // resulting text.
    const std::size_t expected = c.kept ? c.length + 1 : PnStormSewerSettings::defaultRainfallText().size() + 1;
    EXPECT_EQ(static_cast<std::size_t>(count), expected) << c.length;
    PnDbNetworkCatalogDef read;
    ASSERT_EQ(readRecord(read, filer, 1214), Oxad::eOk);
    EXPECT_EQ(settingsOf(read).getRainfallText(),
              c.kept ? settings.getRainfallText() : PnStormSewerSettings::defaultRainfallText());
  }
}

TEST_F(CatalogDefinitions, At700OnlyTheRecordTheNamesAndThreeZeroCountsAreWritten) {
  PnDbNetworkCatalogDef source;
  // PID is no custom field, so the record has one field while the names list written after it
  // stays empty.
  source.getCatalogFieldRecord()->addDataField(coded(L"PID"));
  OxDbMemoryFiler filer;
  filer.setObjectVersion(700);
  ASSERT_EQ(source.dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  PnDbTreeNode base;
  ASSERT_EQ(base.dwgInFields(&filer), Oxad::eOk);
  PnNetworkPartRecord record;
  ASSERT_EQ(record.vexInFields(&filer, 700), Oxad::eOk);
  EXPECT_EQ(record.getFieldCount(), 1);
  // Starting each count at -1 makes sure that the zeros were really read.
  for (int i = 0; i < 4; ++i) {
    std::int16_t count = -1;
    ASSERT_EQ(filer.readInt16(&count), Oxad::eOk);
    EXPECT_EQ(count, 0);
  }
  // Nothing may follow at this version, neither settings nor rainfall text, although the
  // definition has both.
  EXPECT_EQ(filer.bytesLeft(), 0u);
}

TEST_F(CatalogDefinitions, From800To825TheImageOfTheClearedSettingsIsWrittenAndThePlatformsSizeRead) {
  PnDbNetworkCatalogDef source;
  PnStormSewerSettings settings;
  // Flag and rainfall text are both set, because they fare differently: the flag is lost in the
  // image, while the text is written after it from the real settings.
  settings.setFlag(4);
  settings.setRainfallText(L"kept rain\n");
  source.setFileInterpreterSettings(settings);
  PnDbNetworkCatalogDef read;
  roundTrip(source, 810, read);
  EXPECT_EQ(read.getSettingsFlag(), 0);  // the image is of cleared settings
  EXPECT_EQ(settingsOf(read).getRainfallText(), L"kept rain\n");

  // A drawing of the 32-bit platform holds 936 bytes.
  PnVrkPlatform::overrideAnswer(false);
  OxDbMemoryFiler filer;
  beginDefinition(filer, 810, {});
  writeEmptyLists(filer);
  std::vector<std::uint8_t> image(PnDbNetworkCatalogDef::kImageSize32, 0);
  // Everything else in the image is zero, so a 6 read back shows that the flag was taken from its
  // offset in an image of the 32-bit size.
  image[PnStormSewerSettings::kFlagOffset] = 6;
  filer.writeBytes(image.data(), image.size());
  writeRainfall(filer, 1, std::u16string(1, u'\0'));
  PnDbNetworkCatalogDef narrow;
  // The result is kept and the platform answer put back before anything is asserted. A failed
  // ASSERT leaves the test at once, and the override would then stay in force for the tests after
  // it.
  const Oxad::ErrorStatus es = readRecord(narrow, filer, 810);
  PnVrkPlatform::overrideAnswer(std::nullopt);
  ASSERT_EQ(es, Oxad::eOk);
  EXPECT_EQ(narrow.getSettingsFlag(), 6);
}

TEST_F(CatalogDefinitions, NamesAreWrittenFromTheRecordsDynamicFieldsNeverFromTheListRead) {
  const int context = PnNetworkCatDef::instance()->defineCustomField(
      L"CatalogDefTest_Custom", L"Custom Test Field", L"CTF", L"Custom test field", PnDataType::eDouble,
      PnUsage::eDoubleGeneral, L"", false, false);
  // Custom fields get context ids from 1000 up. This is also checked because the field below is of
  // no use with a failed definition.
  ASSERT_GE(context, 1000);
  // A read list naming something else.
  OxDbMemoryFiler filer;
  // Only the first of the two fields is a custom one. Its index is 1 and not 0, so that the
  // attribute id expected further down also depends on the index.
  beginDefinition(filer, 1214, {coded(L"CTF", context, 1), coded(L"PID")});
  // One entry of the names list: the name, the display name, then the attribute id. It belongs to
  // no field of the record.
  filer.writeInt16(1);
  filer.writeString(L"Stale");
  filer.writeString(L"Stale name");
  filer.writeUInt32(0x12345678);
  for (int i = 0; i < 3; ++i) filer.writeInt16(0);
  writeRecordBlock(filer);
  writeRainfall(filer, 1, std::u16string(1, u'\0'));
  PnDbNetworkCatalogDef definition;
  ASSERT_EQ(readRecord(definition, filer, 1214), Oxad::eOk);
  // As long as the definition is only read, lookups answer from the list in the file. An unknown
  // attribute id gives an empty text.
  EXPECT_EQ(definition.getFieldNameForAttribute(0x12345678), L"Stale");
  EXPECT_EQ(definition.getFieldNameForAttribute(0x1), L"");

  PnDbNetworkCatalogDef read;
  roundTrip(definition, 1214, read);
  // The expected id is put together from context, index and data type, which is how the writer has
  // to key the entry it makes for the custom field.
  const std::uint32_t id = PnNetworkUtils::makePartDataAttributeId(context, 1, PnDataType::eDouble);
  // A single entry remains: the custom field has one, PID gets none, and the entry that was read
  // is not written again.
  ASSERT_EQ(read.getAttributeFieldNames().size(), 1u);
  EXPECT_EQ(read.getAttributeFieldNames()[0].attributeId, id);
  EXPECT_EQ(read.getFieldNameForAttribute(id), L"CatalogDefTest_Custom");
  EXPECT_EQ(read.getAttributeFieldNames()[0].displayName, L"Custom Test Field");
  // The id from the first file no longer finds anything, so the list was rebuilt on writing and
  // not carried along.
  EXPECT_EQ(read.getFieldNameForAttribute(0x12345678), L"");
}

TEST_F(CatalogDefinitions, TheDefinitionIsMadeOnceBelowTheRootUnderItsNameId) {
  EXPECT_EQ(PnDbNetworkCatalogDef::getCatalogDefId(&db, false), definitionId);
  EvReadScope<PnDbTreeNode> root(PnDbTreeNode::getRootId(&db, false));
  EXPECT_EQ(root->findChild(PnDbNetworkCatalogDef::kNameId), definitionId);
  OxDbDatabase other;
  // Asking without create must leave the drawing untouched, which includes the root node above the
  // definition.
  EXPECT_TRUE(PnDbNetworkCatalogDef::getCatalogDefId(&other, false).isNull());
  EXPECT_TRUE(PnDbTreeNode::getRootId(&other, false).isNull());
}

TEST_F(CatalogDefinitions, SynchronisingKeepsTheDefinitionsOfTheUsedContextsInTheirOrder) {
  PnDataRecord definitions;
  // The contexts are in no numeric order, so the result shows whose order is kept.
  for (int context : {401, 301, 402, 300}) definitions.appendField(new PnDataField(coded(L"D", context)));
  EvWriteScope<PnDbNetworkCatalogDef> definition(definitionId);
  // A field that the catalog definitions do not have. It must survive each synchronisation that is
  // refused and disappear in the one that succeeds.
  definition->getCatalogFieldRecord()->addDataField(coded(L"OLD", 999));
  // The test stands in for the collection of used contexts; the module's is put back.
  const auto moduleCollect = pnPartsListSlots().collectUsedContextIds;
  // The slot is shared by the whole process. Putting it back in a destructor also covers the case
  // that a failed ASSERT leaves the test early.
  struct Restore {
    decltype(moduleCollect) saved;
    ~Restore() { pnPartsListSlots().collectUsedContextIds = saved; }
  } restore{moduleCollect};
  ASSERT_NE(moduleCollect, nullptr);
  // Without the code that knows what the drawing uses nothing changes.
  pnPartsListSlots().collectUsedContextIds = nullptr;
  // False means that nothing was done: without knowing the used contexts, synchronising could drop
  // fields that the drawing still needs.
  EXPECT_FALSE(definition->syncWithDefinitions(definitions));
  EXPECT_EQ(definition->getCatalogFieldRecord()->getFieldCount(), 1);
  // 300 and 401 are in use, so 301 and 402 are left out. The set has no order of its own; 401
  // comes before 300 because the definitions list it first. OLD with context 999 is gone.
  pnPartsListSlots().collectUsedContextIds = [](const PnDbNetworkCatalogDef&, std::unordered_set<int>& ids) {
    ids = {300, 401};
    return true;
  };
  EXPECT_TRUE(definition->syncWithDefinitions(definitions));
  const PnNetworkPartRecord* record = definition->getCatalogFieldRecord();
  ASSERT_EQ(record->getFieldCount(), 2);
  EXPECT_EQ(record->getFieldAt(0)->getDataField()->getContextId(), 401);
  EXPECT_EQ(record->getFieldAt(1)->getDataField()->getContextId(), 300);
  // This time the collection itself reports failure. It has the same effect as an empty slot, and
  // the two fields from before stay.
  pnPartsListSlots().collectUsedContextIds = [](const PnDbNetworkCatalogDef&, std::unordered_set<int>&) {
    return false;
  };
  EXPECT_FALSE(definition->syncWithDefinitions(definitions));
  EXPECT_EQ(record->getFieldCount(), 2);
}

TEST(PnDbNetworkCatalogDefText, TextsAreParsedByTheFieldsDataType) {
  struct Case {
    std::uint32_t type;
    const wchar_t* text;
    bool accepted;
  };
  // Each type has a text it accepts and one it refuses, except that a string takes even an empty
  // text and an undefined type takes nothing. A number must use up the whole text, so 7.5 is no
  // integer.
  for (const Case& c : {Case{PnDataType::eDouble, L"2.5", true}, Case{PnDataType::eDouble, L"2,5x", false},
                        Case{PnDataType::eInteger, L"-7", true}, Case{PnDataType::eInteger, L"7.5", false},
                        Case{PnDataType::eBoolean, L"true", true}, Case{PnDataType::eBoolean, L"maybe", false},
                        Case{PnDataType::eString, L"", true}, Case{PnDataType::eUndefined, L"1", false}}) {
    PnDataField field = coded(L"X");
    field.getHeader()->setDataType(c.type);
    EvRmCString message;
    EXPECT_EQ(PnDbNetworkCatalogDef::setFieldValueFromText(field, c.text, message), c.accepted) << c.text;
    // The message tells the two outcomes apart as well: it is filled when the text is refused and
    // stays empty when it is accepted.
    EXPECT_EQ(message.empty(), c.accepted) << c.text;
  }
  PnDataField number = coded(L"N");
  EvRmCString message;
  PnDbNetworkCatalogDef::setFieldValueFromText(number, L"2.5", message);
  EXPECT_EQ(number.getDoubleValue(), 2.5);
  PnDataField flag = coded(L"B");
  flag.getHeader()->setDataType(PnDataType::eBoolean);
  // Besides the words, the digit 1 is accepted as true.
  PnDbNetworkCatalogDef::setFieldValueFromText(flag, L"1", message);
  EXPECT_TRUE(flag.getBoolValue());
}

TEST(PnDbNetworkCatalogDefText, FieldNamesAreKeyedByContextWithCodeAndDescription) {
  const PnDataField a = coded(L"PID", 401);
  const PnDataField b = coded(L"WT", 301);
  PnDbNetworkCatalogDef::FieldNames names;
  // Without any field there is nothing to fill, which is reported as false.
  EXPECT_FALSE(PnDbNetworkCatalogDef::fillFieldNames({}, names));
  ASSERT_TRUE(PnDbNetworkCatalogDef::fillFieldNames({&a, &b}, names));
  ASSERT_EQ(names.size(), 2u);
  // The key here is the bare context id, not the id combined from context, index and type that the
  // definition writes into its names list.
  EXPECT_EQ(names[1].attributeId, 301u);
  EXPECT_EQ(names[1].name, L"WT");
  // The display name comes from the description, which coded() sets to the same text as the code.
  EXPECT_EQ(names[1].displayName, L"WT");
}

TEST(PnDbNetworkCatalogDef, OneDefinitionPerDrawingIsMadeOnlyWhenAskedFor) {
  OxDbDatabase db;
  EXPECT_TRUE(PnDbNetworkCatalogDef::getCatalogDefId(&db, false).isNull());
  // Without a drawing the answer is a null id even when making one is asked for.
  EXPECT_TRUE(PnDbNetworkCatalogDef::getCatalogDefId(nullptr, true).isNull());
  const OxDbObjectId made = PnDbNetworkCatalogDef::getCatalogDefId(&db, true);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(PnDbNetworkCatalogDef::getCatalogDefId(&db, true), made);
  EXPECT_EQ(PnDbNetworkCatalogDef::getCatalogDefId(&db, false), made);
  // Pipes reach it through their slot.
  ASSERT_NE(pnPipeSlots().getCatalogDefId, nullptr);
  // The slot must lead to the same object, so that pipes and direct callers never work with two
  // definitions.
  EXPECT_EQ(pnPipeSlots().getCatalogDefId(&db, false), made);
}

TEST(PnDbNetworkCatalogDef, TheSettingsNeedAccessAndSurviveSaveAndReopen) {
  OxDbDatabase db;
  const OxDbObjectId id = PnDbNetworkCatalogDef::getCatalogDefId(&db, true);
  PnStormSewerSettings settings;
  {
    PnOpenedObject<PnDbNetworkCatalogDef> definition(id, OxDb::kForRead);
    ASSERT_TRUE(definition);
    ASSERT_EQ(definition->getFileInterpreterSettings(settings), Oxad::eOk);
    // A new definition starts with a return period of 2, so the 100 set below is a real change.
    EXPECT_EQ(settings.returnPeriod(), 2);
    settings.setReturnPeriod(100);
    settings.setStringB(L"storm.idf");
    // The setter checks how the object was opened and refuses a reader. The block ends here so
    // that the definition is closed before it is opened again for writing.
    EXPECT_EQ(definition->setFileInterpreterSettings(settings), Oxad::eNotOpenForWrite);
  }
  {
    PnOpenedObject<PnDbNetworkCatalogDef> definition(id, OxDb::kForWrite);
    ASSERT_EQ(definition->setFileInterpreterSettings(settings), Oxad::eOk);
  }
  ScratchFolder folder;
  ASSERT_EQ(db.saveAs(folder.path() / "settings.oxd"), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(folder.path() / "settings.oxd"), Oxad::eOk);
  // Opened without create, so the definition must have come from the file. A new one would have
  // the initial return period and fail below.
  PnOpenedObject<PnDbNetworkCatalogDef> definition(PnDbNetworkCatalogDef::getCatalogDefId(&reopened, false),
                                                   OxDb::kForRead);
  ASSERT_TRUE(definition);
  PnStormSewerSettings read;
  ASSERT_EQ(definition->getFileInterpreterSettings(read), Oxad::eOk);
  EXPECT_EQ(read.returnPeriod(), 100);
  EXPECT_EQ(read.getStringB(), L"storm.idf");
  EXPECT_EQ(read, settings);
}

TEST(PnDbNetworkCatalogDef, AShortSettingsRecordFailsAndLeavesTheSettings) {
  OxDbDatabase db;
  const OxDbObjectId id = PnDbNetworkCatalogDef::getCatalogDefId(&db, true);
  PnOpenedObject<PnDbNetworkCatalogDef> definition(id, OxDb::kForWrite);
  ASSERT_TRUE(definition);
  OxDbUndoFiler filer;
  filer.setObjectVersion(1214);
  ASSERT_EQ(definition->dwgOutFields(&filer), Oxad::eOk);
  // The same record with the settings cut short.
  const std::vector<std::uint8_t> whole = filer.buffer();
  OxDbUndoFiler shortened;
  shortened.setObjectVersion(1214);
  // The last 10 bytes are missing, so the read runs out of data before the record is complete.
  shortened.setInput(whole.data(), whole.size() - 10);
  PnStormSewerSettings changed;
  // Set after the record was written, which still holds the initial period of 2. A 7 after the
  // failed read therefore shows that neither the values of the record nor cleared ones were taken
  // over.
  changed.setReturnPeriod(7);
  ASSERT_EQ(definition->setFileInterpreterSettings(changed), Oxad::eOk);
  EXPECT_NE(definition->dwgInFields(&shortened), Oxad::eOk);
  PnStormSewerSettings kept;
  definition->getFileInterpreterSettings(kept);
  EXPECT_EQ(kept.returnPeriod(), 7);
}

TEST(PnDbNetworkCatalogDef, NetworksReadItsSettingsFlagAsTheirCatalogUnitFlagThroughTheirSlot) {
  OxDbDatabase db;
  OxDbObjectId networkId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetwork, networkId), Oxad::eOk);
  ASSERT_NE(pnNetworkSlots().catalogUnitFlag, nullptr);
  // Opens the network anew for each question and closes it again. 0xFF stands for a network that
  // could not be opened, so that such a failure is not mistaken for a clear or a set flag.
  const auto unitFlag = [&] {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForRead);
    return network ? network->getCatalogUnitFlag() : std::uint8_t{0xFF};
  };
  // A drawing without a definition gets one, its flag clear.
  EXPECT_EQ(unitFlag(), 0);
  // Asked without create: the definition has to exist already, made when the network asked for its
  // flag.
  const OxDbObjectId definitionId = PnDbNetworkCatalogDef::getCatalogDefId(&db, false);
  ASSERT_FALSE(definitionId.isNull());
  {
    PnOpenedObject<PnDbNetworkCatalogDef> definition(definitionId, OxDb::kForWrite);
    PnStormSewerSettings settings;
    // The current settings are fetched first and written back whole, so only the flag changes. The
    // block then closes the definition before the network reads it again.
    ASSERT_EQ(definition->getFileInterpreterSettings(settings), Oxad::eOk);
    settings.setFlag(1);
    ASSERT_EQ(definition->setFileInterpreterSettings(settings), Oxad::eOk);
  }
  EXPECT_EQ(unitFlag(), 1);
  // A network outside a drawing asks nobody.
  PnDbNetwork loose;
  // Without a drawing there is no definition to ask, so the answer is 0.
  EXPECT_EQ(loose.getCatalogUnitFlag(), 0);
}

}  // namespace
