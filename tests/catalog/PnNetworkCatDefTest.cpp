// The network catalog definition: made fields, definitions, dimension records, attributes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PnCatalogTestSupport.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnPartConfigCache.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnEnumItemList.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvIdNameList.h"

namespace {

// Exercises the network catalog definitions and the utilities around them: making fields, looking
// up definition texts, composing dimension and part records, registering attributes and caching
// part configurations. Composed records are checked through their context ids in order, since the
// order of fields is part of the expected result. Definitions, configuration cache and attribute
// registry outlive a single test, so tests use ids of their own or compare counts before and
// after. Most calls report through a status argument, and several return false or null where they
// have nothing to give.
std::vector<int> contextsOf(const PnDataRecord& record) {
  std::vector<int> ids;
  // A null slot becomes -1 and keeps its place, so a record with a gap fails the comparison at the
  // right position instead of crashing the helper.
  for (const PnDataField* field : record.fields()) ids.push_back(field ? field->getContextId() : -1);
  return ids;
}

class PnNetworkCatDefTest : public ::testing::Test {
protected:
  // The definitions come from the test support and are only borrowed: the fixture has no teardown
  // and never deletes them.
  void SetUp() override { definitions = catalogtest::definitionsFromDictionary(); }
  PnNetworkCatDef* definitions = nullptr;
};

// Creates fields for context 99, whose standard code is PathC. Index 2 gives PathC2, while index 0
// stands for an unnumbered field and leaves the code alone.
TEST_F(PnNetworkCatDefTest, NumberedFieldsCarryTheIndexInCodeAndDescription) {
  // Starts at -1 so that a success code read later must have been written by the call.
  int status = -1;
  PnDataField* field = nullptr;
  definitions->createField(status, 99, 2, field);
  ASSERT_EQ(status, eCatOk);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getHeader()->getCode(), L"PathC2");
  // The number is added after a space, and the standard description already ends in one, so two
  // spaces stand before the 2.
  EXPECT_EQ(field->getHeader()->getDescription(), L"Connector Path  2");
  EXPECT_EQ(field->getIndex(), 2);
  // A numbered field needs a header of its own. Writing PathC2 into the header of the definition
  // would rename it for each later user of context 99.
  EXPECT_NE(field->getHeader(), definitions->findDefinition(99)->getHeader());
  // The caller owns a field made by createField and has to delete it.
  delete field;

  // The pointer must be null again before it is reused, because createField refuses an output that
  // is already set.
  field = nullptr;
  definitions->createField(status, 99, 0, field);
  EXPECT_EQ(field->getHeader()->getCode(), L"PathC");
  EXPECT_EQ(field->getIndex(), 0);
  delete field;
}

// Separates the two refusals by status: a set output is a bad argument, an unknown context has no
// definition. In both cases the output pointer keeps the value it had.
TEST_F(PnNetworkCatDefTest, CreateFieldRefusesASetOutputAndAnUnknownContext) {
  int status = 0;
  PnDataField existing;
  PnDataField* field = &existing;
  // 204 is a known context, so the occupied output is the only reason for the refusal. Leaving it
  // untouched means the caller does not lose the field it already holds.
  definitions->createField(status, 204, 0, field);
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_EQ(field, &existing);

  field = nullptr;
  definitions->createField(status, 4242, 0, field);
  EXPECT_EQ(status, eCatNoDefinition);
  EXPECT_EQ(field, nullptr);

  PnDataField target;
  // fillField writes into a field the caller already has and answers with a bool instead of a
  // status. It numbers codes the same way: PrtSN with index 3 gives PrtSN3.
  EXPECT_TRUE(definitions->fillField(204, 3, &target));
  EXPECT_EQ(target.getHeader()->getCode(), L"PrtSN3");
  EXPECT_FALSE(definitions->fillField(4242, 0, &target));
  EXPECT_FALSE(definitions->fillField(204, 0, nullptr));
}

// The duplicate check compares context names without regard to case and can be switched off with
// the second argument of addField.
TEST_F(PnNetworkCatDefTest, DuplicateCheckRefusesAContextNameDifferingOnlyInCase) {
  // The custom boolean context is left alone by the other tests.
  const int before = definitions->getDefinitions().getFieldCount();
  PnDataField variant;
  variant.getHeader()->setContextId(14);
  variant.getHeader()->setContextName(L"CUSTOMDATABOOL");
  variant.getHeader()->setCode(L"CDB2");
  EXPECT_TRUE(definitions->hasFieldWithContextName(L"customdatabool"));
  // With the check on, the name counts as taken although its case differs, and the unchanged count
  // shows that nothing was added.
  EXPECT_FALSE(definitions->addField(&variant, true));
  EXPECT_EQ(definitions->getDefinitions().getFieldCount(), before);
  // With the check off the same field is accepted, which leaves two definitions for context 14.
  // Lookups then depend on list order.
  EXPECT_TRUE(definitions->addField(&variant, false));
  EXPECT_EQ(definitions->getDefinitions().getFieldCount(), before + 1);
  // The first definition in list order still answers.
  EXPECT_EQ(definitions->getCode(14, 0), L"CDB");

  PnDataField unknown;
  unknown.getHeader()->setContextId(4243);
  // Turning the duplicate check off does not admit a context id that is unknown.
  EXPECT_FALSE(definitions->addField(&unknown, false));
  EXPECT_FALSE(definitions->hasFieldWithContextName(L"NoSuchContext"));
}

TEST_F(PnNetworkCatDefTest, DefinitionTextsAndTypes) {
  EXPECT_EQ(definitions->getUnits(101), L"deg");
  EXPECT_EQ(definitions->getUnits(4242), L"");
  EXPECT_EQ(definitions->getDataType(204), PnDataType::eString);
  // The usage matches the 303 that the standard entry for context 700 holds.
  EXPECT_EQ(definitions->getUsage(700), PnUsage::eStringGuid);
  // An unknown context gives usage zero, which is also what many standard entries have, so zero
  // alone does not show that a definition is missing.
  EXPECT_EQ(definitions->getUsage(4242), 0u);
  // The part configuration read at start-up comes first: its definitions are unnumbered
  // (the index never shows) and carry its texts and usages; the dictionary fills in the rest.
  EXPECT_EQ(definitions->getCode(204, 3), L"PrtSN");
  // The dictionary text for 204 ends in a space and this one does not, which shows that the
  // configuration's definition answered.
  EXPECT_EQ(definitions->getDescription(204, 0), L"Part Size Name");
  // The dictionary gives 401 a usage of zero, so this answer rests on the usage that the
  // configuration supplies.
  EXPECT_TRUE(definitions->isDistanceField(401));
  EXPECT_FALSE(definitions->isDistanceField(205));
  EXPECT_EQ(definitions->getUnits(14), L"");

  PnvIdNameList list;
  EXPECT_TRUE(definitions->listDefinitions(list));
  // A lower bound, because configuration definitions and those added by other tests may come on
  // top of the 146 standard ones.
  ASSERT_GE(list.count(), 146);
  // The list keeps definition order and is not sorted by id: 200 comes first although the
  // dictionary has ids as low as 11.
  EXPECT_EQ(list.getAt(0).id, 200);
  EXPECT_EQ(list.getAt(0).name, L"PDom");
  EXPECT_EQ(list.getAt(0).displayName, L"Part Domain");
}

// Defines a new context at run time, then shows that the name cannot be used again. The return
// value is the new context id, or 0 when the definition is refused.
TEST_F(PnNetworkCatDefTest, CustomFieldDefinesANumberedContextOnce) {
  const int id = definitions->defineCustomField(L"TestCustomLength", L"Custom Length", L"CLen", L"Custom Length",
                                                PnDataType::eDouble, PnUsage::eDoubleDistance, L"ft", false, true);
  // New ids start at the first dynamic id, which keeps them apart from the standard contexts. The
  // ASSERT also stops the test on a refusal, since 0 would make the lookups below meaningless.
  ASSERT_GE(id, PnNetworkPartExtensibleDataMgr::kFirstDynamicContextId);
  const PnDataField* definition = definitions->findDefinition(id);
  ASSERT_NE(definition, nullptr);
  // An index of 1 marks the definition itself as numbered. That is what makes getCode append the
  // index asked for.
  EXPECT_EQ(definition->getIndex(), 1);
  EXPECT_TRUE(definition->getHeader()->isShared());
  EXPECT_DOUBLE_EQ(definition->getDoubleValue(), 10.0);
  EXPECT_TRUE(definitions->isDistanceField(id));
  // Index 3 gives CLen3 here, whereas the unnumbered definition of 204 ignores the index. With
  // index 0, as in the next line, no number is added.
  EXPECT_EQ(definitions->getCode(id, 3), L"CLen3");
  EXPECT_EQ(definitions->getDescription(id, 0), L"Custom Length");
  // The name differs from the first one only in case and is refused with 0, although the code and
  // description are new.
  EXPECT_EQ(definitions->defineCustomField(L"testcustomlength", L"x", L"C", L"D", PnDataType::eDouble,
                                           PnUsage::eDoubleGeneral, L"", true, false),
            0);
  EXPECT_EQ(definitions->defineCustomField(L"Other", L"x", L"", L"D", PnDataType::eDouble, PnUsage::eDoubleGeneral,
                                           L"", true, false),
            0);
  EXPECT_EQ(definitions->definePartType(L"pipe", L"Pipe"), 0);
}

// Builds a record for each pair of domain and shape and compares the ids in order. A box gives
// 501, 504, 503, which is height, width, length.
TEST_F(PnNetworkCatDefTest, DimensionRecordsListTheShapesFieldsInOrder) {
  struct Case {
    std::uint32_t domain;
    std::uint32_t shape;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {PnDomain::eStructure, PnBoundingShape::eBox, {501, 504, 503}},
      {PnDomain::eStructure, PnBoundingShape::eCylinder, {501, 502}},
      {PnDomain::eStructure, PnBoundingShape::eSphere, {501, 502}},
      {PnDomain::ePipe, PnSweptShape::eEggShaped, {403, 402}},
      {PnDomain::ePipe, PnSweptShape::eCircular, {401}},
      {PnDomain::ePipe, PnSweptShape::eUndefined, {}},
  };
  for (const Case& c : cases) {
    PnDataRecord record;
    // The result is true exactly when the shape has fields, so the expected list also supplies the
    // expected return value.
    EXPECT_EQ(definitions->buildDimensionRecord(c.domain, c.shape, record), !c.expected.empty());
    EXPECT_EQ(contextsOf(record), c.expected) << c.domain << "/" << c.shape;
    // The shape tag is set even for the undefined shape that yields no fields, so a tag does not
    // prove that the record has content.
    EXPECT_EQ(record.getShapeTag(), c.shape);
  }
}

// The last argument decides whether the existing fields stay. With false the record is emptied
// first, with true the new fields go behind the old ones.
TEST_F(PnNetworkCatDefTest, StructureAndPipeDimensionFields) {
  PnDataRecord record;
  record.appendField(catalogtest::makeField(204, 0, PnDataType::eString));
  // A sphere adds nothing here, yet the record is still emptied. A false result therefore does not
  // mean the record is unchanged.
  EXPECT_FALSE(definitions->addStructureDimensionFields(PnBoundingShape::eSphere, record, false));
  EXPECT_EQ(record.getFieldCount(), 0);
  record.appendField(catalogtest::makeField(204, 0, PnDataType::eString));
  // The same refusal with the keep flag set leaves the one field in place.
  EXPECT_FALSE(definitions->addStructureDimensionFields(PnBoundingShape::eSphere, record, true));
  EXPECT_EQ(record.getFieldCount(), 1);

  EXPECT_TRUE(definitions->addStructureDimensionFields(PnBoundingShape::eBox, record, false));
  // This is the reverse of the order buildDimensionRecord uses for a box, 501, 504, 503, so the
  // two are not interchangeable. The outer parentheses are needed because the macro would
  // otherwise split the braced list at its commas.
  EXPECT_EQ(contextsOf(record), (std::vector<int>{503, 504, 501}));
  EXPECT_TRUE(definitions->addPipeDimensionFields(PnSweptShape::eRectangular, record, false));
  EXPECT_EQ(contextsOf(record), (std::vector<int>{301, 402, 403}));
  EXPECT_TRUE(PnNetworkUtils::addPipeDimensionFields(PnSweptShape::eCircular, record, true));
  // With the keep flag set, 301 appears twice: appending does not look for fields that are already
  // there.
  EXPECT_EQ(contextsOf(record), (std::vector<int>{301, 402, 403, 301, 401}));
}

TEST_F(PnNetworkCatDefTest, DomainFieldsStartWithTheCachedRequiredParameters) {
  // A cached record for a structure part type of this test only.
  constexpr int kPartType = 188;
  PnDataRecord config;
  // For a domain record the shape tag holds the part type, and later calls find the record under
  // that number.
  config.setShapeTag(kPartType);
  PnDataField* required = catalogtest::makeField(204, 0, PnDataType::eString);
  required->setParameterKind(PnDataField::eRequiredParameter);
  PnDataField* optional = catalogtest::makeField(300, 0, PnDataType::eString);
  // Marked optional so that the composed record can show that 300 is left out.
  optional->setParameterKind(PnDataField::eOptionalParameter);
  config.appendField(required);
  config.appendField(optional);
  int status = -1;
  PnNetworkUtils::addDomainRecord(status, PnDomain::eStructure, config);
  ASSERT_EQ(status, eCatOk);
  // The wire domain has no place in this cache, so the same record that was just accepted is
  // refused.
  PnNetworkUtils::addDomainRecord(status, PnDomain::eWire, config);
  EXPECT_EQ(status, eCatNoDefinition);

  PnDataRecord record;
  EXPECT_TRUE(definitions->addDomainFields(PnDomain::eStructure, kPartType, PnBoundingShape::eCylinder, record));
  // 204 comes from the cached required parameters, followed by the cylinder's diameter and height.
  // The optional 300 is missing.
  EXPECT_EQ(contextsOf(record), (std::vector<int>{204, 502, 501}));
  // The field shares its header with the cached one, so a change made through this header also
  // shows in the configuration.
  EXPECT_EQ(record.getFieldAt(0)->getHeader(), required->getHeader());
  PnDataRecord sphere;
  // The part type is cached, but a sphere has no structure dimension fields, and that alone makes
  // the result false.
  EXPECT_FALSE(definitions->addDomainFields(PnDomain::eStructure, kPartType, PnBoundingShape::eSphere, sphere));
  // The part-field entry point adds the structure dimensions once more after the domain fields.
  PnDataRecord part;
  EXPECT_TRUE(PnNetworkUtils::addPartFields(PnDomain::eStructure, kPartType, PnBoundingShape::eCylinder, part));
  EXPECT_EQ(contextsOf(part), (std::vector<int>{204, 502, 501, 502, 501}));
  PnDataRecord none;
  EXPECT_FALSE(definitions->addDomainFields(PnDomain::eStructure, 0, PnBoundingShape::eBox, none));
  // No record is cached for 189, so a box, which does have dimensions, is not enough for success.
  EXPECT_FALSE(definitions->addDomainFields(PnDomain::eStructure, kPartType + 1, PnBoundingShape::eBox, none));

  // An optional parameter is appended once, as a deep copy; the configuration's definition
  // has a usage, so its attribute is registered (or was already).
  definitions->addOptionalParameter(status, L"StructFrame", PnDomain::eStructure, kPartType);
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(PnNetworkUtils::isPartDataAttributeNamed(514, 0, PnDataType::eString));
  PnDataRecord* cached = PnNetworkUtils::findDomainRecord(PnDomain::eStructure, kPartType);
  ASSERT_NE(cached, nullptr);
  PnDataField* frame = nullptr;
  ASSERT_TRUE(cached->findFieldByType(514, frame));
  EXPECT_EQ(frame->getParameterKind(), PnDataField::eOptionalParameter);
  // The header differs from the definition's, so changes to the cached parameter do not reach the
  // definition. This is unlike the required field above, whose header is shared.
  EXPECT_NE(frame->getHeader(), definitions->findDefinition(514)->getHeader());
  definitions->addOptionalParameter(status, L"StructFrame", PnDomain::eStructure, kPartType);
  EXPECT_EQ(status, eCatFieldExists);
  definitions->addOptionalParameter(status, L"NoSuchContext", PnDomain::eStructure, kPartType);
  EXPECT_EQ(status, eCatUnusableContext);
  // The context name is good, so the status points to the missing record for part type 189 and not
  // to the context.
  definitions->addOptionalParameter(status, L"StructFrame", PnDomain::eStructure, kPartType + 1);
  EXPECT_EQ(status, eCatBadArguments);
}

// A stored key is first turned into a context name by the registered function, then the name into
// a context id, and that into an attribute id. Bit 0x800 of the key carries over as the numbered
// flag.
TEST_F(PnNetworkCatDefTest, ResolvesStoredKeysThroughTheRegisteredLookup) {
  // No lookup is registered yet, so the key cannot be named and the result is 0.
  EXPECT_EQ(definitions->resolveAttributeId(nullptr, 0x800), 0u);
  PnNetworkCatDef::setContextNameLookup([](OxDbDatabase*, std::uint32_t key, EvRmCString& name) {
    if ((key & 0xFF) != 0x2D) return false;
    name = L"wallthickness";
    return true;
  });
  EXPECT_EQ(definitions->resolveAttributeId(nullptr, 0x82D), PnNetworkUtils::makePartDataAttributeId(301, 1, 1));
  // The flag bit is clear in 0x02D, and 301 is 0x12D, which gives 0x0228012D. The numbered key
  // above gives the same value with 0x800 added.
  EXPECT_EQ(definitions->resolveAttributeId(nullptr, 0x02D), 0x0228012Du);
  EXPECT_EQ(definitions->resolveAttributeId(nullptr, 0x011), 0u);
  // The lookup is static and would otherwise stay in force for the tests that follow.
  PnNetworkCatDef::setContextNameLookup(nullptr);
}

// Catalog field attributes live in the base module's registry; each test uses its own ids.
class CatalogAttributeTest : public ::testing::Test {
protected:
  // Only the vocabularies are needed here, as these tests pass their codes and usages directly
  // instead of taking them from definitions.
  void SetUp() override { catalogtest::fillVocabularies(); }
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
};

// The high byte follows the data type, 0x280000 is common to valid ids, 0x800 marks a numbered
// field and the low bits hold the context. For 406, which is 0x196, type 1 without an index gives
// 0x02280196.
TEST_F(CatalogAttributeTest, AttributeIdsFollowTheLayout) {
  EXPECT_EQ(PnNetworkUtils::makePartDataAttributeId(406, 0, 1), 0x02280196u);
  EXPECT_EQ(PnNetworkUtils::makePartDataAttributeId(406, 1, 1), 0x02280996u);
  // Index 3 gives the same id as index 1: the id records that a field is numbered but not which
  // number it has.
  EXPECT_EQ(PnNetworkUtils::makePartDataAttributeId(406, 3, 1), 0x02280996u);
  // A type outside 1 to 4 gives a fixed value without type or context, and so does context 0
  // below. Different invalid inputs therefore share one id.
  EXPECT_EQ(PnNetworkUtils::makePartDataAttributeId(406, 0, 5), 0x00200000u);
  EXPECT_EQ(PnNetworkUtils::makePartDataAttributeId(0, 0, 4), 0x00200000u);
  EXPECT_EQ(PnNetworkUtils::makePartDataAttributeId(300, 0, 4), 0x0428012Cu);
  EXPECT_EQ(PnNetworkUtils::makePartDataAttributeId(300, 0, 2), 0x0128012Cu);
  EXPECT_EQ(PnNetworkUtils::makePartDataAttributeId(212, 0, 3), 0x032800D4u);
  EXPECT_TRUE(PnNetworkUtils::isFlagBit11Clear(0x0228012D));
  // 0x92D contains 0x800 while 0x12D does not, which is the whole difference between these two
  // ids.
  EXPECT_FALSE(PnNetworkUtils::isFlagBit11Clear(0x0228092D));
}

// The first two calls each lack one input, system and then usage, and must leave nothing behind.
// The later calls show that registering twice succeeds but keeps the first texts.
TEST_F(CatalogAttributeTest, RegistrationNeedsUsageContextAndSystemAndHappensOnce) {
  int status = 0;
  PnNetworkUtils::registerCatalogAttribute(status, 705, 0, L"PART_FAMILY_NAME", L"Part Family Name ", 4, 301, 0);
  EXPECT_EQ(status, eCatBadArguments);
  PnNetworkUtils::registerCatalogAttribute(status, 705, 0, L"PART_FAMILY_NAME", L"Part Family Name ", 4, 0, 2);
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_FALSE(PnNetworkUtils::isPartDataAttributeNamed(705, 0, 4));

  PnNetworkUtils::registerCatalogAttribute(status, 705, 0, L"PART_FAMILY_NAME", L"Part Family Name ", 4, 301, 2);
  EXPECT_EQ(status, eCatOk);
  const std::uint32_t id = PnNetworkUtils::makePartDataAttributeId(705, 0, 4);
  const EvRmCString prefix = PnNetworkUtils::getSystemPrefix(2);
  EXPECT_FALSE(prefix.isEmpty());
  // The system's prefix goes in front of both the name and the display name, so the stored name is
  // not the bare code.
  EXPECT_EQ(registry.getName(id), prefix + L"PART_FAMILY_NAME");
  EXPECT_EQ(registry.getDisplayName(id), prefix + L"Part Family Name ");
  const std::size_t count = registry.count();
  PnNetworkUtils::registerCatalogAttribute(status, 705, 0, L"OTHER", L"Other", 4, 301, 2);
  // Success on a repeat means the attribute exists, not that the new texts were taken: the count
  // and the name stay as they were.
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(registry.count(), count);
  EXPECT_EQ(registry.getName(id), prefix + L"PART_FAMILY_NAME");

  PnNetworkUtils::defineCatalogAttribute(status, id, L"Again", L"Again", 301);
  // The lower-level define call is stricter than registration and reports an id that is already in
  // use.
  EXPECT_EQ(status, eCatAttributeDefined);
  EXPECT_EQ(PnNetworkUtils::getSystemPrefix(9), L"");
}

// A numbered field gets two attributes: its own and a companion that has _V added to both texts.
TEST_F(CatalogAttributeTest, NumberedStringFieldDefinesItsPerInstanceCompanion) {
  PnDataField field;
  PnDataFieldHeader* header = field.getHeader();
  header->setContextId(303);
  header->setIndex(2);
  header->setCode(L"CType");
  header->setDescription(L"Connection Type ");
  header->setDataType(PnDataType::eString);
  header->setUsage(PnUsage::eStringGeneral);
  header->setSystem(1);
  int status = -1;
  PnNetworkUtils::registerFieldAttribute(status, &field);
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(PnNetworkUtils::isFieldAttributeRegistered(&field));

  const EvRmCString prefix = PnNetworkUtils::getSystemPrefix(1);
  // 303 is 0x12F, the numbered flag makes it 0x92F, and the string type puts 0x04 in the high
  // byte. The index 2 itself leaves no other trace in the id.
  EXPECT_EQ(registry.getName(0x0428092F), prefix + L"CType");
  EXPECT_EQ(registry.getName(0x1908192F), prefix + L"CType_V");
  EXPECT_EQ(registry.getDisplayName(0x1908192F), prefix + L"Connection Type _V");
  const PnAttributeTypeInfo* kind = registry.getTypeInfo(0x0428092F);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->kind(), PnAttributeTypeInfo::Kind::eStringGeneral);
  EXPECT_EQ(kind->groupCode(), PnNetworkUtils::kCatalogAttributeGroupCode);
  const PnAttributeTypeInfo* companion = registry.getTypeInfo(0x1908192F);
  ASSERT_NE(companion, nullptr);
  // The companion's kind does not follow the field's string usage, but both report the same group
  // code.
  EXPECT_EQ(companion->kind(), PnAttributeTypeInfo::Kind::ePerInstance);
  EXPECT_EQ(companion->groupCode(), PnNetworkUtils::kCatalogAttributeGroupCode);
}

// A usage with no matching value kind is reported as an error, yet both attributes have already
// been defined. Nothing is rolled back, so code that reads the type information must expect null.
TEST_F(CatalogAttributeTest, UsageWithoutAValueKindKeepsTheCompanionWithoutOne) {
  int status = -1;
  const std::uint32_t id = PnNetworkUtils::makePartDataAttributeId(611, 1, PnDataType::eDouble);
  PnNetworkUtils::defineCatalogAttribute(status, id, L"Dir", L"Direction", PnUsage::eMultivalDirection);
  EXPECT_EQ(status, eCatMissingObject);
  EXPECT_TRUE(registry.isDefined(id));
  EXPECT_EQ(registry.getTypeInfo(id), nullptr);
  const std::uint32_t companion = PnNetworkUtils::kPerInstanceCompanionBase | 611;
  // No prefix here: defineCatalogAttribute takes the name as given, while the registration calls
  // add the prefix first.
  EXPECT_EQ(registry.getName(companion), L"Dir_V");
  EXPECT_EQ(registry.getTypeInfo(companion), nullptr);
}

// The data type is the same in each case although the expected kinds range from boolean to string,
// so the kind depends on the usage alone.
TEST_F(CatalogAttributeTest, ValueKindsFollowTheUsage) {
  struct Case {
    std::uint32_t usage;
    PnAttributeTypeInfo::Kind kind;
  };
  using K = PnAttributeTypeInfo::Kind;
  const Case cases[] = {
      {401, K::eBoolean},      {101, K::eRealGeneral},   {104, K::eDistance},    {105, K::eSmallDistance},
      {106, K::eAngle},        {110, K::eElevation},     {111, K::ePressure},    {201, K::eIntegerGeneral},
      {203, K::eIntegerNonZeroNonNegative}, {204, K::eEnumeration}, {303, K::eStringGuid}, {304, K::eStringEnumKey},
  };
  // Each case takes a fresh id because defining one twice fails. The twelve cases use 1500 to
  // 1511, which stay below 0x800 and so do not run into the numbered flag.
  int contextId = 1500;
  for (const Case& c : cases) {
    int status = -1;
    const std::uint32_t id = PnNetworkUtils::makePartDataAttributeId(contextId++, 0, PnDataType::eDouble);
    PnNetworkUtils::defineCatalogAttribute(status, id, L"K", L"Kind", c.usage);
    EXPECT_EQ(status, eCatOk) << c.usage;
    // Has to stop the test on null, as the next line reads the kind through the pointer.
    ASSERT_NE(registry.getTypeInfo(id), nullptr) << c.usage;
    EXPECT_EQ(registry.getTypeInfo(id)->kind(), c.kind) << c.usage;
  }
}

}  // namespace

namespace {

// Each kind of cache accepts its own set of domains and answers others with the no-definition
// status. Fittings have an entry list but neither an extended list nor shape records.
TEST(PartConfigCache, EntryListsAndShapeRecordsKeepOnlyTheirDomains) {
  PnvIdNameList types;
  types.append(10, L"Pipe", L"Pipe");
  int status = -1;
  PnNetworkUtils::addPartConfigEntries(status, PnDomain::eFitting, types);
  EXPECT_EQ(status, eCatOk);
  PnNetworkUtils::addPartConfigEntries(status, PnDomain::eWire, types);
  EXPECT_EQ(status, eCatNoDefinition);
  PnNetworkUtils::addPartConfigEntriesEx(status, PnDomain::eFitting, types);
  EXPECT_EQ(status, eCatNoDefinition);

  PnEnumItemList out;
  PnNetworkUtils::getPartConfigEntries(status, PnDomain::eFitting, out);
  EXPECT_EQ(status, eCatOk);
  // The exact count relies on no other test adding entries for fittings, since the cache is
  // static.
  ASSERT_EQ(out.count(), 1);
  EXPECT_EQ(out.getAt(0).id, 10);
  PnNetworkUtils::getPartConfigEntriesEx(status, PnDomain::eFitting, out);
  EXPECT_EQ(status, eCatNoDefinition);
  // The failed call leaves the caller's list as it was, so the status must be checked before its
  // content is taken as the answer.
  EXPECT_EQ(out.count(), 1);

  PnDataRecord empty;
  PnNetworkUtils::addShapeRecord(status, PnDomain::ePipe, empty);
  // Pipes do take shape records, so it is the blank record, with no shape tag set and no fields,
  // that is refused.
  EXPECT_EQ(status, eCatNoDefinition);
  PnDataRecord shape;
  shape.setShapeTag(2);
  shape.appendField(catalogtest::makeField(401, 0, PnDataType::eDouble));
  PnNetworkUtils::addShapeRecord(status, PnDomain::ePipe, shape);
  EXPECT_EQ(status, eCatOk);
  // Calling back on an empty container is undefined, so this check has to stop the test first. The
  // new record is expected at the end, behind any cached earlier.
  ASSERT_FALSE(PnPartConfigCache::getShapeRecords(PnDomain::ePipe)->empty());
  EXPECT_EQ(PnPartConfigCache::getShapeRecords(PnDomain::ePipe)->back()->getShapeTag(), 2u);
  // A domain without shape records gives null and not an empty list, so callers must test the
  // pointer before using it.
  EXPECT_EQ(PnPartConfigCache::getShapeRecords(PnDomain::eFitting), nullptr);
}

}  // namespace
