// Re-matching a network's parts from a data-source mapping: the mapping and data source checks, parts of the source only, defaults and their reports, shared matches, unmatched parts, structures of default type and shape, sizes the parts list lacks, the mapped getters, locked copies.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "ev/EvResMgr.h"
#include "ox/OxDbUtil.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnNetworkRematch.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvBaseModuleLoad.h"
#include "pnv/PnvDataSource.h"
#include "pnv/PnvDataSourceManager.h"
#include "pnv/PnvEventReport.h"
#include "pnv/PnvPropertyMapping.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvSourceValues.h"
#include "pnv/PnvUnitConverter.h"
#include "structure/PnStructureAttributeIds.h"

namespace {

// Runs the network rematch on a small drawing and checks the sizes, attributes, status and reports
// it leaves. The fixture puts a data source and a mapping naming it into the drawing; a test then
// marks parts as made by that source, stores source values for them, sets mapping entries for a
// class and calls rematch, which commits and runs the pass on the network. Source values and event
// reports are static, so they are cleared before and after a test. Two tests differ: one calls the
// mapped getters directly, the other locks the network first.
constexpr wchar_t kSource[] = L"Survey";

// An empty field means that no source value is looked up and the fallback alone supplies the
// property. An empty fallback leaves nothing to fall back on, which is how the unmatched cases are
// made.
PnvMappingEntry entry(const wchar_t* field, const wchar_t* target, const wchar_t* fallback = L"") {
  PnvMappingEntry made;
  made.sourceField = field;
  made.targetProperty = target;
  made.defaultValue = fallback;
  return made;
}

// The drawing is in metres and the catalog's sizes in millimetres: a mapped size is
// converted on its way to the content matcher.
PnvMappingEntry metresToCatalog(PnvMappingEntry made) {
  // A stored 0.015 thus reaches the matcher as 15. Defaults pass through the same units, so
  // fallback texts in these tests are written in metres too.
  made.sourceUnit = PnvUnitCode::eMeter;
  made.targetUnit = PnvUnitCode::eMillimeter;
  return made;
}

class NetworkRematchTest : public laytest::LayoutDrawing {
protected:
  void SetUp() override {
    LayoutDrawing::SetUp();
    // An ASSERT that fails in the base SetUp leaves that function but not this one, so without
    // this check the lines below would work on a half-built drawing.
    if (HasFatalFailure()) return;
    PnvEventReport::clear();
    auto* source = new PnvDataSource;
    source->setName(kSource);
    // The new object is handed to the drawing here and closed at once; from then on the tests
    // reach it through sourceId, reopening it for a short scope when they need it.
    ASSERT_EQ(PnvDataSourceManager(&db).addDataSource(source, sourceId), Oxad::eOk);
    source->close();
    auto* mapping = new PnvPropertyMapping;
    // The mapping finds its data source by this name, so it has to equal the name given to the
    // source above.
    mapping->setDataSourceName(kSource);
    ASSERT_EQ(db.addOxDbObject(mappingId, mapping, db.namedObjectsDictionaryId()), Oxad::eOk);
    mapping->close();
    PnvSourceValues::clearAll();
    smallDiameter = diameterOf(pipeFilters[0]);
    largeDiameter = diameterOf(pipeFilters[1]);
    ASSERT_NE(smallDiameter, largeDiameter);
    // The expected sizes are computed with the same scale helper the tests use elsewhere, so this
    // fixed number guards against a scale of 1 slipping through unnoticed.
    ASSERT_NEAR(largeDiameter, 0.015, 1e-12) << "a 15 mm size in a drawing of metres";
  }

  void TearDown() override {
    // The stored values are keyed by object id, so they are dropped before the drawing those ids
    // belong to is taken down.
    PnvSourceValues::clearAll();
    PnvEventReport::clear();
    LayoutDrawing::TearDown();
  }
  // The inner diameter of a pipe size filter in drawing units.
  double diameterOf(const OxDbObjectId& filterId) {
    EvReadScope<PnDbPartSizeFilter> filter(filterId);
    const PnNetworkPartRecord* record = filter->getPartDataRecord();
    const PnDataField* field = record->fieldAt(record->findField(PnContextId::ePipeInnerDiameter, 0))->getDataField();
    // The record holds the catalog's number in the catalog's unit. A field of 15 in millimetres
    // times the scale 0.001 gives 0.015, comparable with what a pipe returns.
    return field->getDoubleValue() * PnNetworkUtils::getUnitsScaleToDrawing(&db, field);
  }
  double pipeDiameter(const OxDbObjectId& pipeId) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    return pipe->getInnerDiameterOrWidth();
  }
  // A pipe of the small size that the data source made, with its source values.
  OxDbObjectId importedPipe(double x, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> texts = {},
                            std::initializer_list<std::pair<const wchar_t*, double>> reals = {}) {
    OxDbObjectId id;
    EXPECT_EQ(addPipe({x, 0, 10}, {x + 20, 0, 9}, id), Oxad::eOk);
    // Without this entry in the source's list the rematch passes the pipe over, whatever values
    // are stored for it.
    created(id);
    // The key joins the source's name and the field's name, so a value is found only when the
    // mapping's source and the entry's field match both.
    for (const auto& [field, text] : texts) PnvSourceValues::setText(id, PnvSourceValues::keyOf(kSource, field), text);
    for (const auto& [field, value] : reals) PnvSourceValues::setReal(id, PnvSourceValues::keyOf(kSource, field), value);
    return id;
  }
  void created(const OxDbObjectId& id) {
    EvWriteScope<PnvDataSource> source(sourceId);
    source->addCreatedObject(id);
  }
  void map(const OxRxClass* cls, std::vector<PnvMappingEntry> entries) {
    EvWriteScope<PnvPropertyMapping> mapping(mappingId);
    // The entries of a class are set as a whole. The defaults test relies on a second call taking
    // the place of the first.
    mapping->setEntries(cls, std::move(entries));
  }
  Oxad::ErrorStatus rematch(const OxDbObjectId& mapping) {
    // Changes still pending from adding parts are committed before the network is opened for write
    // and the pass goes through its parts.
    commit();
    EvWriteScope<PnDbNetwork> network(networkId);
    return network->rematchPartsToCatalog(mapping);
  }
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const PnvEventReport::Entry& e : PnvEventReport::entries()) texts.push_back(e.message);
    return texts;
  }
  static std::wstring message(int id, const std::wstring& name = {}) {
    std::wstring text = EvResMgr::loadString(kPnvBaseAppName, id);
    // A text without a placeholder is returned as it is, which suits message 21401: it speaks for
    // a class and takes no part name.
    if (const std::size_t at = text.find(L"%s"); at != std::wstring::npos) text.replace(at, 2, name);
    return text;
  }
  std::wstring nameOf(const OxDbObjectId& id) {
    EvReadScope<PnDbNetworkPartBase> part(id);
    return part->getName();
  }
  std::vector<PnvMappingEntry> circularPipeEntries(const wchar_t* diameterDefault = L"") {
    // With the usual empty default, a pipe that has no stored diameter cannot be matched.
    return {entry(L"SHAPE", L"SweptShape"), metresToCatalog(entry(L"DIA", L"PipeInnerDiameter", diameterDefault))};
  }

  OxDbObjectId sourceId;
  OxDbObjectId mappingId;
  // Both are in drawing units. New pipes start at the small size and a match moves them to the
  // large one, so an untouched pipe can be told from a rematched one.
  double smallDiameter = 0.0;
  double largeDiameter = 0.0;
};

TEST_F(NetworkRematchTest, AMappingThatDoesNotOpenIs3AndAnUnknownDataSourceChangesNothing) {
  const OxDbObjectId pipe = importedPipe(0, {{L"SHAPE", L"SweptShape_Circular"}}, {{L"DIA", largeDiameter}});
  map(PnDbPipe::desc(), circularPipeEntries());
  EXPECT_EQ(rematch(OxDbObjectId()), Oxad::eInvalidInput);
  // The id is valid but belongs to an object of another class, and it gets the same status as the
  // null id.
  EXPECT_EQ(rematch(pipeFilters[0]), Oxad::eInvalidInput) << "not a mapping";
  {
    EvWriteScope<PnvPropertyMapping> mapping(mappingId);
    mapping->setDataSourceName(L"Nowhere");
  }
  // The mapping opens, but no source has its name, so no made parts can be found and the status
  // the pass starts with remains.
  EXPECT_EQ(rematch(mappingId), Oxad::eInvalidInput);
  // With entries of its own the network's application gives the status.
  const std::wstring description = PnvAttributeRegistry::instance().getName(PnNetworkAttribute::kDescription);
  ASSERT_FALSE(description.empty());
  map(PnDbNetwork::desc(), {entry(L"", description.c_str(), L"Imported storm sewer")});
  EXPECT_EQ(rematch(mappingId), Oxad::eOk);
  EXPECT_EQ(networkText(PnNetworkAttribute::kDescription), L"Imported storm sewer");
  // The pipe entries were complete and would have matched; the pipe stays small because the
  // unknown source gives no list of made objects.
  EXPECT_DOUBLE_EQ(pipeDiameter(pipe), smallDiameter);
  EXPECT_TRUE(messages().empty());
}

TEST_F(NetworkRematchTest, OnlyThePartsTheSourceMadeTakeTheMatchedSizeAndTheStatusStays3WithoutStructures) {
  OxDbObjectId own;
  ASSERT_EQ(addPipe({100, 0, 10}, {120, 0, 9}, own), Oxad::eOk);
  // This pipe has a stored diameter but is not in the source's list, which shows that the list
  // decides and not the presence of values.
  PnvSourceValues::setReal(own, PnvSourceValues::keyOf(kSource, L"DIA"), largeDiameter);
  const OxDbObjectId imported = importedPipe(0, {{L"SHAPE", L"SweptShape_Circular"}}, {{L"DIA", largeDiameter}});
  map(PnDbPipe::desc(), circularPipeEntries());
  // The status says nothing about the pipes: it is still the starting value although the next line
  // finds the imported pipe resized.
  EXPECT_EQ(rematch(mappingId), Oxad::eInvalidInput);
  EXPECT_DOUBLE_EQ(pipeDiameter(imported), largeDiameter);
  EXPECT_DOUBLE_EQ(pipeDiameter(own), smallDiameter);
  // The pipe outside the list has no stored shape, so taking it up would have produced an
  // unmatched report. The empty list shows that it was skipped before any matching.
  EXPECT_TRUE(messages().empty());
}

TEST_F(NetworkRematchTest, AStoredZeroTakesTheDefaultAndANamedSourceFieldIsReported) {
  const OxDbObjectId pipe = importedPipe(0, {{L"SHAPE", L"SweptShape_Circular"}}, {{L"DIA", 0.0}});
  // The text is 0.015000, since std::to_wstring writes six decimals. That is exact enough for this
  // size; a finer one would be cut.
  const std::wstring fallback = std::to_wstring(largeDiameter);
  map(PnDbPipe::desc(), circularPipeEntries(fallback.c_str()));
  rematch(mappingId);
  EXPECT_NEAR(pipeDiameter(pipe), largeDiameter, 1e-9);
  // The diameter entry names a source field, so falling back is worth a message. Where no field is
  // named, the default is the intended value and nothing is reported.
  EXPECT_EQ(messages(), std::vector<std::wstring>{message(21387, nameOf(pipe))});
}

TEST_F(NetworkRematchTest, APipeWithoutShapeOrDiameterIsReportedAndKeepsItsSize) {
  const OxDbObjectId noShape = importedPipe(0, {}, {{L"DIA", largeDiameter}});
  const OxDbObjectId noDiameter = importedPipe(40, {{L"SHAPE", L"SweptShape_Circular"}});
  map(PnDbPipe::desc(), circularPipeEntries());
  rematch(mappingId);
  EXPECT_DOUBLE_EQ(pipeDiameter(noShape), smallDiameter);
  EXPECT_DOUBLE_EQ(pipeDiameter(noDiameter), smallDiameter);
  // The order follows the creation of the pipes, and there is one message per pipe because their
  // values come from fields of their own.
  EXPECT_EQ(messages(), (std::vector<std::wstring>{message(21400, nameOf(noShape)), message(21400, nameOf(noDiameter))}));
}

TEST_F(NetworkRematchTest, ASizeThePartsListLacksIsAddedFromTheCatalogOnceAndOneTheCatalogLacksIsReported) {
  const OxDbObjectId listed = importedPipe(0, {{L"SHAPE", L"SweptShape_Circular"}}, {{L"DIA", 0.024}});
  // 0.020 becomes 20 mm, which lies between two catalog sizes. The match does not move to a
  // neighbour, so the pipe keeps its size.
  const OxDbObjectId unknown = importedPipe(40, {{L"SHAPE", L"SweptShape_Circular"}}, {{L"DIA", 0.020}});
  map(PnDbPipe::desc(), circularPipeEntries());
  // The item is reopened for each count and closed again before the next pass, which may have to
  // write to it.
  const auto sizesListed = [&] {
    EvReadScope<PnDbPartFamilyItem> item(pipeItemId);
    return item->getSizeFilterCount();
  };
  // The first pass has to fetch the 24 mm size from the catalog; the second must find it in the
  // list, or the count would grow to 4.
  for (int pass = 0; pass < 2; ++pass) {
    PnvEventReport::clear();
    rematch(mappingId);
    EXPECT_NEAR(pipeDiameter(listed), 0.024, 1e-9) << pass;
    EXPECT_DOUBLE_EQ(pipeDiameter(unknown), smallDiameter) << pass;
    EXPECT_EQ(sizesListed(), 3) << "the catalog's 24 mm joins the list's 12 and 15 mm once; pass " << pass;
    EXPECT_EQ(messages(), std::vector<std::wstring>{message(21400, nameOf(unknown))}) << pass;
  }
}

TEST_F(NetworkRematchTest, DefaultsAloneMatchOnceForEveryPartAndAFailedMatchIsReportedOncePerClass) {
  const OxDbObjectId first = importedPipe(0);
  const OxDbObjectId second = importedPipe(40);
  const std::wstring large = std::to_wstring(largeDiameter);
  map(PnDbPipe::desc(), {entry(L"", L"SweptShape", L"SweptShape_Circular"),
                         metresToCatalog(entry(L"", L"PipeInnerDiameter", large.c_str()))});
  // No entry names a field, so nothing differs between the pipes and one match serves both.
  rematch(mappingId);
  EXPECT_NEAR(pipeDiameter(first), largeDiameter, 1e-9);
  EXPECT_NEAR(pipeDiameter(second), largeDiameter, 1e-9);
  EXPECT_TRUE(messages().empty());

  // The default 999 is read in metres and becomes 999000 mm, a size no match is found for. Both
  // pipes keep the size of the first pass, and one message stands for both.
  map(PnDbPipe::desc(), {entry(L"", L"SweptShape", L"SweptShape_Circular"),
                         metresToCatalog(entry(L"", L"PipeInnerDiameter", L"999"))});
  rematch(mappingId);
  EXPECT_NEAR(pipeDiameter(first), largeDiameter, 1e-9);
  EXPECT_EQ(messages(), std::vector<std::wstring>{message(21401)});
}

TEST_F(NetworkRematchTest, AStructureOfDefaultTypeAndShapeIsMatchedAndTakesItsBenchAndSumpValues) {
  OxDbObjectId structure;
  ASSERT_EQ(addStructure({0, 0, 10}, structure), Oxad::eOk);
  created(structure);
  PnvSourceValues::setText(structure, PnvSourceValues::keyOf(kSource, L"BENCH"), L"2");
  PnvSourceValues::setReal(structure, PnvSourceValues::keyOf(kSource, L"DIAM"), 1.0);
  std::wstring partType;
  std::wstring shape;
  {
    EvReadScope<PnDbPartFamilyItem> item(structureItemId);
    // The defaults are taken from the listed item itself, so type and shape are sure to fit a
    // family the parts list has.
    partType = PnNetworkPartEnumMapMgr::getPartTypeName(item->getPartType());
    shape = PnNetworkPartEnumMapMgr::getBoundingShapeName(item->getShape());
  }
  const std::wstring sumpName = PnvAttributeRegistry::instance().getName(PnStructureAttributeId::kStructureSumpDepth);
  // No values are stored for the fields of type and shape, so both fall back and still yield a
  // single message. The sump entry has no units set, so its 0.75 arrives unchanged.
  map(PnDbStructure::desc(), {entry(L"TYPE", L"Catalog_PartType", partType.c_str()),
                              entry(L"FORM", L"StructBoundingShape", shape.c_str()),
                              metresToCatalog(entry(L"DIAM", L"StructInnerDiameter")),
                              entry(L"BENCH", L"StructBenchType"), entry(L"", sumpName.c_str(), L"0.75")});
  // The structure's own application (it sets the sump depth) gives the status, not the 3
  // the pass starts with.
  EXPECT_EQ(rematch(mappingId), Oxad::eOk);
  EXPECT_EQ(messages(), std::vector<std::wstring>{message(21387, nameOf(structure))}) << "type and shape from defaults";
  const auto benchType = [&] {
    EvReadScope<PnDbStructure> opened(structure);
    PnAttribute bench(PnStructureAttributeId::kStructureBenchType);
    EXPECT_NE(opened->getAttribute(bench, nullptr), 0);
    return bench.intValue();
  };
  EXPECT_EQ(benchType(), 2);
  {
    EvReadScope<PnDbStructure> opened(structure);
    PnAttribute sump(PnStructureAttributeId::kStructureSumpDepth);
    ASSERT_NE(opened->getAttribute(sump, nullptr), 0);
    EXPECT_DOUBLE_EQ(sump.realValue(), 0.75);
  }
  // A bench type that is no number, or one out of range, is 0.
  for (const wchar_t* text : {L"99999999999", L"deep"}) {
    // A valid 3 is written before the bad text, so the 0 checked afterwards must come from this
    // pass and not from the previous round.
    PnvSourceValues::setText(structure, PnvSourceValues::keyOf(kSource, L"BENCH"), L"3");
    rematch(mappingId);
    ASSERT_EQ(benchType(), 3);
    PnvSourceValues::setText(structure, PnvSourceValues::keyOf(kSource, L"BENCH"), text);
    rematch(mappingId);
    EXPECT_EQ(benchType(), 0) << std::wstring(text).size();
  }
}

TEST_F(NetworkRematchTest, EnumAndTextValuesGoThroughTheTranslationTable) {
  const OxDbObjectId pipe = importedPipe(0, {{L"SHAPE", L"C"}, {L"ID", L"x7"}});
  PnvMappingEntry shape = entry(L"SHAPE", L"SweptShape");
  // The right side lists source words separated by semicolons, the left side is what they become.
  // The stored C turns into NoSuchShape, which the enum map lacks, giving -100.
  shape.translations = {{L"NoSuchShape", L"A;C"}};
  const PnNetworkRematch::Entries entries = {shape};
  bool defaulted = true;
  EXPECT_EQ(PnNetworkRematch::getMappedEnumValue(entries, kSource, pipe, PnNetworkPartEnumMapMgr::sweptShapeMap(),
                                                 PnContextId::eSweptShape, 0, defaulted),
            -100);
  // The new text is in no translation, so it goes to the enum map as it stands, where upper and
  // lower case make no difference.
  PnvSourceValues::setText(pipe, PnvSourceValues::keyOf(kSource, L"SHAPE"), L"sweptshape_circular");
  EXPECT_EQ(PnNetworkRematch::getMappedEnumValue(entries, kSource, pipe, PnNetworkPartEnumMapMgr::sweptShapeMap(),
                                                 PnContextId::eSweptShape, 0, defaulted),
            static_cast<int>(PnSweptShape::eCircular));
  // Without an object there is no value to read and the entry has no default, so the number passed
  // in by the caller comes back.
  EXPECT_EQ(PnNetworkRematch::getMappedEnumValue(entries, kSource, OxDbObjectId(),
                                                 PnNetworkPartEnumMapMgr::sweptShapeMap(), PnContextId::eSweptShape, 7,
                                                 defaulted),
            7)
      << "no object";

  PnvMappingEntry id = entry(L"ID", L"Catalog_PartID", L"fallback");
  // The stored x7 occurs in both lists and the first translation in order wins, giving B-200.
  id.translations = {{L"B-200", L"x5;x7"}, {L"C-300", L"x7"}};
  EvRmCString text;
  ASSERT_TRUE(PnNetworkRematch::getMappedTextValue(208, {id}, kSource, pipe, text, defaulted));
  EXPECT_EQ(text, L"B-200");
  EXPECT_FALSE(defaulted);
  ASSERT_TRUE(PnNetworkRematch::getMappedTextValue(208, {id}, kSource, OxDbObjectId(), text, defaulted));
  EXPECT_EQ(text, L"fallback");
  EXPECT_TRUE(defaulted);
  // With neither a field nor a default there is nothing to return, and the result is false instead
  // of an empty text.
  EXPECT_FALSE(PnNetworkRematch::getMappedTextValue(208, {entry(L"", L"Catalog_PartID")}, kSource, pipe, text, defaulted));

  // Defaults read as numbers: no number, or one out of range, is 0.
  double value = -1.0;
  // The text after a leading number is ignored, so "12.5 mm" gives 12.5. The value starts at -1,
  // so a 0 proves that the getter wrote it.
  for (const auto& [fallback, expected] : {std::pair{L"12.5 mm", 12.5}, {L"abc", 0.0}, {L"1e999", 0.0}}) {
    ASSERT_TRUE(PnNetworkRematch::getMappedRealValue(401, {entry(L"", L"PipeInnerDiameter", fallback)}, kSource, pipe,
                                                     value, defaulted));
    EXPECT_EQ(value, expected) << std::wstring(fallback).size();
    EXPECT_FALSE(defaulted) << "no source field named";
  }
}

TEST_F(NetworkRematchTest, ALockedCopyIsNotRematched) {
  const OxDbObjectId pipe = importedPipe(0, {{L"SHAPE", L"SweptShape_Circular"}}, {{L"DIA", largeDiameter}});
  map(PnDbPipe::desc(), circularPipeEntries());
  ASSERT_TRUE(PnvReferenceLock::setLocked(networkId, true));
  // Mapping, source and pipe are all in order here, so the status can come from the lock alone.
  EXPECT_EQ(rematch(mappingId), Oxad::eLockedReferenceCopy);
  PnvReferenceLock::setLocked(networkId, false);
  EXPECT_DOUBLE_EQ(pipeDiameter(pipe), smallDiameter);
}

}  // namespace
