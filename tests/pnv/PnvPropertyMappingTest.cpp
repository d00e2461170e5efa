// The base module's property mappings and data sources: entries by class, filing in and out, a count larger than the record refused, the base application to an object's attributes.
#include <gtest/gtest.h>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxRxClass.h"
#include "pnv/PnvDataSource.h"
#include "pnv/PnvDataSourceManager.h"
#include "pnv/PnvPropertyMapping.h"

namespace {

// The two units are plain integer codes; 0 is passed for both where the entry needs no conversion.
PnvMappingEntry entryOf(const wchar_t* field, const wchar_t* target, const wchar_t* fallback, int from, int to) {
  PnvMappingEntry entry;
  entry.sourceField = field;
  entry.targetProperty = target;
  entry.defaultValue = fallback;
  entry.sourceUnit = from;
  entry.targetUnit = to;
  return entry;
}

}  // namespace

TEST(PnvPropertyMapping, EntriesByClassFileOutAndBackWithTheirTranslations) {
  PnvPropertyMapping mapping;
  // Not in a drawing: write access is the object's own.
  ASSERT_EQ(mapping.setDataSourceName(L"Survey"), Oxad::eOk);
  // Translations pair a target value with the source spellings that stand for it, separated by
  // semicolons. They are filed as part of the entry, so the whole list is compared after reading
  // back.
  PnvMappingEntry shape = entryOf(L"SHAPE", L"SweptShape", L"", 0, 0);
  shape.translations = {{L"SweptShape_Circular", L"C;CIRC"}, {L"SweptShape_Egg", L"E"}};
  ASSERT_EQ(mapping.setEntries(OxDbDatabase::desc(), {shape, entryOf(L"", L"PipeInnerDiameter", L"300", 25, 2)}),
            Oxad::eOk);
  std::vector<PnvMappingEntry> none;
  // Entries were set for the OxDbDatabase class only, so asking for another class reports false.
  EXPECT_FALSE(mapping.getEntries(PnvDataSource::desc(), none));

  OxDbMemoryFiler filer;
  ASSERT_EQ(mapping.dwgOutFields(&filer), Oxad::eOk);
  // The same filer is used for both directions; it has to be rewound after writing, or the read
  // would start at the end of the record.
  filer.reset();
  PnvPropertyMapping read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(read.getDataSourceName(), L"Survey");
  std::vector<PnvMappingEntry> entries;
  ASSERT_TRUE(read.getEntries(OxDbDatabase::desc(), entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].translations, shape.translations);
  EXPECT_EQ(entries[1].defaultValue, L"300");
  EXPECT_EQ(entries[1].sourceUnit, 25);
  EXPECT_EQ(entries[1].targetUnit, 2);
  // 300 with unit codes 25 and 2 gives 0.3, a factor of 0.001, which shows that the codes read
  // back still work as a conversion.
  EXPECT_DOUBLE_EQ(PnvPropertyMapping::convertToTarget(entries[1], 300.0), 0.3);
}

TEST(PnvPropertyMapping, CountsLargerThanTheRecordAreRefusedAndNothingIsTaken) {
  OxDbMemoryFiler crafted;
  PnvPropertyMapping written;
  written.setDataSourceName(L"Kept");
  ASSERT_EQ(written.dwgOutFields(&crafted), Oxad::eOk);
  OxDbMemoryFiler damaged;
  PnvPropertyMapping base;
  // The qualified call bypasses the mapping's own override and writes only the base object's
  // fields. The name and count written by hand below then stand exactly where the mapping expects
  // its own.
  ASSERT_EQ(base.OxDbObject::dwgOutFields(&damaged), Oxad::eOk);
  damaged.writeString(L"Other");
  // The largest 32-bit count, with no entries behind it. The reader has to refuse it against what
  // the record still holds instead of reserving room for that many entries.
  damaged.writeUInt32(0xFFFFFFFF);
  damaged.reset();
  crafted.reset();
  PnvPropertyMapping read;
  ASSERT_EQ(read.dwgInFields(&crafted), Oxad::eOk);
  EXPECT_EQ(read.dwgInFields(&damaged), Oxad::eFilerError);
  // The damaged record holds a readable name, Other, before the bad count. The old name must
  // survive, so fields may be taken over only once the whole record has been read.
  EXPECT_EQ(read.getDataSourceName(), L"Kept");
}

TEST(PnvPropertyMapping, NumbersAreTheLeadingNumberOfATextOrZero) {
  // Reading stops at the first character that does not belong to the number, so "12.5 mm" gives
  // 12.5, while "mm 12" has no leading number and gives 0. "1e999" overflows a double and also
  // gives 0, not infinity.
  for (const auto& [text, value] : {std::pair{L"12.5 mm", 12.5}, {L"-3", -3.0}, {L"mm 12", 0.0}, {L"1e999", 0.0}, {L"", 0.0}})
    EXPECT_EQ(PnvPropertyMapping::leadingNumber(text), value) << std::wstring(text).size();
}

TEST(PnvDataSource, ADrawingsSourcesAreFoundByNameAndReportWhatTheyMade) {
  OxDbDatabase db;
  auto* source = new PnvDataSource;
  source->setName(L"Survey");
  OxDbObjectId sourceId;
  ASSERT_EQ(PnvDataSourceManager(&db).addDataSource(source, sourceId), Oxad::eOk);
  // Once added, the source belongs to the drawing, so it is closed and not deleted. It must be
  // closed before it is opened for write further down.
  source->close();
  auto* twin = new PnvDataSource;
  twin->setName(L"Survey");
  OxDbObjectId twinId;
  EXPECT_EQ(PnvDataSourceManager(&db).addDataSource(twin, twinId), Oxad::eDuplicateRecordName);
  // A refused source was not taken over by the drawing, so it still belongs to the caller.
  delete twin;
  OxDbObjectId found;
  ASSERT_EQ(PnvDataSourceManager(&db).findDataSource(L"Survey", found), Oxad::eOk);
  EXPECT_EQ(found, sourceId);
  EXPECT_EQ(PnvDataSourceManager(&db).findDataSource(L"Other", found), Oxad::eKeyNotFound);
  EXPECT_EQ(PnvDataSourceManager(nullptr).findDataSource(L"Survey", found), Oxad::eKeyNotFound);

  PnvDataSource* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, sourceId, OxDb::kForWrite), Oxad::eOk);
  // The source records its own id as a created object, simply because it is an id that exists in
  // this drawing. The second call must leave the list at one id.
  opened->addCreatedObject(sourceId);
  opened->addCreatedObject(sourceId);
  std::vector<OxDbObjectId> ids;
  opened->getCreatedIds(ids);
  EXPECT_EQ(ids, std::vector<OxDbObjectId>{sourceId});
  std::vector<const OxRxClass*> classes;
  opened->getCreatedClasses(classes);
  // The classes come from the objects behind the recorded ids; the only id is that of the source,
  // hence its own class.
  EXPECT_EQ(classes, std::vector<const OxRxClass*>{PnvDataSource::desc()});
  OxDbMemoryFiler filer;
  ASSERT_EQ(opened->dwgOutFields(&filer), Oxad::eOk);
  opened->close();
  filer.reset();
  PnvDataSource read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(read.getName(), L"Survey");
  read.getCreatedIds(ids);
  EXPECT_EQ(ids.size(), 1u);
}
