// The pipe's id lists, type information, filter values, command events, defaults and listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "PnPipeBodiesTestSupport.h"
#include "catalog/PnPartConfigCache.h"
#include "network/PnDbNetworkState.h"
#include "ox/OxDbTransactionManager.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnEnumItemList.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvLegacyFrameworkRecord.h"
#include "pnv/PnvNameTemplates.h"
#include "structure/PnStructureTestSupport.h"
#include "structure/PnStructureSlots.h"

namespace {

namespace Attr = PnPipeAttributeId;

// Records of the pipe domain's part-configuration caches under tags no configuration
// uses, removed again at the end of the test.
class CachedRecords {
public:
  // Erases by tag, from the same cache each record was put into, so other records stay only as
  // long as they don't share a tag given to add().
  ~CachedRecords() {
    for (const auto& [shape, tag] : m_added) {
      PnPartConfigCache::RecordCache* cache = shape ? PnPartConfigCache::getShapeRecords(PnDomain::ePipe)
                                                    : PnPartConfigCache::getPartTypeRecords(PnDomain::ePipe);
      // The init capture copies the structured binding into a plain variable of the lambda.
      // Comparing by tag also means one pass removes several records added under the same tag.
      std::erase_if(*cache, [tag = tag](const auto& record) { return record->getShapeTag() == tag; });
    }
  }
  // The ids of the record's fields as the pipe lists them.
  void add(bool shape, int tag, std::initializer_list<PnDataField> fields) {
    // The fields are copied to the heap because the elements of the initializer list end with the
    // call, while the record lives on in the cache.
    auto record = std::make_unique<PnDataRecord>();
    for (const PnDataField& field : fields) record->appendField(new PnDataField(field));
    // A negative tag wraps here, so -100 becomes 4294967196. The same cast is used for m_added
    // below, which lets the destructor find the record again.
    record->setShapeTag(static_cast<std::uint32_t>(tag));
    PnPartConfigCache::RecordCache* cache = shape ? PnPartConfigCache::getShapeRecords(PnDomain::ePipe)
                                                  : PnPartConfigCache::getPartTypeRecords(PnDomain::ePipe);
    // Put at the front, so that a search from the front meets this record before one already
    // cached under the same tag.
    cache->insert(cache->begin(), std::move(record));
    m_added.emplace_back(shape, static_cast<std::uint32_t>(tag));
  }

private:
  // True stands for the shape cache and false for the part type cache, paired with the tag as
  // stored in the record.
  std::vector<std::pair<bool, std::uint32_t>> m_added;
};

// Lets a test build a record from shown and hidden fields in one expression.
PnDataField hidden(PnDataField field) {
  field.getHeader()->setVisible(false);
  return field;
}

// Reads the id of the field itself, not the one in its header; the two are different sources, as
// the catalog check in a later test shows.
std::uint32_t idOf(const PnDataField& field) { return field.getAttributeId(); }

class PipeAttributeLists : public pntest::PipeBodiesDrawing {
protected:
  // Opens the pipe just for this call and returns the ids by value, so a test can open the same
  // pipe again afterwards.
  static std::vector<std::uint32_t> listOf(const OxDbObjectId& pipeId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    std::vector<std::uint32_t> ids;
    pipe->listAttributeIds(ids);
    return ids;
  }
};

}  // namespace

// The two lookups differ on purpose: visibility counts for the part type's record and is ignored
// for the shape's.
TEST_F(PipeAttributeLists, PartDataIdsOfAPartTypeSkipHiddenFieldsThoseOfAShapeTakeEvery) {
  const PnDataField wall = pntest::makeReal(L"WallThickness", 0, 1.0);
  const PnDataField material = pntest::textField(L"Material_Type", L"PVC");
  const PnDataField inner = pntest::makeReal(L"PipeInnerDiameter", 0, 1.0);
  CachedRecords records;
  records.add(false, 9101, {wall, hidden(material)});
  records.add(true, 9102, {hidden(inner), wall});
  // The leading 1 shows that ids are appended and that the vector is not cleared.
  std::vector<std::uint32_t> ids = {1};
  EXPECT_TRUE(PnDbPipe::appendPartDataAttributeIds(ids, 9101, 9102));
  // Tag 9101 gives wall alone, since material is hidden. Tag 9102 gives inner, though hidden, and
  // wall a second time: repeated ids are not merged.
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, idOf(wall), idOf(inner), idOf(wall)}));
  ids.clear();
  EXPECT_FALSE(PnDbPipe::appendPartDataAttributeIds(ids, 9199, 9102)) << "no record of the part type";
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{idOf(inner), idOf(wall)})) << "the shape's ids still come";
  ids.clear();
  // The failure comes from tag 9199, which has no shape record. The 0 for the part type asks for
  // nothing, as the call with two zeros below succeeds.
  EXPECT_FALSE(PnDbPipe::appendPartDataAttributeIds(ids, 0, 9199));
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(PnDbPipe::appendPartDataAttributeIds(ids, 0, 0));
}

TEST_F(PipeAttributeLists, TheAllListRunsFromTheNetworkPartsIdsThroughThePipesToItsCatalogFields) {
  // No description field is given, so the catalog part of the list should have three ids. The
  // swept shape text is what gives the pipe its circular cross section.
  const OxDbObjectId definition =
      addDefinitionOf(L"Listed", L"Pipe_Domain", L"Pipe",
                      {pntest::textField(L"Catalog_PartSizeName", L"300 mm"), pntest::textField(L"Catalog_SubType", L"Sub"),
                       mm(L"PipeInnerDiameter", 300), mm(L"WallThickness", 40),
                       pntest::textField(L"SweptShape", L"SweptShape_Circular")});
  const OxDbObjectId pipeId = addPipe({0, 0, 10}, {10, 0, 9}, definition);
  const std::vector<std::uint32_t> ids = listOf(pipeId);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  std::vector<std::uint32_t> expected;
  // The qualified name bypasses the pipe's override and gives the inherited ids alone; their
  // number is the offset for the positions checked below.
  pipe->PnDbNetworkPart::listAttributeIds(expected);
  const std::size_t base = expected.size();
  // Guards the indexing that follows: the last of the pipe's own 62 ids sits at base + 61.
  ASSERT_GE(ids.size(), base + 62);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ids.begin()));
  EXPECT_EQ(ids[base], Attr::kPipeStartPoint);
  EXPECT_EQ(ids[base + 4], Attr::kPipeDefaultStyle);
  EXPECT_EQ(ids[base + 61], Attr::kPipeReturnPeriod);
  // The catalog fields the part data holds: type, subtype, then the size name (no description).
  std::vector<std::uint32_t> catalog;
  // The contexts stand in the order the ids must have in the list, which is not the order of the
  // fields in the definition.
  for (const int context : {PnContextId::eCatalogPartType, PnContextId::eCatalogSubType, PnContextId::ePartSizeName}) {
    const PnDataField* field = pipe->getPartDataFieldValue(context, 0);
    ASSERT_NE(field, nullptr) << context;
    // A header id of 0 counts as not set, and the field's own id is taken instead.
    catalog.push_back(field->getHeader()->getAttributeId() != 0 ? field->getHeader()->getAttributeId()
                                                                 : field->getAttributeId());
  }
  // The three catalog ids take positions base + 62 to base + 64, directly after the pipe's own
  // block.
  EXPECT_EQ(std::vector<std::uint32_t>(ids.begin() + base + 62, ids.begin() + base + 65), catalog);
  // Then the configured fields of its part type and its shape.
  EXPECT_EQ(pipe->getPartType(), PnPartTypeId::ePipe);
  EXPECT_EQ(pipe->getCrossSectionShape(), static_cast<std::int32_t>(PnSweptShape::eCircular));
  std::vector<std::uint32_t> configured;
  PnDbPipe::appendPartDataAttributeIds(configured, PnPartTypeId::ePipe, PnSweptShape::eCircular);
  // Compared up to the end of the list, so an id after the configured fields would fail here too.
  EXPECT_EQ(std::vector<std::uint32_t>(ids.begin() + base + 65, ids.end()), configured);
  // A pipe without a part definition lists no part data.
  EXPECT_EQ(listOf(addPipe({0, 0, 0}, {1, 0, 0})).size(), [&] {
    // The expected size is worked out on a second pipe with the same points and no definition: the
    // inherited ids plus the fixed 62, with nothing from catalog or configuration.
    std::vector<std::uint32_t> plain;
    PnOpenedObject<PnDbPipe> other(addPipe({0, 0, 0}, {1, 0, 0}), OxDb::kForRead);
    other->PnDbNetworkPart::listAttributeIds(plain);
    return plain.size() + 62;
  }());
}

// Checks the other way of listing, appendAttributeIds, which keeps what the vector holds and has a
// block of 62 ids different from that of listAttributeIds.
TEST_F(PipeAttributeLists, TheExtendedListFollowsTheBasesIdsWithSixtyTwo) {
  PnOpenedObject<PnDbPipe> pipe(addPipe({0, 0, 10}, {10, 0, 9}), OxDb::kForRead);
  std::vector<std::uint32_t> base;
  pipe->PnDbNetworkPart::appendAttributeIds(base, 0, 0);
  // The 5 takes position 0, so the inherited ids start at 1 and the pipe's own at 1 + base.size().
  std::vector<std::uint32_t> ids = {5};
  pipe->appendAttributeIds(ids, 0, 0);
  ASSERT_EQ(ids.size(), 1 + base.size() + 62);
  EXPECT_TRUE(std::equal(base.begin(), base.end(), ids.begin() + 1));
  EXPECT_EQ(ids[1 + base.size()], Attr::kFrameworkListValue);
  EXPECT_EQ(std::vector<std::uint32_t>(ids.end() - 3, ids.end()),
            (std::vector<std::uint32_t>{0x0428012C, 0x04280190, 0x0228012D}));
  // The default style is at position 4 of the pipe's block in the plain list, which makes it a
  // good id to tell the two lists apart.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), Attr::kPipeDefaultStyle), 0) << "the extended list has no defaults";
}

// The steps go from no class record to one. That order matters, because the record made at the end
// changes the answer for the rest of the test.
TEST_F(PipeAttributeLists, ClassIdsWithoutAClassRecordFollowTheFiltersAndTheRequest) {
  const PnDataField slope = pntest::makeReal(L"PipeInnerHeight", 0, 1.0);
  CachedRecords records;
  records.add(false, -100, {slope});  // the record an unknown name falls to
  PnOpenedObject<PnDbPipe> pipe(addPipe({0, 0, 10}, {10, 0, 9}), OxDb::kForRead);
  // Precondition for the checks below: filters and request decide the ids while the drawing has no
  // class record for pipes.
  ASSERT_EQ(PnvClassRecords::find(&db, PnDbPipe::desc()), nullptr);
  const auto classIds = [&](const PnAttributeRequest& request, const PnvAttributeFilterMap* filters) {
    std::vector<std::uint32_t> ids;
    pipe->getClassAttributeIds(ids, request, filters);
    return ids;
  };
  // With no filter and no coded request these two ids are the whole answer; with a type filter
  // they follow the part data ids.
  const std::vector<std::uint32_t> nameAndText = {Attr::kObjectNameHandle, Attr::kFrameworkTextAttribute};
  EXPECT_EQ(classIds({}, nullptr), nameAndText);
  PnvAttributeFilterMap filters;
  PnAttribute type(Attr::kNetworkPipeTypeFilter);
  // Written in lower case to show that the match ignores case.
  type.setText(L"<all>");
  filters.emplace(type.id(), type);
  std::vector<std::uint32_t> expected;
  // Shape 0 adds no shape fields, so this is the part type's share alone.
  PnDbPipe::appendPartDataAttributeIds(expected, PnPartTypeId::ePipe, 0);
  expected.insert(expected.end(), nameAndText.begin(), nameAndText.end());
  EXPECT_EQ(classIds({}, &filters), expected) << "\"<All>\": the fields of part type 10";
  // Changes the text in the map entry itself. The name matches no configured part type, so the
  // lookup ends at the record cached under -100 and the slope field comes first.
  filters[type.id()].setText(L"No Such Part Type");
  EXPECT_EQ(classIds({}, &filters), (std::vector<std::uint32_t>{idOf(slope), nameAndText[0], nameAndText[1]}));
  // Coded requests: the anchors of the pipe and profile contexts, the name for others.
  PnAttributeRequest coded;
  coded.mode = 10;
  coded.code = 0x0F00B603;
  // This code is answered with six ids, so it does not fall back to the pair of name and text as
  // the next code does.
  EXPECT_EQ(classIds(coded, nullptr).size(), 6u);
  coded.code = 0x0F00B43C;
  EXPECT_EQ(classIds(coded, nullptr), nameAndText);
  // With a class record in the drawing, the record answers alone.
  ASSERT_NE(PnvClassRecords::obtain(&db, PnDbPipe::desc()), nullptr);
  // The filters still hold the unknown name that brought in the cached field above. That field's
  // absence now shows they no longer count.
  const std::vector<std::uint32_t> recorded = classIds({}, &filters);
  EXPECT_NE(std::find(recorded.begin(), recorded.end(), Attr::kPipeSlope), recorded.end());
  EXPECT_EQ(std::find(recorded.begin(), recorded.end(), idOf(slope)), recorded.end());
}

// Both end stations take their reference line from the pipe, so the alignment has to be written
// before the type information is asked for.
TEST_F(PipeAttributeLists, StationTypeInformationShowsStationsAlongTheReferenceAlignment) {
  const OxDbObjectId pipeId = addPipe({0, 0, 10}, {10, 0, 9});
  const OxDbObjectId alignment = addAlignment(L"Line");
  PnAttribute reference(Attr::kReferenceAlignment);
  reference.setObjectIdValue(alignment);
  // Written before the pipe is opened for read below, as the write needs access to the same pipe.
  ASSERT_EQ(writeAttribute(pipeId, reference), 1);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  for (const std::uint32_t id : {Attr::kPipeStartStation, Attr::kPipeEndStation}) {
    const std::unique_ptr<PnAttributeTypeInfo> info = pipe->getAttributeTypeInfo(id);
    const auto* station = PnAttributeTypeInfoDerivedStation::cast(info.get());
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->referenceLine(), alignment);
  }
  const std::unique_ptr<PnAttributeTypeInfo> crossing = pipe->getAttributeTypeInfo(Attr::kPipeCrossingStation);
  // The crossing station has the same kind of type information, but its reference line stays null
  // even though the pipe has an alignment.
  EXPECT_TRUE(PnAttributeTypeInfoDerivedStation::cast(crossing.get())->referenceLine().isNull());
  EXPECT_EQ(pipe->getAttributeTypeInfo(0x0205A1FE), nullptr);
}

TEST_F(PipeAttributeLists, NamingFieldsAndPropertyFilterValues) {
  const OxDbObjectId pipeId =
      addPipe({0, 0, 10}, {10, 0, 9}, addDefinitionOf(L"Typed", L"Pipe_Domain", L"Pipe", {mm(L"WallThickness", 40)}));
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  ASSERT_EQ(pipe->getPartType(), PnPartTypeId::ePipe);
  std::vector<std::uint32_t> inherited;
  // The inherited fields come first in the pipe's list and are fetched through the base class, so
  // the test does not depend on which they are.
  pipe->PnDbNetworkPart::listTemplateFields({}, inherited);
  std::vector<std::uint32_t> fields;
  pipe->listTemplateFields({}, fields);
  inherited.insert(inherited.end(), {Attr::kPipeNetworkName, Attr::kNameCounterText, Attr::kNetworkPartSizeName});
  EXPECT_EQ(fields, inherited);

  PnvAttributeFilterMap values;
  // A stale entry under id 7. The size of 2 checked below proves that the call empties the map
  // before filling it.
  values.emplace(7, PnAttribute(7));
  const int status = pipe->getPropertyFilterAttributes(values);
  ASSERT_EQ(values.size(), 2u) << "emptied first";
  // The definition has no swept shape field, yet the shape filter is still present, with empty
  // text.
  EXPECT_EQ(std::wstring(values.at(Attr::kNetworkPipeShapeFilter).text()), L"");
  int listed = 0;
  PnEnumItemList types;
  PnNetworkUtils::getPartConfigEntries(listed, PnDomain::ePipe, types);
  // The two status values need not be equal; they only have to agree on whether they are zero.
  EXPECT_EQ(status == 0, listed == 0);
  // The expected text is looked up by the pipe's part type id in the configured entries, so the
  // test holds whatever display name is configured.
  std::wstring expected;
  for (const PnEnumItem& entry : types)
    if (entry.id == pipe->getPartType()) expected = entry.displayName;
  EXPECT_FALSE(expected.empty()) << "the configured pipe part type has a display name";
  EXPECT_EQ(std::wstring(values.at(Attr::kNetworkPipeTypeFilter).text()), expected);
}

TEST_F(PipeAttributeLists, ANewPipeTakesItsDefaults) {
  // This pipe is never added to a drawing, so the test owns it and deletes it at the end.
  auto* pipe = new PnDbPipe;
  ASSERT_EQ(pipe->initAttributes(), Oxad::eOk);
  PnAttribute catalog(Attr::kPipeCatalogDesc);
  PnAttribute type(Attr::kPipeEntityType);
  PnAttribute before(Attr::kPipeEntityBefore);
  PnAttribute bearing(Attr::kPipeBearing);
  // A value other than zero is put in first, so the 0.0 read back must have been written by
  // getAttribute.
  bearing.setRealValue(3.0);
  for (PnAttribute* value : {&catalog, &type, &before, &bearing}) EXPECT_EQ(pipe->getAttribute(*value, nullptr), 1);
  EXPECT_EQ(std::wstring(catalog.text()), L"Catalog Item");
  EXPECT_EQ(type.intValue(), 257);
  EXPECT_EQ(before.intValue(), 1);
  EXPECT_EQ(bearing.realValue(), 0.0) << "a pipe without plan length has no bearing";
  delete pipe;
}

// Framework version 509 gets four default values and 510 gets none of them; the class name is
// filled in for both.
TEST(PipeAttributeMetadata, OldFrameworkRecordsKeysMarksAndResources) {
  PnvLegacyFrameworkRecord old;
  PnDbPipe::fillLegacyRecordDefaults(old, 509);
  EXPECT_EQ(old.className(), L"PnDbPipe");
  ASSERT_NE(old.findValue(0x04028004), nullptr);
  EXPECT_EQ(std::wstring(old.findValue(0x04028004)->text()), L"0");
  EXPECT_EQ(old.findValue(0x01028005)->intValue(), 0);
  EXPECT_EQ(std::wstring(old.findValue(0x04028006)->text()), L"");
  EXPECT_FALSE(old.findValue(0x03028007)->boolValue());
  PnvLegacyFrameworkRecord current;
  PnDbPipe::fillLegacyRecordDefaults(current, 510);
  EXPECT_EQ(current.className(), L"PnDbPipe");
  for (const std::uint32_t id : {0x04028004u, 0x01028005u, 0x04028006u, 0x03028007u})
    EXPECT_EQ(current.findValue(id), nullptr) << std::hex << id;

  // The 9 stays in front, so the key ids are appended. The order of the list is part of what is
  // checked.
  std::vector<std::uint32_t> keys = {9};
  PnDbPipe::getKeyAttributeIds(keys);
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{9, Attr::kPipeStyle, Attr::kReferenceSurfaceName,
                                              Attr::kReferenceAlignmentName, Attr::kPipeInnerDiameterOrWidth,
                                              Attr::kPipeStartStructureName, Attr::kPipeEndStructureName,
                                              Attr::kPipeStartStation, Attr::kPipeEndStation, Attr::kPipeSlope,
                                              Attr::kStartInvertElevation, Attr::kEndInvertElevation,
                                              Attr::kPipePlanLength, Attr::kPipeEntityLength}));
  for (const std::uint32_t id : {Attr::kPipeInnerDiameterOrWidth, Attr::kReferenceAlignmentName, Attr::kReferenceSurfaceName})
    EXPECT_TRUE(PnDbPipe::isMarkedAttribute(id)) << std::hex << id;
  // The outer diameter is not marked, yet it has a resource id in the loop below: the two
  // questions have separate answers.
  EXPECT_FALSE(PnDbPipe::isMarkedAttribute(Attr::kPipeOuterDiameterOrWidth));
  for (const std::uint32_t id : {Attr::kPipeOuterDiameterOrWidth, Attr::kPipeInnerDiameterOrWidth,
                                 Attr::kReferenceAlignmentName, Attr::kReferenceSurfaceName}) {
    int resource = 0;
    EXPECT_TRUE(PnDbPipe::getAttributeResourceId(id, resource));
    EXPECT_EQ(resource, 3105);
  }
  // A failed lookup must leave the caller's variable alone, which the starting value 17 makes
  // visible.
  int resource = 17;
  EXPECT_FALSE(PnDbPipe::getAttributeResourceId(Attr::kPipeSlope, resource));
  EXPECT_EQ(resource, 17);
}

// Both setters report through the status argument and leave a value of another kind as it was.
TEST(PipeAttributeMetadata, TextAndPointValuesGoOnlyIntoValuesOfTheirKind) {
  PnAttribute side(Attr::kPipeStartOffsetSide);
  int status = 5;
  // The setter returns the address of the status it was given. Starting from 5 shows that success
  // writes 0 and does not just leave the variable untouched.
  EXPECT_EQ(&setStringAttributeValue(side, status, L"Left"), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::wstring(side.text()), L"Left");
  PnAttribute real(Attr::kPipeSlope);
  real.setRealValue(0.5);
  setStringAttributeValue(real, status, L"x");
  EXPECT_EQ(status, PnDbPipe::kNotThatKindOfValue);
  // The refused text neither replaces the number nor is kept beside it.
  EXPECT_EQ(real.realValue(), 0.5);
  EXPECT_TRUE(std::wstring(real.text()).empty());
  PnAttribute point(Attr::kPipeStartPoint);
  PnDbPipe::setPointAttributeValue(point, status, {1, 2, 3});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(point.pointValue(), OxGePoint3d(1, 2, 3));
  PnDbPipe::setPointAttributeValue(real, status, {1, 2, 3});
  EXPECT_EQ(status, PnDbPipe::kNotThatKindOfValue);
}

namespace {

// Captures command line output during a test, because part of a pipe's listing goes there and not
// into the returned text.
class PipeListing : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    // The sink holds a pointer to this fixture, so it must be taken out again before the fixture
    // is destroyed.
    m_saved = OxEdCommandLine::setCaptureSink([this](const std::wstring& text) { m_said += text; });
  }
  void TearDown() override {
    // Restored before the base class tears down, so output from that step goes to the earlier
    // sink.
    OxEdCommandLine::setCaptureSink(m_saved);
    StructureDrawing::TearDown();
  }
  static std::wstring listingOf(const OxDbObjectId& pipeId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    // Filled beforehand so that a test can tell whether listProperties replaces the text or adds
    // to it.
    std::wstring text = L"left over";
    pipe->listProperties(text);
    return text;
  }
  OxEdCommandLine::Sink m_saved;
  std::wstring m_said;
};

}  // namespace

TEST_F(PipeListing, ACurvedPipesListingHasItsCentreAndRadiusAndTheClassLineGoesToTheCommandLine) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId straight = addPipeTo(network, L"P1", {0, 0, 10}, {10, 0, 9});
  const OxDbObjectId curved = addPipeTo(network, L"P2", {0, 0, 10}, {10, 0, 9});
  {
    PnOpenedObject<PnDbPipe> pipe(curved, OxDb::kForWrite);
    ASSERT_EQ(pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe), Oxad::eOk);
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle. Its chord
    // from (0,0) to (10,0) is the diameter, which gives the centre (5,0) and radius 5 expected
    // below.
    ASSERT_EQ(pipe->setCurvePt1Pt2Bulge({0, 0, 10}, {10, 0, 9}, 1.0), Oxad::eOk);
  }
  const std::wstring plain = listingOf(straight);
  EXPECT_EQ(plain.find(L"left over"), std::wstring::npos) << "emptied first";
  EXPECT_NE(plain.find(L"Network: Storm\n"), std::wstring::npos);
  EXPECT_NE(plain.find(L"Name: P1\n"), std::wstring::npos);
  EXPECT_NE(plain.find(L"Start point: X=0.00 Y=0.00 Z=10.00\n"), std::wstring::npos);
  // The pipe drops from 10 to 9 over a plan length of 10, so 1 / 10 is listed as 10.00%.
  EXPECT_NE(plain.find(L"Slope: 10.00%\n"), std::wstring::npos);
  EXPECT_EQ(plain.find(L"Center point"), std::wstring::npos);
  EXPECT_EQ(plain.find(L"Radius"), std::wstring::npos);
  EXPECT_EQ(plain.find(L"PnDbPipe"), std::wstring::npos) << "the class line is not in the text";
  EXPECT_NE(m_said.find(L"PnDbPipe"), std::wstring::npos);
  const std::wstring arc = listingOf(curved);
  EXPECT_NE(arc.find(L"Center point: X=5.00 Y=0.00\n"), std::wstring::npos);
  EXPECT_NE(arc.find(L"Radius: 5.00\n"), std::wstring::npos);
}

TEST_F(PipeListing, TheStructureLineNamesTheJoinedEndsOnly) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1", {0, 0, 10}, {10, 0, 9});
  // Without joined structures the line is still written, with nothing after the label and its
  // space.
  EXPECT_NE(listingOf(pipe).find(L"Structures: \n"), std::wstring::npos);
  const OxDbObjectId first = addStructureTo(network, L"MH-1", 11.0, 0.0);
  joinPipe(pipe, 1, first);
  // With one end joined there is no comma; the separator appears when the second name follows.
  EXPECT_NE(listingOf(pipe).find(L"Structures: MH-1\n"), std::wstring::npos);
  const OxDbObjectId second = addStructureTo(network, L"MH-2", 11.0, 10.0);
  joinPipe(pipe, 2, second);
  EXPECT_NE(listingOf(pipe).find(L"Structures: MH-1, MH-2\n"), std::wstring::npos);
}

namespace {

// Gives structures real plan outlines and a fixed plan style, so that a test can decide by
// coordinates whether a pipe end lies inside its structure.
class PipeCommandEvents : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    // The slot is shared beyond this fixture, so the earlier function is kept and put back in
    // TearDown.
    m_savedStyle = pnStructureSlots().getPlanStyle;
    pnStructureSlots().getPlanStyle = &pntest::showsFirstOutline;
  }
  void TearDown() override {
    pnStructureSlots().getPlanStyle = m_savedStyle;
    StructureDrawing::TearDown();
  }
  // A structure at (x, 0) with a square plan outline 2 wide.
  OxDbObjectId outlined(const OxDbObjectId& network, const wchar_t* name, double x) {
    const OxDbObjectId id = addStructureTo(network, name, 11.0, x);
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    // The square is the first outline, the one the test style shows. It spans x - 1 to x + 1, so a
    // structure at 20 covers 19 to 21.
    imp(*s)->setOutlines(std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::rectangle({x - 1, -1}, {x + 1, 1})}),
                         std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::circle({x, 0}, 0.5)}));
    return id;
  }
  // The pipe is open for write during the action and released on return, so joinedAt can then open
  // it for read.
  static void act(const OxDbObjectId& pipeId, int action) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    pipe->doAttributeAction(action);
  }
  static OxDbObjectId joinedAt(const OxDbObjectId& pipeId, int slot) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    return pipe->getConnectedPartAt(slot);
  }
  bool (*m_savedStyle)(const OxDbObjectId&, bool&, bool&, bool&, int&) = nullptr;
};

}  // namespace

TEST_F(PipeCommandEvents, AMovedPipeLetsGoOfTheStructureWhoseOutlineItsEndLeft) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId start = outlined(network, L"MH-1", 0.0);
  const OxDbObjectId end = outlined(network, L"MH-2", 20.0);
  // Both ends lie inside the squares: 0.5 within -1 to 1, and 19.5 within 19 to 21.
  const OxDbObjectId pipe = addPipeTo(network, L"P1", {0.5, 0, 10}, {19.5, 0, 9});
  joinPipe(pipe, 1, start);
  joinPipe(pipe, 2, end);
  act(pipe, PnDbPipe::kTransformAction);
  EXPECT_EQ(joinedAt(pipe, 1), start) << "both ends inside: nothing changes";
  EXPECT_EQ(joinedAt(pipe, 2), end);
  {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
    // Moves the end to 25, past the square's edge at 21. Setting the point is one step; the join
    // is judged when the transform action runs below.
    ASSERT_EQ(opened->setEndPoint({25, 0, 9}), Oxad::eOk);
  }
  act(pipe, PnDbPipe::kTransformAction);
  EXPECT_EQ(joinedAt(pipe, 1), start) << "the end inside stays joined";
  EXPECT_TRUE(joinedAt(pipe, 2).isNull());
}

// The pipe current in the network state serves as the sign that the update ran, while the
// transaction count shows whose transaction it used.
TEST_F(PipeCommandEvents, AModifiedPipeRunsItsUpdateInTheActiveTransactionOrInOneOfItsOwn) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"P1", {0, 0, 10}, {10, 0, 9});
  // Reads the state anew at each call and gives the null id when the drawing has no network state.
  const auto current = [&] {
    PnDbNetworkState* state = PnDbNetworkState::getNetworkState(&db);
    return state != nullptr ? state->getCurrentPipe() : OxDbObjectId::kNull;
  };
  OxDbTransactionManager* transactions = db.transactionManager();
  // No transaction is active here, so the action has to start one and end it before returning.
  act(pipe, PnDbPipe::kModifiedAction);
  EXPECT_EQ(transactions->numActiveTransactions(), 0) << "its own transaction was ended";
  EXPECT_EQ(current(), pipe);
  // A second pipe is needed because the first is already current, and running the action on it
  // again would show no change.
  const OxDbObjectId other = addPipeTo(network, L"P2", {10, 0, 9}, {20, 0, 8});
  // Raises the count to 1. The action must neither end this transaction nor leave another one open
  // on top of it.
  transactions->startTransaction();
  act(other, PnDbPipe::kModifiedAction);
  EXPECT_EQ(transactions->numActiveTransactions(), 1) << "the caller's transaction stays open";
  EXPECT_EQ(current(), other);
  transactions->endTransaction();
  // An action number of 7 leaves the current pipe as it was.
  act(other, 7);
  EXPECT_EQ(current(), other);
}
